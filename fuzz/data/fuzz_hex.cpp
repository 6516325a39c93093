// The hexadecimal reader on arbitrary UTF-16 text: no crash, null or an exact round trip; every
// vector path reads and writes what the portable one does.
#include <tzkit/Foundation/VectorPaths.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    tz::setVectorPath(tz::VectorPath::Portable);
    const QByteArray bytes = tz::dataWithHexadecimalRepresentation(text);
    const QString rawText = tz::hexadecimalRepresentation(raw);
    for (const tz::VectorPath path : tz::availableVectorPaths()) {
        tz::setVectorPath(path);
        const QByteArray read = tz::dataWithHexadecimalRepresentation(text);
        FUZZ_CHECK(read == bytes && read.isNull() == bytes.isNull());
        FUZZ_CHECK(tz::hexadecimalRepresentation(raw) == rawText);
        FUZZ_CHECK(bytes.isNull() || tz::dataWithHexadecimalRepresentation(tz::hexadecimalRepresentation(bytes)) == bytes);
    }
    return 0;
}
