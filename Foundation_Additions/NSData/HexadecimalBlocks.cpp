/*
 * Vectorised hexadecimal encoding of bytes to UTF-16 text and decoding back, with SSSE3, AVX2 and
 * AVX-512 kernels handed to onVectorPath by the two public functions. Each kernel works in whole
 * blocks only and answers how much input it consumed, so the caller finishes the tail. Encoding
 * writes two upper-case digit units per byte. Decoding accepts either case and stops before the
 * first block holding any non-digit, leaving that block unwritten. Without TZ_VECTOR_KERNELS both
 * functions answer 0.
 */
#include <tzkit/Foundation_Additions/NSData/HexadecimalBlocks.h>

#include <tzkit/Foundation/VectorPaths.h>
#include <tzkit/Foundation_Additions/NSData/VectorIntrinsics.h>

#ifdef TZ_VECTOR_KERNELS

#include <algorithm>
#include <array>
#include <cstdint>
#endif

namespace tz {

#ifdef TZ_VECTOR_KERNELS
namespace {

// Encoding: the nibbles of each byte index a table of the 16 digits, and the digits are spread
// to UTF-16 units.

TZ_TARGET_SSSE3 qsizetype encodeSsse3(const unsigned char* in, qsizetype n, char16_t* out)
{
    const __m128i digits = _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    qsizetype i = 0;
    // Each pass turns 16 bytes into 32 units (64 output bytes); the answer is a multiple of 16, so
    // n = 40 gives 32.
    for (; i + 16 <= n; i += 16, out += 32) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The 16-bit shift drags the neighbouring byte's low bits into each byte's top nibble;
        // masking with 0x0F clears them and keeps the shuffle index within the 16 digits.
        const __m128i high = _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(bytes, 4), lowNibble));
        const __m128i low = _mm_shuffle_epi8(digits, _mm_and_si128(bytes, lowNibble));
        // Interleaving puts each high digit before its low digit, so byte 0x3C becomes '3', 'C';
        // first holds bytes 0-7 and second bytes 8-15.
        const __m128i first = _mm_unpacklo_epi8(high, low);
        const __m128i second = _mm_unpackhi_epi8(high, low);
        auto* dst = reinterpret_cast<__m128i*>(out);
        // Unpacking with zero widens each digit to a little-endian UTF-16 unit.
        _mm_storeu_si128(dst, _mm_unpacklo_epi8(first, zero));
        _mm_storeu_si128(dst + 1, _mm_unpackhi_epi8(first, zero));
        _mm_storeu_si128(dst + 2, _mm_unpacklo_epi8(second, zero));
        _mm_storeu_si128(dst + 3, _mm_unpackhi_epi8(second, zero));
    }
    return i;
}

TZ_TARGET_AVX2 qsizetype encodeAvx2(const unsigned char* in, qsizetype n, char16_t* out)
{
    const __m256i digits = _mm256_broadcastsi128_si256(
        _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'));
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32, out += 64) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i high = _mm256_shuffle_epi8(digits, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowNibble));
        const __m256i low = _mm256_shuffle_epi8(digits, _mm256_and_si256(bytes, lowNibble));
        // Per 128-bit lane: the digits of bytes 0-7 and 16-23, then of 8-15 and 24-31.
        const __m256i first = _mm256_unpacklo_epi8(high, low);
        const __m256i second = _mm256_unpackhi_epi8(high, low);
        auto* dst = reinterpret_cast<__m256i*>(out);
        // Taking the low lanes of first and second, then their high lanes, writes the digits back
        // in byte order 0-7, 8-15, 16-23, 24-31.
        _mm256_storeu_si256(dst, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(first)));
        _mm256_storeu_si256(dst + 1, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(second)));
        _mm256_storeu_si256(dst + 2, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(first, 1)));
        _mm256_storeu_si256(dst + 3, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(second, 1)));
    }
    return i;
}

