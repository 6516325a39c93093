/*
 * Encodes bytes as Base64 text, optionally split into lines, and decodes text leniently. On the
 * writing side, writeBase64 picks the groups per line. It then either passes the text through a
 * 4096-unit stack buffer a few lines at a time or writes it directly with writeLines. writeLines
 * gives whole lines to encodeBase64Lines, finishes each remaining line with encodeBase64Groups and
 * writeGroup, then pads the tail. readBase64 switches between a fast path for runs of four
 * alphabet characters and a per-character state machine that skips other characters and stops at
 * "=". Both lookup tables are built at compile time.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataBase64Encoding.h>

#include <tzkit/Foundation/VectorPaths.h>
#include <tzkit/Foundation_Additions/NSData/Base64Blocks.h>

#include <array>
#include <cstring>

namespace tz {

namespace {

constexpr const char* alphabet = base64Alphabet;
// Both markers lie outside 0-63, so one test of the ORed values for 64 or more spots either of
// them.
constexpr unsigned char pad = 64;
constexpr unsigned char ignored = 0x80;

// The two characters of each 12-bit value.
constexpr std::array<std::array<char16_t, 2>, 4096> base64Pairs = [] {
    std::array<std::array<char16_t, 2>, 4096> table{};
    for (int v = 0; v < 4096; ++v)
        table[v] = {char16_t(alphabet[v >> 6]), char16_t(alphabet[v & 63])};
    return table;
}();

// Value of each ASCII character: 0-63 for the alphabet, pad for "=", ignored otherwise.
constexpr std::array<unsigned char, 128> base64Values = [] {
    std::array<unsigned char, 128> table{};
    for (auto& value : table)
        value = ignored;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    table['='] = pad;
    return table;
}();

inline char16_t* writeGroup(char16_t* out, std::uint32_t triple)
{
    // Each copy moves two char16_t, that is 4 bytes. The top 12 bits give the first two characters
    // and the low 12 bits the last two: bytes 4D 61 6E make 0x4D616E, where 0x4D6 gives "TW" and
    // 0x16E gives "Fu".
    std::memcpy(out, base64Pairs[triple >> 12].data(), 4);
    std::memcpy(out + 2, base64Pairs[triple & 0xFFF].data(), 4);
    return out + 4;
}

inline std::uint32_t tripleAt(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

bool isAscii(const char16_t* p, qsizetype n)
{
    // ORing every unit and testing once works because any unit of 128 or above sets a bit at 128
    // or higher.
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= p[i];
    return any < 128;
}

// Groups per line: the smallest count whose characters reach the line length.
qsizetype groupsPerLine(qsizetype groups, quint32 lineLength)
{
    // lineLength 76 gives (76 + 3) / 4 = 19 groups of 76 characters, and lineLength 10 gives 3
    // groups of 12. A zero lineLength gives groups + 1, so groups / perLine is 0 and no newline is
    // ever written.
    return lineLength ? (qsizetype(lineLength) + 3) / 4 : groups + 1;
}

// The text of n bytes in lines of perLine groups.
void writeLines(const unsigned char* in, qsizetype n, qsizetype perLine, char16_t* out)
{
    const qsizetype wholeGroups = n / 3;
    // Whole lines go to the line encoder first; each finished line takes 4 x perLine characters
    // plus its newline, which is why out advances by that much.
    const qsizetype linesDone = encodeBase64Lines(in, wholeGroups / perLine, perLine, out);
    qsizetype group = linesDone * perLine;
    in += 3 * group;
    out += (4 * perLine + 1) * linesDone;
    // Each round starts a line; only the last line can end short.
    while (group < wholeGroups) {
        const qsizetype lineEnd = std::min(wholeGroups, group + perLine);
        const bool fullLine = lineEnd - group == perLine;
        // The encoder may finish fewer groups than asked for, so the inner loop writes the
        // remaining groups of the line one at a time.
        const qsizetype done = encodeBase64Groups(in, lineEnd - group, n - 3 * group, out);
        group += done;
        in += 3 * done;
        out += 4 * done;
        for (; group < lineEnd; ++group, in += 3)
            out = writeGroup(out, tripleAt(in));
        if (fullLine)
            *out++ = u'\n';
    }
    const qsizetype rest = n - 3 * wholeGroups;
    if (rest) {
        // A tail of 1 or 2 bytes is zero-filled into a full group, and the last one or two
        // characters are then overwritten with "=". For example, the lone byte 4D gives "TQ==".
        const unsigned char last[3] = {in[0], rest > 1 ? in[1] : static_cast<unsigned char>(0), 0};
        out = writeGroup(out, tripleAt(last));
        out[-1] = u'=';
        if (rest == 1)
            out[-2] = u'=';
        // The padded group counts toward the line, so it gets a newline when it completes one.
        // This matches the groups / perLine newlines counted by base64EncodedLength.
        if (++group % perLine == 0)
            *out++ = u'\n';
    }
}

} // namespace

qsizetype base64EncodedLength(qsizetype n, quint32 lineLength) noexcept
{
    // Groups round up. For example, n = 100 with lineLength 76 gives 34 groups and 19 per line:
    // 136 characters plus 1 newline.
    const qsizetype groups = (n + 2) / 3;
    return 4 * groups + groups / groupsPerLine(groups, lineLength);
}

void writeBase64(const unsigned char* in, qsizetype n, quint32 lineLength, char16_t* out) noexcept
{
    const qsizetype perLine = groupsPerLine((n + 2) / 3, lineLength);
    // A long text in short lines goes a few lines at a time through a buffer that stays in the
    // cache, and from there past the caches, where the encoders do not do that themselves.
    constexpr qsizetype bufferUnits = 4096;
    const qsizetype lineUnits = 4 * perLine + 1;
    // With lineLength 76, each line is 77 units, so 53 lines fit in the buffer; a line longer than
    // the buffer gives 0 and skips buffering.
    const qsizetype chunkLines = lineLength ? bufferUnits / lineUnits : 0;
    if (chunkLines > 0 && std::size_t(2 * base64EncodedLength(n, lineLength)) >= streamingStoreBytes
        && canStreamUnits() && !streamsBase64Lines(perLine)) {
        char16_t buffer[bufferUnits];
        const qsizetype chunkBytes = 3 * perLine * chunkLines;
        // Each chunk is a whole number of lines and a multiple of 3 bytes, so no padding falls
        // inside the text. The loop only runs while more than a chunk remains, leaving the last
        // chunk and the tail to the direct call below.
        for (; n > chunkBytes; in += chunkBytes, n -= chunkBytes, out += chunkLines * lineUnits) {
            writeLines(in, chunkBytes, perLine, buffer);
            streamUnits(buffer, chunkLines * lineUnits, out);
        }
    }
    writeLines(in, n, perLine, out);
}

QString base64EncodingWithLineLength(const QByteArray& data, quint32 lineLength)
{
    // The length is exact, so writeBase64 fills every unit of the uninitialised string.
    QString text(base64EncodedLength(data.size(), lineLength), Qt::Uninitialized);
    writeBase64(reinterpret_cast<const unsigned char*>(data.constData()), data.size(), lineLength,
                reinterpret_cast<char16_t*>(text.data()));
    return text;
}

qsizetype readBase64(const char16_t* in, qsizetype n, unsigned char* out) noexcept
{
    const unsigned char* const begin = out;

    std::uint32_t group = 0;
    int count = 0;
    qsizetype i = 0;
    while (i < n) {
        if (count == 0) {
            // The block decoder and the scalar group loop run only when no group is pending; every
            // 4 units they read give 3 bytes.
            const qsizetype used = decodeBase64Groups(in + i, n - i, out);
            i += used;
            out += used / 4 * 3;
            // Whole groups of four alphabet characters, the usual text.
            while (i + 4 <= n) {
                const char16_t a = in[i], b = in[i + 1], c = in[i + 2], d = in[i + 3];
                if ((a | b | c | d) >= 128)
                    break;
                const unsigned va = base64Values[a], vb = base64Values[b], vc = base64Values[c], vd = base64Values[d];
                // A "=" or a skipped character ends the fast run; the state machine below then
                // handles it.
                if ((va | vb | vc | vd) >= 64)
                    break;
                const std::uint32_t triple = va << 18 | vb << 12 | vc << 6 | vd;
                out[0] = static_cast<unsigned char>(triple >> 16);
                out[1] = static_cast<unsigned char>(triple >> 8);
                out[2] = static_cast<unsigned char>(triple);
                out += 3;
                i += 4;
            }
            if (i >= n)
                break;
        }
        const char16_t c = in[i++];
        // A non-ASCII unit answers 0 and discards the bytes already written.
        if (c >= 128)
            return 0;
        const unsigned value = base64Values[c];
        if (value == ignored)
            continue;
        if (value == pad) {
            // After "=" the rest of the text is not decoded, only checked for non-ASCII units.
            if (!isAscii(in + i, n - i))
                return 0;
            // A single pending value holds 6 bits and is written shifted up by 2: "T=" gives the
            // byte 0x4C.
            if (count == 1) {
                *out++ = static_cast<unsigned char>(group << 2);
            } else if (count >= 2) {
                // Pending values are shifted to the top of 24 bits. For example, "TQ=" holds 19 <<
                // 6 | 16, which after a shift of 12 is 0x4D0000 and writes the byte 4D.
                group <<= 6 * (4 - count);
                *out++ = static_cast<unsigned char>(group >> 16);
                if (count == 3)
                    *out++ = static_cast<unsigned char>(group >> 8);
            }
            count = 0;
            break;
        }
        group = group << 6 | value;
        if (++count == 4) {
            out[0] = static_cast<unsigned char>(group >> 16);
            out[1] = static_cast<unsigned char>(group >> 8);
            out[2] = static_cast<unsigned char>(group);
            out += 3;
            group = 0;
            count = 0;
        }
    }
    // A group still unfinished at the end has written nothing, so it is dropped.
    return out - begin;
}

QByteArray dataWithBase64EncodedString(const QString& text)
{
    // Each full group of 4 units yields 3 bytes and a padded tail at most 2 more; the spare 4
    // cover that.
    QByteArray bytes(text.size() / 4 * 3 + 4, Qt::Uninitialized);
    bytes.truncate(readBase64(reinterpret_cast<const char16_t*>(text.constData()), text.size(),
                              reinterpret_cast<unsigned char*>(bytes.data())));
    return bytes;
}

} // namespace tz
