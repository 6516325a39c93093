// After the method of W. Mula and D. Lemire ("Faster Base64 encoding and decoding using AVX2
// instructions", and its AVX-512 VBMI sequel), with the text in UTF-16 units.
#include <tzkit/Foundation_Additions/NSData/Base64Blocks.h>

#include <tzkit/Foundation/VectorPaths.h>
#include <tzkit/Foundation_Additions/NSData/VectorIntrinsics.h>

#include <algorithm>

#ifdef TZ_VECTOR_KERNELS
#include <array>
#include <bit>
#include <cstdint>
#endif

namespace tz {

#ifdef TZ_VECTOR_KERNELS
namespace {

constexpr const char* alphabet = base64Alphabet;

// Encoding, 16 and 32 characters at a time: the bytes of each group are spread over 32 bits,
// the four 6-bit values moved into bytes with multiplies, and mapped to characters by adding an
// offset that a small table gives for each range of values.

// 4 groups of one 128-bit lane (12 bytes of 16) to 16 characters.
TZ_TARGET_SSSE3 __m128i encodeLaneSsse3(__m128i bytes)
{
    const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                          '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    const __m128i spreadBytes = _mm_shuffle_epi8(bytes, spread);
    const __m128i high =
        _mm_mulhi_epu16(_mm_and_si128(spreadBytes, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
    const __m128i low = _mm_mullo_epi16(_mm_and_si128(spreadBytes, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
    const __m128i values = _mm_or_si128(high, low);
    __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
    range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), values), _mm_set1_epi8(13)));
    return _mm_add_epi8(_mm_shuffle_epi8(offsets, range), values);
}

TZ_TARGET_SSSE3 qsizetype encodeSsse3(const unsigned char* in, qsizetype groups, qsizetype readable, char16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    qsizetype done = 0;
    for (; done + 4 <= groups && 3 * done + 16 <= readable; done += 4, in += 12, out += 16) {
        const __m128i ascii = encodeLaneSsse3(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
        auto* dst = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(dst, _mm_unpacklo_epi8(ascii, zero));
        _mm_storeu_si128(dst + 1, _mm_unpackhi_epi8(ascii, zero));
    }
    return done;
}

TZ_TARGET_AVX2 __m256i encodeLanesAvx2(__m256i bytes)
{
    const __m256i spread =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
    const __m256i offsets = _mm256_broadcastsi128_si256(
        _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                      '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0));
    const __m256i spreadBytes = _mm256_shuffle_epi8(bytes, spread);
    const __m256i high = _mm256_mulhi_epu16(_mm256_and_si256(spreadBytes, _mm256_set1_epi32(0x0fc0fc00)),
                                            _mm256_set1_epi32(0x04000040));
    const __m256i low = _mm256_mullo_epi16(_mm256_and_si256(spreadBytes, _mm256_set1_epi32(0x003f03f0)),
                                           _mm256_set1_epi32(0x01000010));
    const __m256i values = _mm256_or_si256(high, low);
    __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    range = _mm256_or_si256(range,
                            _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), values), _mm256_set1_epi8(13)));
    return _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), values);
}

// 8 groups to 32 units, reading 28 bytes.
TZ_TARGET_AVX2 inline void encodeBlockAvx2(const unsigned char* in, char16_t* out)
{
    // Lane 1 starts 12 bytes in, so that each lane holds its 4 groups at the same place.
    const __m256i bytes =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12)), 1);
    const __m256i ascii = encodeLanesAvx2(bytes);
    auto* dst = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(dst, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(ascii)));
    _mm256_storeu_si256(dst + 1, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(ascii, 1)));
}

TZ_TARGET_AVX2 qsizetype encodeAvx2(const unsigned char* in, qsizetype groups, qsizetype readable, char16_t* out)
{
    qsizetype done = 0;
    for (; done + 8 <= groups && 3 * done + 28 <= readable; done += 8, in += 24, out += 32)
        encodeBlockAvx2(in, out);
    return done + encodeSsse3(in, groups - done, readable - 3 * done, out);
}

// Lines of 8 groups and more: blocks of 8 groups, the last one ending with the line, over part of
// the one before it. That one reads 4 bytes into the next line, so the last line is left.
TZ_TARGET_AVX2 qsizetype encodeLinesAvx2(const unsigned char* in, qsizetype lines, qsizetype perLine, char16_t* out)
{
    if (perLine < 8 || lines < 2)
        return 0;
    for (qsizetype line = 0; line + 1 < lines; ++line, in += 3 * perLine, out += 4 * perLine + 1) {
        for (qsizetype group = 0; group + 8 < perLine; group += 8)
            encodeBlockAvx2(in + 3 * group, out + 4 * group);
        encodeBlockAvx2(in + 3 * (perLine - 8), out + 4 * (perLine - 8));
        out[4 * perLine] = u'\n';
    }
    return lines - 1;
}