// Byte 2u of quarter q picks the digit of unit u of the quarter's 32: the high digit of byte
// 16q + u / 2 from the first operand, its low digit from the second; masks zero the upper bytes.
alignas(64) constexpr auto spreadIndexes = [] {
    // Only even bytes are filled; the odd ones stay 0 and are zeroed by the mask anyway. For q = 1
    // and unit 3, byte is 17 and the index is 81: bit 6 selects the second operand, giving the low
    // digit of byte 17.
    std::array<std::array<unsigned char, 64>, 4> indexes{};
    for (int q = 0; q < 4; ++q) {
        for (int unit = 0; unit < 32; ++unit) {
            const int byte = 16 * q + unit / 2;
            indexes[q][2 * unit] = static_cast<unsigned char>(unit % 2 ? 64 + byte : byte);
        }
    }
    return indexes;
}();

// 64 bytes to 128 units, with non-temporal stores where out is aligned to a cache line.
TZ_TARGET_AVX512 inline void encodeBlockAvx512(const unsigned char* in, char16_t* out, const __m512i (&spread)[4],
                                               bool streaming)
{
    const __m512i digits = _mm512_broadcast_i32x4(
        _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'));
    const __m512i lowNibble = _mm512_set1_epi8(0x0F);
    const __m512i bytes = _mm512_loadu_si512(in);
    const __m512i high = _mm512_shuffle_epi8(digits, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), lowNibble));
    const __m512i low = _mm512_shuffle_epi8(digits, _mm512_and_si512(bytes, lowNibble));
    for (int q = 0; q < 4; ++q) {
        // Mask 0x5555... keeps the even bytes (each unit's digit) and zeroes the odd bytes, the
        // upper halves of the units.
        const __m512i units = _mm512_maskz_permutex2var_epi8(0x5555'5555'5555'5555, high, spread[q], low);
        if (streaming)
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + 32 * q), units);
        else
            _mm512_storeu_si512(out + 32 * q, units);
    }
}

TZ_TARGET_AVX512 qsizetype encodeAvx512(const unsigned char* in, qsizetype n, char16_t* out)
{
    const __m512i spread[4] = {_mm512_load_si512(spreadIndexes[0].data()), _mm512_load_si512(spreadIndexes[1].data()),
                               _mm512_load_si512(spreadIndexes[2].data()), _mm512_load_si512(spreadIndexes[3].data())};
    const auto address = reinterpret_cast<std::uintptr_t>(out);
    qsizetype i = 0;
    // Each input byte makes 4 output bytes, so when out is 4-byte aligned some input byte's text
    // starts exactly on a cache line; streaming also needs at least one whole block and an output
    // of at least streamingStoreBytes.
    if (n >= 64 && std::size_t(4 * n) >= streamingStoreBytes && address % 4 == 0) {
        // The first block as it comes, then blocks from the first byte whose text starts a cache
        // line, the first of them written over part of the first block.
        encodeBlockAvx512(in, out, spread, false);
        // For out ending at offset 40 in its cache line, (-40 & 63) / 4 = 6, and out + 12 units
        // lies 24 bytes further on, at 64. Every streamed block then starts on a line, as
        // _mm512_stream_si512 needs. Bytes 6-63 are rewritten with the same text.
        for (i = qsizetype(-address & 63) / 4; i + 64 <= n; i += 64)
            encodeBlockAvx512(in + i, out + 2 * i, spread, true);
        // The fence orders the non-temporal stores before any later store.
        _mm_sfence();
        // When no aligned block fits after the first, i stays below 64, yet the first block's 64
        // bytes are done.
        return std::max<qsizetype>(i, 64);
    }
    for (; i + 64 <= n; i += 64)
        encodeBlockAvx512(in + i, out + 2 * i, spread, false);
    return i;
}

// Decoding: units above 0xFF saturate to 0x00 or 0xFF when packed to bytes, neither a digit.
// Each pair of nibble values becomes high x 16 + low with one multiply-add.

