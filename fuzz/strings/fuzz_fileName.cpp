// File names of any bytes: decoded and encoded again they are the same bytes, and the decoded
// name holds a lone surrogate only where it stands for a byte that is not UTF-8.
#include <tzkit/Foundation/FileName.h>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = tz::decodeFileName(bytes);
    FUZZ_CHECK(tz::encodeFileName(name) == bytes);
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        FUZZ_CHECK(name == QString::fromUtf8(bytes));
    return 0;
}
