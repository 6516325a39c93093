/*
 * Converts between file-name bytes and QString: valid UTF-8 runs decode normally, and each byte
 * outside a well-formed sequence becomes one escape unit, which encoding turns back into that
 * byte.
 */
#include <tzkit/Foundation/FileName.h>

namespace tz {

namespace {

// The length of the well-formed UTF-8 sequence at p, or 0 when there is none.
qsizetype sequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Leads C0, C1, F5 to FF and bare continuation bytes return 0; E0 and F0 raise the low bound
    // to refuse overlong forms, and F4 lowers the high bound to stay within U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f; // no encoded surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    // left is checked before p[1] is read, so a sequence cut off at the end is refused without
    // reading past it.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xbf)
            return 0;
    }
    return length;
}

bool isEscape(char16_t unit)
{
    return unit >= 0xdc80 && unit <= 0xdcff;
}

} // namespace

QString decodeFileName(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString name;
    name.reserve(size);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype length = sequenceLength(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        // Any byte reaching here is at least 0x80, since bytes below it always pass as one-byte
        // sequences, so the unit lands in U+DC80..U+DCFF. Example: E2 82 41 gives U+DCE2, U+DC82,
        // 'A'.
        name += QChar(char16_t(0xdc00 + p[i]));
        runStart = ++i;
    }
    name += QString::fromUtf8(bytes.constData() + runStart, size - runStart);
    return name;
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) { bytes += name.mid(runStart, end - runStart).toUtf8(); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        // After a high surrogate the unit is the low half of a real character, as four-byte
        // sequences decode to, so it stays text.
        const bool paired = i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode());
        if (!isEscape(unit) || paired)
            continue;
        flush(i);
        bytes += char(unit - 0xdc00);
        runStart = i + 1;
    }
    flush(name.size());
    return bytes;
}

} // namespace tz