// AVX-512: 8 groups a register, one per 64-bit lane, each spread as bytes 1, 0, 2, 1 (the
// order that puts the group's 24 bits where a byte-wise multishift finds each 6-bit value), the
// values moved to the low byte of the lane's four units, and the alphabet looked up by a byte
// permute, whose mask leaves the units' upper bytes zero.
alignas(64) constexpr auto groupSpreads = [] {
    std::array<std::array<unsigned char, 64>, 2> spreads{};
    for (int half = 0; half < 2; ++half) {
        for (int group = 0; group < 8; ++group) {
            const int first = 24 * half + 3 * group;
            const unsigned char order[4] = {1, 0, 2, 1};
            for (int k = 0; k < 4; ++k)
                spreads[half][8 * group + k] = static_cast<unsigned char>(first + order[k]);
        }
    }
    return spreads;
}();

TZ_TARGET_AVX512 inline __m512i encodeHalfAvx512(__m512i bytes, __m512i spread, __m512i letters)
{
    // Bit offsets of the four values in a spread group, one per unit.
    const __m512i shifts = _mm512_set1_epi64(0x0010'0016'0004'000A);
    const __m512i values = _mm512_multishift_epi64_epi8(shifts, _mm512_permutexvar_epi8(spread, bytes));
    return _mm512_maskz_permutexvar_epi8(0x5555'5555'5555'5555, values, letters);
}

// 16 groups to 64 units, with non-temporal stores where out is aligned to a cache line.
TZ_TARGET_AVX512 inline void encodeBlockAvx512(const unsigned char* in, char16_t* out, __m512i lowSpread,
                                               __m512i highSpread, __m512i letters, bool streaming)
{
    const __m512i bytes = _mm512_maskz_loadu_epi8(0xFFFF'FFFF'FFFF, in);
    const __m512i low = encodeHalfAvx512(bytes, lowSpread, letters);
    const __m512i high = encodeHalfAvx512(bytes, highSpread, letters);
    if (streaming) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out), low);
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out + 32), high);
    } else {
        _mm512_storeu_si512(out, low);
        _mm512_storeu_si512(out + 32, high);
    }
}

// Masked loads read only the groups' bytes: it needs no readable margin.
TZ_TARGET_AVX512 inline qsizetype encodeAvx512(const unsigned char* in, qsizetype groups, qsizetype, char16_t* out)
{
    const __m512i lowSpread = _mm512_load_si512(groupSpreads[0].data());
    const __m512i highSpread = _mm512_load_si512(groupSpreads[1].data());
    const __m512i letters = _mm512_loadu_si512(alphabet);
    const auto address = reinterpret_cast<std::uintptr_t>(out);
    qsizetype done = 0;
    if (groups >= 16 && std::size_t(8 * groups) >= streamingStoreBytes && address % 8 == 0) {
        // The first block as it comes, then blocks from the first group whose text starts a
        // cache line, the first of them written over part of the first block.
        encodeBlockAvx512(in, out, lowSpread, highSpread, letters, false);
        for (done = qsizetype(-address & 63) / 8; done + 16 <= groups; done += 16)
            encodeBlockAvx512(in + 3 * done, out + 4 * done, lowSpread, highSpread, letters, true);
        _mm_sfence();
        done = std::max<qsizetype>(done, 16);
    }
    for (; done + 16 <= groups; done += 16)
        encodeBlockAvx512(in + 3 * done, out + 4 * done, lowSpread, highSpread, letters, false);
    if (const qsizetype rest = groups - done) {
        in += 3 * done;
        out += 4 * done;
        const __m512i bytes = _mm512_maskz_loadu_epi8((__mmask64(1) << (3 * rest)) - 1, in);
        const qsizetype units = 4 * rest;
        const auto unitMask = [](qsizetype count) {
            return count >= 32 ? ~__mmask32(0) : count <= 0 ? __mmask32(0) : (__mmask32(1) << count) - 1;
        };
        _mm512_mask_storeu_epi16(out, unitMask(units), encodeHalfAvx512(bytes, lowSpread, letters));
        _mm512_mask_storeu_epi16(out + 32, unitMask(units - 32), encodeHalfAvx512(bytes, highSpread, letters));
    }
    return groups;
}

