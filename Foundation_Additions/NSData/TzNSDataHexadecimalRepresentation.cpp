/*
 * Converts bytes to upper-case hexadecimal text and back. Both directions give the bulk to the
 * block routines and finish the remainder with table lookups. The reader switches between a fast
 * loop over whole digit pairs and a per-character state machine that holds a pending high nibble.
 * That state machine is what lets white space fall between the two digits of a pair.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>

#include <tzkit/Foundation_Additions/NSData/HexadecimalBlocks.h>

#include <array>
#include <cstring>

namespace tz {

namespace {

// Both markers are negative, so one test of the ORed values for below zero catches either.
constexpr signed char skip = -2;
constexpr signed char bad = -1;

// Value of each ASCII character: 0-15 for a digit, skip for white space, bad otherwise.
constexpr std::array<signed char, 128> hexValues = [] {
    std::array<signed char, 128> table{};
    for (auto& value : table)
        value = bad;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        table[c] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        table[c] = static_cast<signed char>(c - 'a' + 10);
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        table[static_cast<unsigned char>(c)] = skip;
    return table;
}();

// The two characters of each byte.
constexpr std::array<std::array<char16_t, 2>, 256> hexPairs = [] {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<std::array<char16_t, 2>, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = {digits[b >> 4], digits[b & 15]};
    return table;
}();

inline int valueOf(char16_t c)
{
    // Units of 128 and above are outside the table and count as bad.
    return c < 128 ? hexValues[c] : bad;
}

} // namespace

void writeHexadecimal(const unsigned char* in, qsizetype n, char16_t* out) noexcept
{
    const qsizetype done = encodeHexadecimalBlocks(in, n, out);
    // The block routine handled done bytes, which fill 2 x done characters.
    out += 2 * done;
    for (qsizetype i = done; i < n; ++i, out += 2)
        std::memcpy(out, hexPairs[in[i]].data(), sizeof(char16_t) * 2);
}

QString hexadecimalRepresentation(const QByteArray& data)
{
    QString text(2 * data.size(), Qt::Uninitialized);
    writeHexadecimal(reinterpret_cast<const unsigned char*>(data.constData()), data.size(),
                     reinterpret_cast<char16_t*>(text.data()));
    return text;
}

qsizetype readHexadecimal(const char16_t* in, qsizetype n, unsigned char* out) noexcept
{
    const unsigned char* const begin = out;
    int high = bad;
    qsizetype i = 0;
    while (i < n) {
        // The fast paths run only between pairs, never while a high nibble is pending.
        if (high < 0) {
            // Blocks, then whole pairs of digits, the usual text, without the state machine.
            const qsizetype used = decodeHexadecimalBlocks(in + i, n - i, out);
            i += used;
            // The count read is even, so each pair of units gives one byte.
            out += used / 2;
            while (i + 1 < n) {
                const int h = valueOf(in[i]);
                const int l = valueOf(in[i + 1]);
                // On white space or any other non-digit, the fast loop hands over to the state
                // machine, which skips the one and rejects the other.
                if ((h | l) < 0)
                    break;
                *out++ = static_cast<unsigned char>(h << 4 | l);
                i += 2;
            }
            if (i >= n)
                break;
        }
        const int value = valueOf(in[i++]);
        // Answering -1 throws away any bytes already written.
        if (value == bad)
            return -1;
        if (value == skip)
            continue;
        if (high < 0) {
            high = value;
        } else {
            *out++ = static_cast<unsigned char>(high << 4 | value);
            high = bad;
        }
    }
    // A pending nibble means an odd number of digits. No output means there were no digits at all,
    // so "" and "  " both answer -1.
    if (high >= 0 || out == begin)
        return -1;
    return out - begin;
}

QByteArray dataWithHexadecimalRepresentation(const QString& text)
{
    // Two digits make one byte, so n / 2 bytes suffice; the array is trimmed to the count actually
    // written.
    QByteArray bytes(text.size() / 2 + 1, Qt::Uninitialized);
    const qsizetype written = readHexadecimal(reinterpret_cast<const char16_t*>(text.constData()), text.size(),
                                              reinterpret_cast<unsigned char*>(bytes.data()));
    if (written < 0)
        return {};
    bytes.truncate(written);
    return bytes;
}

} // namespace tz
