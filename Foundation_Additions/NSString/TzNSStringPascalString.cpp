/*
 * Converts between QString and Pascal-string buffers. pascalString writes a length byte and then
 * one Latin-1 byte per character into a fixed 256-byte buffer. stringWithPascalString reads them
 * back, trusting the length byte only as far as the buffer reaches.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringPascalString.h>

#include <algorithm>

namespace tz {

QByteArray pascalString(const QString& text)
{
    if (text.size() > 255 || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
        return {};
    QByteArray buffer(256, '\0');
    buffer[0] = char(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i + 1] = char(text.at(i).unicode());
    return buffer;
}

QString stringWithPascalString(QByteArrayView pascal)
{
    if (pascal.isEmpty())
        return {};
    // A 4-byte buffer whose length byte says 200 yields only the 3 bytes after that byte.
    const qsizetype length = qMin<qsizetype>(quint8(pascal.at(0)), pascal.size() - 1);
    return QString::fromLatin1(pascal.sliced(1, length));
}

} // namespace tz
