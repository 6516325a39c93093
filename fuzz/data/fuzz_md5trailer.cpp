// The MD5 trailer check on arbitrary data, and on the same data with its trailer appended.
#include <tzkit/Foundation_Additions/NSData/TzNSDataMD5.h>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)tz::dataChecksWithMD5(input);
    (void)tz::dataMinusMD5(input);
    const QByteArray protectedData = tz::dataWithAppendedMD5(input);
    FUZZ_CHECK(tz::dataChecksWithMD5(protectedData) && tz::dataMinusMD5(protectedData) == input);
    FUZZ_CHECK(size < 16 || tz::dataChecksWithMD5(input) == tz::dataChecksWithMD5(tz::dataMinusMD5(input), input.last(16)));
    return 0;
}