// Lines of at least 8 groups (33 units with the line feed) go 32 units a store, with at most one
// line feed in each: the up to 9 groups under a store are encoded to characters in bytes, and a
// byte permute spreads them over the units' low bytes, taking the line feed from a second register.
constexpr qsizetype storedLineGroups = 8;

// Each 32-bit lane gets bytes 1, 0, 2, 1 of its group, for 16 groups.
alignas(64) constexpr auto byteGroupSpread = [] {
    std::array<unsigned char, 64> spread{};
    const unsigned char order[4] = {1, 0, 2, 1};
    for (int group = 0; group < 16; ++group) {
        for (int k = 0; k < 4; ++k)
            spread[4 * group + k] = static_cast<unsigned char>(3 * group + order[k]);
    }
    return spread;
}();

// For a store whose line feed is unit `feed` (32: none) and whose first character is character
// `skip` of its first group, the character each unit takes; 64 takes the line feed.
alignas(64) constexpr auto lineUnitSpreads = [] {
    std::array<std::array<std::array<unsigned char, 64>, 4>, 33> spreads{};
    for (int feed = 0; feed <= 32; ++feed) {
        for (int skip = 0; skip < 4; ++skip) {
            for (int unit = 0; unit < 32; ++unit)
                spreads[feed][skip][2 * unit] =
                    static_cast<unsigned char>(unit == feed ? 64 : skip + unit - (unit > feed));
        }
    }
    return spreads;
}();

// Where a store starts: the characters before its first unit, and the units from there to the
// next line feed.
struct LineCursor
{
    explicit LineCursor(std::size_t lineUnits) : lineUnits(lineUnits), toFeed(lineUnits - 1) {}

    void advance(std::size_t units)
    {
        const bool feeds = toFeed < units;
        before += units - feeds;
        toFeed += (feeds ? lineUnits : 0) - units;
    }

    std::size_t lineUnits;
    std::size_t before = 0;
    std::size_t toFeed;
};

struct LineKernel
{
    __m512i spread;
    __m512i shifts;
    __m512i letters;
    __m512i lineFeeds;
};

// The 32 units at the cursor, from text of `bytes` bytes at in.
TZ_TARGET_AVX512 inline __m512i lineUnitsAvx512(const LineKernel& kernel, const unsigned char* in, std::size_t bytes,
                                                const LineCursor& cursor)
{
    const std::size_t first = 3 * (cursor.before / 4);
    const std::size_t left = bytes - first;
    const __m512i groups = left >= 32
        ? _mm512_zextsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + first)))
        : _mm512_maskz_loadu_epi8((__mmask64(1) << left) - 1, in + first);
    const __m512i values = _mm512_multishift_epi64_epi8(kernel.shifts, _mm512_permutexvar_epi8(kernel.spread, groups));
    const auto& unitSpread = lineUnitSpreads[std::min<std::size_t>(cursor.toFeed, 32)][cursor.before % 4];
    return _mm512_maskz_permutex2var_epi8(0x5555'5555'5555'5555, _mm512_permutexvar_epi8(values, kernel.letters),
                                          _mm512_load_si512(unitSpread.data()), kernel.lineFeeds);
}

TZ_TARGET_AVX512 void encodeLinesAvx512(const unsigned char* in, qsizetype lines, qsizetype perLine, char16_t* out)
{
    if (perLine < storedLineGroups) {
        for (qsizetype line = 0; line < lines; ++line, in += 3 * perLine, out += 4 * perLine + 1) {
            encodeAvx512(in, perLine, 3 * perLine, out);
            out[4 * perLine] = u'\n';
        }
        return;
    }
    // The shifts are the bit offsets of the four values in each of a 64-bit lane's two groups.
    const LineKernel kernel{_mm512_load_si512(byteGroupSpread.data()), _mm512_set1_epi64(0x3036'242A'1016'040A),
                            _mm512_loadu_si512(alphabet), _mm512_set1_epi8('\n')};
    const std::size_t bytes = std::size_t(3 * perLine * lines);
    const std::size_t units = std::size_t(lines * (4 * perLine + 1));
    const bool streaming = 2 * units >= streamingStoreBytes;
    LineCursor cursor(std::size_t(4 * perLine + 1));
    std::size_t done = 0;
    // The first store reaches the first cache line of out, so that the others fill whole lines.
    if (const std::size_t head = std::min(units, std::size_t(-reinterpret_cast<std::uintptr_t>(out) & 63) / 2)) {
        _mm512_mask_storeu_epi16(out, (__mmask32(1) << head) - 1, lineUnitsAvx512(kernel, in, bytes, cursor));
        cursor.advance(head);
        done = head;
    }
    for (; done + 32 <= units; done += 32, cursor.advance(32)) {
        const __m512i text = lineUnitsAvx512(kernel, in, bytes, cursor);
        if (streaming)
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + done), text);
        else
            _mm512_store_si512(out + done, text);
    }
    if (const std::size_t rest = units - done)
        _mm512_mask_storeu_epi16(out + done, (__mmask32(1) << rest) - 1, lineUnitsAvx512(kernel, in, bytes, cursor));
    if (streaming)
        _mm_sfence();
}

