/*
 * Packs four Mac OS Roman characters into a 32-bit code, first character in the high byte, and
 * unpacks it again. A wrong length or an unmappable character gives 0, and code 0 gives the empty
 * string.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringOSTypeFromString.h>

#include <tzkit/Foundation_Additions/NSString/TzMacRoman.h>

namespace tz {

quint32 OSTypeFromString(const QString& text)
{
    if (text.size() != 4)
        return 0;
    quint32 code = 0;
    for (const QChar c : text) {
        const int byte = macRomanByte(c.unicode());
        if (byte < 0)
            return 0;
        code = (code << 8) | quint32(byte);
    }
    return code;
}

QString stringWithOSType(quint32 code)
{
    if (code == 0)
        return QStringLiteral("");
    QString text(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        text[i] = QChar(unicodeOfMacRoman(quint8(code >> (24 - 8 * i))));
    return text;
}

} // namespace tz
