// The Base64 reader on arbitrary UTF-16 text: never null, and its bytes survive a round trip;
// every vector path reads and writes what the portable one does.
#include <tzkit/Foundation/VectorPaths.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataBase64Encoding.h>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    const quint32 lineLength = size ? data[0] % 80 : 0;
    tz::setVectorPath(tz::VectorPath::Portable);
    const QByteArray bytes = tz::dataWithBase64EncodedString(text);
    FUZZ_CHECK(!bytes.isNull() && bytes.size() <= text.size());
    const QString rawEncoded = tz::base64EncodingWithLineLength(raw, lineLength);
    for (const tz::VectorPath path : tz::availableVectorPaths()) {
        tz::setVectorPath(path);
        FUZZ_CHECK(tz::dataWithBase64EncodedString(text) == bytes);
        FUZZ_CHECK(tz::base64EncodingWithLineLength(raw, lineLength) == rawEncoded);
        FUZZ_CHECK(tz::dataWithBase64EncodedString(tz::base64EncodingWithLineLength(bytes, lineLength)) == bytes);
    }
    return 0;
}