// Decoding, after the same method: each character's nibbles index two tables whose AND is zero
// exactly for alphabet characters; a third table gives the offset from character to value; two
// multiply-adds join four values into 3 bytes. Units above 0xFF saturate to 0x00 or 0xFF when
// packed to bytes, neither in the alphabet.

// 16 characters to 12 bytes (and 4 zero bytes behind them), or false when one is outside the alphabet.
TZ_TARGET_SSSE3 bool decodeLaneSsse3(__m128i ascii, __m128i& bytes)
{
    const __m128i lutLo =
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i lutHi =
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m128i lutRoll = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i mask2F = _mm_set1_epi8(0x2F);
    const __m128i gather = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i hiNibbles = _mm_and_si128(_mm_srli_epi32(ascii, 4), mask2F);
    const __m128i lo = _mm_shuffle_epi8(lutLo, _mm_and_si128(ascii, mask2F));
    const __m128i hi = _mm_shuffle_epi8(lutHi, hiNibbles);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(lo, hi), _mm_setzero_si128())) != 0xFFFF)
        return false;
    const __m128i roll = _mm_shuffle_epi8(lutRoll, _mm_add_epi8(_mm_cmpeq_epi8(ascii, mask2F), hiNibbles));
    const __m128i values = _mm_add_epi8(ascii, roll);
    const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
    const __m128i words = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
    bytes = _mm_shuffle_epi8(words, gather);
    return true;
}

TZ_TARGET_SSSE3 qsizetype decodeSsse3(const char16_t* in, qsizetype n, unsigned char* out)
{
    qsizetype used = 0;
    for (; used + 16 <= n; used += 16, out += 12) {
        const auto* src = reinterpret_cast<const __m128i*>(in + used);
        __m128i bytes;
        if (!decodeLaneSsse3(_mm_packus_epi16(_mm_loadu_si128(src), _mm_loadu_si128(src + 1)), bytes))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    return used;
}

TZ_TARGET_AVX2 qsizetype decodeAvx2(const char16_t* in, qsizetype n, unsigned char* out)
{
    const __m256i lutLo = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A));
    const __m256i lutHi = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10));
    const __m256i lutRoll =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0));
    const __m256i mask2F = _mm256_set1_epi8(0x2F);
    const __m256i gather =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    qsizetype used = 0;
    for (; used + 32 <= n; used += 32, out += 24) {
        const auto* src = reinterpret_cast<const __m256i*>(in + used);
        // Packing works per 128-bit lane; the 64-bit permute puts the characters back in order.
        const __m256i ascii = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(_mm256_loadu_si256(src), _mm256_loadu_si256(src + 1)), 0xD8);
        const __m256i hiNibbles = _mm256_and_si256(_mm256_srli_epi32(ascii, 4), mask2F);
        const __m256i lo = _mm256_shuffle_epi8(lutLo, _mm256_and_si256(ascii, mask2F));
        const __m256i hi = _mm256_shuffle_epi8(lutHi, hiNibbles);
        if (!_mm256_testz_si256(lo, hi))
            break;
        const __m256i roll = _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(_mm256_cmpeq_epi8(ascii, mask2F), hiNibbles));
        const __m256i values = _mm256_add_epi8(ascii, roll);
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
        const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i bytes = _mm256_shuffle_epi8(words, gather);
        // 12 bytes a lane: the second store overwrites the first one's 4 scratch bytes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(bytes, 1));
    }
    return used;
}

// Value of every ASCII byte, 0x80 outside the alphabet.
alignas(64) constexpr auto alphabetValues = [] {
    std::array<unsigned char, 128> values{};
    values.fill(0x80);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    return values;
}();

// Bytes 2, 1, 0 of each 32-bit lane, for 16 lanes.
alignas(64) constexpr auto tripleGather = [] {
    std::array<unsigned char, 64> gather{};
    for (int lane = 0; lane < 16; ++lane) {
        for (int k = 0; k < 3; ++k)
            gather[3 * lane + k] = static_cast<unsigned char>(4 * lane + 2 - k);
    }
    return gather;
}();