// Value of each digit byte, and in `valid` 0xFF where the byte is a digit.
TZ_TARGET_SSSE3 __m128i nibblesSsse3(__m128i ascii, __m128i& valid)
{
    // The subtraction wraps bytes below '0' to large unsigned values, so min(digit, 9) == digit
    // holds just for '0'-'9'.
    const __m128i digit = _mm_sub_epi8(ascii, _mm_set1_epi8('0'));
    // OR 0x20 folds 'A'-'F' onto 'a'-'f'; 'C' becomes 'c', gives 2 and then the value 12, while
    // other bytes land outside 0-5.
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(ascii, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    valid = _mm_or_si128(isDigit, isLetter);
    return _mm_or_si128(_mm_and_si128(isDigit, digit),
                        _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

TZ_TARGET_SSSE3 qsizetype decodeSsse3(const char16_t* in, qsizetype n, unsigned char* out)
{
    // Per 16-bit lane the weight bytes are 0x10, 0x01, so the multiply-add gives high x 16 + low:
    // "3C" makes 3 x 16 + 12 = 60.
    const __m128i pairWeights = _mm_set1_epi16(0x0110);
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32, out += 16) {
        const auto* src = reinterpret_cast<const __m128i*>(in + i);
        const __m128i first = _mm_packus_epi16(_mm_loadu_si128(src), _mm_loadu_si128(src + 1));
        const __m128i second = _mm_packus_epi16(_mm_loadu_si128(src + 2), _mm_loadu_si128(src + 3));
        __m128i validFirst, validSecond;
        const __m128i nibblesFirst = nibblesSsse3(first, validFirst);
        const __m128i nibblesSecond = nibblesSsse3(second, validSecond);
        // All 32 units must be digits; otherwise the loop stops with i at the start of this block,
        // which is not written.
        if (_mm_movemask_epi8(_mm_and_si128(validFirst, validSecond)) != 0xFFFF)
            break;
        // Each sum is at most 255, so the saturating pack keeps it exact.
        const __m128i bytes = _mm_packus_epi16(_mm_maddubs_epi16(nibblesFirst, pairWeights),
                                               _mm_maddubs_epi16(nibblesSecond, pairWeights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    return i;
}

TZ_TARGET_AVX2 __m256i nibblesAvx2(__m256i ascii, __m256i& valid)
{
    const __m256i digit = _mm256_sub_epi8(ascii, _mm256_set1_epi8('0'));
    const __m256i letter = _mm256_sub_epi8(_mm256_or_si256(ascii, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
    const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(digit, _mm256_set1_epi8(9)), digit);
    const __m256i isLetter = _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8(5)), letter);
    valid = _mm256_or_si256(isDigit, isLetter);
    return _mm256_or_si256(_mm256_and_si256(isDigit, digit),
                           _mm256_and_si256(isLetter, _mm256_add_epi8(letter, _mm256_set1_epi8(10))));
}

TZ_TARGET_AVX2 qsizetype decodeAvx2(const char16_t* in, qsizetype n, unsigned char* out)
{
    const __m256i pairWeights = _mm256_set1_epi16(0x0110);
    // Packing works per 128-bit lane: the 4-byte groups come out as 0, 2, 4, 6 | 1, 3, 5, 7.
    const __m256i groupOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64, out += 32) {
        const auto* src = reinterpret_cast<const __m256i*>(in + i);
        const __m256i first = _mm256_packus_epi16(_mm256_loadu_si256(src), _mm256_loadu_si256(src + 1));
        const __m256i second = _mm256_packus_epi16(_mm256_loadu_si256(src + 2), _mm256_loadu_si256(src + 3));
        __m256i validFirst, validSecond;
        const __m256i nibblesFirst = nibblesAvx2(first, validFirst);
        const __m256i nibblesSecond = nibblesAvx2(second, validSecond);
        // -1 means every one of the 32 byte lanes passed.
        if (_mm256_movemask_epi8(_mm256_and_si256(validFirst, validSecond)) != -1)
            break;
        const __m256i bytes = _mm256_packus_epi16(_mm256_maddubs_epi16(nibblesFirst, pairWeights),
                                                  _mm256_maddubs_epi16(nibblesSecond, pairWeights));
        // The permute reorders the 4-byte groups into text order before the 32 bytes are stored.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(bytes, groupOrder));
    }
    return i;
}

// Value of every ASCII byte, 0x80 where it is no digit.
alignas(64) constexpr auto nibbleValues = [] {
    // 0x80 has the sign bit set, so a single sign test flags any non-digit.
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        const int lower = c | 0x20;
        table[c] = c >= '0' && c <= '9'           ? static_cast<unsigned char>(c - '0')
            : lower >= 'a' && lower <= 'f' ? static_cast<unsigned char>(lower - 'a' + 10)
                                           : 0x80;
    }
    return table;
}();

TZ_TARGET_AVX512 qsizetype decodeAvx512(const char16_t* in, qsizetype n, unsigned char* out)
{
    const __m512i tableLow = _mm512_load_si512(nibbleValues.data());
    const __m512i tableHigh = _mm512_load_si512(nibbleValues.data() + 64);
    const __m512i pairWeights = _mm512_set1_epi16(0x0110);
    // Packing works per 128-bit lane: the 4-byte groups come out in the order 0, 4, 8, 12, 1, ...
    const __m512i groupOrder = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    qsizetype i = 0;
    for (; i + 128 <= n; i += 128, out += 64) {
        const char16_t* src = in + i;
        const __m512i first = _mm512_packus_epi16(_mm512_loadu_si512(src), _mm512_loadu_si512(src + 32));
        const __m512i second = _mm512_packus_epi16(_mm512_loadu_si512(src + 64), _mm512_loadu_si512(src + 96));
        // Only the low 7 bits of each byte choose among the 128 table entries. A byte of 0x80 or
        // more is therefore caught by OR-ing the input bytes themselves into flags, which covers
        // units that saturated to 0xFF. Units saturated to 0x00 look up entry 0, which is 0x80.
        const __m512i nibblesFirst = _mm512_permutex2var_epi8(tableLow, first, tableHigh);
        const __m512i nibblesSecond = _mm512_permutex2var_epi8(tableLow, second, tableHigh);
        const __m512i flags = _mm512_or_si512(_mm512_or_si512(first, second), _mm512_or_si512(nibblesFirst, nibblesSecond));
        // Any sign bit in the 128 units' bytes or in their values leaves this block undecoded and
        // ends the loop.
        if (_mm512_movepi8_mask(flags) != 0)
            break;
        const __m512i bytes = _mm512_packus_epi16(_mm512_maddubs_epi16(nibblesFirst, pairWeights),
                                                  _mm512_maddubs_epi16(nibblesSecond, pairWeights));
        _mm512_storeu_si512(out, _mm512_permutexvar_epi32(groupOrder, bytes));
    }
    return i;
}

} // namespace
#endif

qsizetype encodeHexadecimalBlocks([[maybe_unused]] const unsigned char* in, [[maybe_unused]] qsizetype n,
                                  [[maybe_unused]] char16_t* out) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    // Answers the bytes consumed, a multiple of the block size of the chosen kernel (16, 32 or
    // 64), with two units written for each.
    return onVectorPath<qsizetype>(0, encodeAvx512, encodeAvx2, encodeSsse3, in, n, out);
#else
    return 0;
#endif
}

qsizetype decodeHexadecimalBlocks([[maybe_unused]] const char16_t* in, [[maybe_unused]] qsizetype n,
                                  [[maybe_unused]] unsigned char* out) noexcept
{
#ifdef TZ_VECTOR_KERNELS
    // Answers the units consumed, a multiple of 32, 64 or 128, with one byte written for each two.
    return onVectorPath<qsizetype>(0, decodeAvx512, decodeAvx2, decodeSsse3, in, n, out);
#else
    return 0;
#endif
}

} // namespace tz