// 64 characters a round, looked up in a 128-byte table by a two-register byte permute. A round
// that meets a character outside the alphabet still writes the whole groups before it.
TZ_TARGET_AVX512 qsizetype decodeAvx512(const char16_t* in, qsizetype n, unsigned char* out)
{
    const __m512i tableLow = _mm512_load_si512(alphabetValues.data());
    const __m512i tableHigh = _mm512_load_si512(alphabetValues.data() + 64);
    const __m512i gather = _mm512_load_si512(tripleGather.data());
    // Packing works per 128-bit lane; the 64-bit permute puts the characters back in order.
    const __m512i characterOrder = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
    qsizetype used = 0;
    for (; used + 64 <= n; used += 64, out += 48) {
        const char16_t* src = in + used;
        const __m512i ascii = _mm512_permutexvar_epi64(
            characterOrder, _mm512_packus_epi16(_mm512_loadu_si512(src), _mm512_loadu_si512(src + 32)));
        const __m512i values = _mm512_permutex2var_epi8(tableLow, ascii, tableHigh);
        const __mmask64 outside = _mm512_movepi8_mask(_mm512_or_si512(ascii, values));
        const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
        const __m512i words = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
        const __m512i bytes = _mm512_permutexvar_epi8(gather, words);
        if (outside) {
            const int whole = std::countr_zero(outside) & ~3;
            _mm512_mask_storeu_epi8(out, (__mmask64(1) << (whole / 4 * 3)) - 1, bytes);
            return used + whole;
        }
        _mm512_mask_storeu_epi8(out, 0xFFFF'FFFF'FFFF, bytes);
    }
    return used;
}

// Ordinary stores up to the first cache line of the destination and for the last part line,
// non-temporal ones between them.
TZ_TARGET_AVX512 void streamUnitsAvx512(const char16_t* from, qsizetype units, char16_t* to)
{
    const auto mask = [](qsizetype count) { return count >= 32 ? ~__mmask32(0) : (__mmask32(1) << count) - 1; };
    const qsizetype head = std::min<qsizetype>(units, qsizetype(-reinterpret_cast<std::uintptr_t>(to) & 63) / 2);
    _mm512_mask_storeu_epi16(to, mask(head), _mm512_maskz_loadu_epi16(mask(head), from));
    qsizetype done = head;
    for (; done + 32 <= units; done += 32)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + done), _mm512_loadu_si512(from + done));
    _mm_sfence();
    for (; done < units; done += 32) {
        const __mmask32 part = mask(units - done);
        _mm512_mask_storeu_epi16(to + done, part, _mm512_maskz_loadu_epi16(part, from + done));
    }
}

} // namespace
#endif

bool canStreamUnits() noexcept
{
#ifdef TZ_VECTOR_KERNELS
    return vectorPath() == VectorPath::Avx512;
#else
    return false;
#endif
}

void streamUnits(const char16_t* from, qsizetype units, char16_t* to) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    if (canStreamUnits())
        return streamUnitsAvx512(from, units, to);
#endif
    std::copy_n(from, units, to);
}

qsizetype encodeBase64Groups([[maybe_unused]] const unsigned char* in, [[maybe_unused]] qsizetype groups,
                             [[maybe_unused]] qsizetype readable, [[maybe_unused]] char16_t* out) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    return onVectorPath<qsizetype>(0, encodeAvx512, encodeAvx2, encodeSsse3, in, groups, readable, out);
#else
    return 0;
#endif
}

qsizetype encodeBase64Lines([[maybe_unused]] const unsigned char* in, qsizetype lines,
                            [[maybe_unused]] qsizetype perLine, [[maybe_unused]] char16_t* out) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    switch (vectorPath()) {
    case VectorPath::Avx512:
        encodeLinesAvx512(in, lines, perLine, out);
        return lines;
    case VectorPath::Avx2:
        return encodeLinesAvx2(in, lines, perLine, out);
    case VectorPath::Ssse3:
    case VectorPath::Portable:
        break;
    }
#endif
    return 0;
}

bool streamsBase64Lines([[maybe_unused]] qsizetype perLine) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    return vectorPath() == VectorPath::Avx512 && perLine >= storedLineGroups;
#else
    return false;
#endif
}

qsizetype decodeBase64Groups([[maybe_unused]] const char16_t* in, [[maybe_unused]] qsizetype n,
                             [[maybe_unused]] unsigned char* out) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    return onVectorPath<qsizetype>(0, decodeAvx512, decodeAvx2, decodeSsse3, in, n, out);
#else
    return 0;
#endif
}

} // namespace tz
