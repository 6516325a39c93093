/*
 * Stores a set of UTF-16 code units as a bitmap with one bit per unit, kept in an immutable Data
 * shared through a shared_ptr. Beside the bitmap, Data lists the members themselves when there are
 * at most four. indexOf scans for those few members eight units at a time with SSE2 when vector
 * paths are enabled, and finishes with one bitmap test per unit. lastIndexOfNonMember and equality
 * use only the bitmap.
 */
#include <tzkit/Foundation/CharacterSet.h>

#include <tzkit/Foundation/VectorPaths.h>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tz {

namespace {

bool isZ(QChar::Category category)
{
    return category == QChar::Separator_Space || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

} // namespace

CharacterSet::CharacterSet()
{
    // Every default-constructed set shares one empty Data, so only the first such set allocates.
    static const auto empty = std::make_shared<const Data>();
    _data = empty;
}

CharacterSet::CharacterSet(const Bits& bits)
{
    auto data = std::make_shared<Data>();
    data->bits = bits;
    // Each set bit becomes a member, lowest first: w &= w - 1 clears the lowest bit and
    // countr_zero gives its position, so word 1 holding 0b101 yields units 64 and 66. When few is
    // full, one more member sets fewCount to -1 and stops both loops, leaving only the bitmap.
    for (std::size_t word = 0; word < bits.size() && data->fewCount >= 0; ++word) {
        for (quint64 w = bits[word]; w != 0; w &= w - 1) {
            if (data->fewCount == int(data->few.size())) {
                data->fewCount = -1;
                break;
            }
            data->few[std::size_t(data->fewCount++)] = char16_t(word * 64 + std::size_t(std::countr_zero(w)));
        }
    }
    _data = std::move(data);
}

CharacterSet CharacterSet::fromCharacters(QStringView characters)
{
    Bits bits{};
    for (const QChar c : characters)
        bits[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
    return CharacterSet(bits);
}

const CharacterSet& CharacterSet::whitespaceAndNewlineCharacterSet()
{
    // Tab through carriage return, U+0085 and every space, line or paragraph separator count as
    // members.
    static const CharacterSet set = fromPredicate(
        [](char16_t u) { return (u >= 0x09 && u <= 0x0D) || u == 0x85 || isZ(QChar::category(char32_t(u))); });
    return set;
}

const CharacterSet& CharacterSet::whitespaceCharacterSet()
{
    static const CharacterSet set =
        fromPredicate([](char16_t u) { return u == 0x09 || QChar::category(char32_t(u)) == QChar::Separator_Space; });
    return set;
}

const CharacterSet& CharacterSet::controlCharacterSet()
{
    static const CharacterSet set = fromPredicate([](char16_t u) {
        const QChar::Category category = QChar::category(char32_t(u));
        return category == QChar::Other_Control || category == QChar::Other_Format;
    });
    return set;
}

CharacterSet CharacterSet::inverted() const
{
    Bits bits;
    // Inverting a small set gives a large one, so the result usually has fewCount -1 and is
    // scanned through the bitmap only.
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = ~_data->bits[i];
    return CharacterSet(bits);
}

CharacterSet CharacterSet::united(const CharacterSet& other) const
{
    Bits bits;
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = _data->bits[i] | other._data->bits[i];
    return CharacterSet(bits);
}

#if defined(__SSE2__)
namespace {
// 8 units at a time against Count members, with the member test fixed at compile time. Answers
// the index of the first unit whose membership is Member, or the first index it did not look at.
template <int Count, bool Member>
qsizetype findAmongFew(const char16_t* p, qsizetype i, qsizetype n, const std::array<char16_t, 4>& few, bool* hit)
{
    __m128i probes[Count];
    for (int j = 0; j < Count; ++j)
        probes[j] = _mm_set1_epi16(short(few[std::size_t(j)]));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        __m128i equal = _mm_cmpeq_epi16(v, probes[0]);
        for (int j = 1; j < Count; ++j)
            equal = _mm_or_si128(equal, _mm_cmpeq_epi16(v, probes[j]));
        // movemask yields two bits per 16-bit lane, so the lowest set bit halved is the lane: a
        // match in lane 3 sets bits 6 and 7, giving i + 3. For non-members the mask is inverted
        // within 16 bits, so it marks lanes that matched none.
        unsigned mask = unsigned(_mm_movemask_epi8(equal));
        if constexpr (!Member)
            mask = ~mask & 0xFFFFu;
        if (mask != 0) {
            *hit = true;
            return i + std::countr_zero(mask) / 2;
        }
    }
    // Fewer than eight units remain past i, and hit stays false.
    return i;
}

template <bool Member>
qsizetype findAmongFew(int count, const char16_t* p, qsizetype i, qsizetype n, const std::array<char16_t, 4>& few,
                       bool* hit)
{
    switch (count) {
    case 1: return findAmongFew<1, Member>(p, i, n, few, hit);
    case 2: return findAmongFew<2, Member>(p, i, n, few, hit);
    case 3: return findAmongFew<3, Member>(p, i, n, few, hit);
    default: return findAmongFew<4, Member>(p, i, n, few, hit);
    }
}
} // namespace
#endif

qsizetype CharacterSet::indexOf(QStringView text, qsizetype from, bool member) const noexcept
{
    const Data& data = *_data;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    // A negative start counts as 0. A start past the end skips both loops and returns -1.
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    // Only a set whose members are listed (fewCount above 0) takes this path, and only when at
    // least eight units remain. Without a hit, the scalar loop below continues from where the
    // vector loop stopped and covers the tail.
    if (data.fewCount > 0 && n - i >= 8 && vectorPathsEnabled()) {
        bool hit = false;
        i = member ? findAmongFew<true>(data.fewCount, p, i, n, data.few, &hit)
                   : findAmongFew<false>(data.fewCount, p, i, n, data.few, &hit);
        if (hit)
            return i;
    }
#endif
    for (; i < n; ++i) {
        if (bool((data.bits[p[i] >> 6] >> (p[i] & 63)) & 1) == member)
            return i;
    }
    return -1;
}

qsizetype CharacterSet::lastIndexOfNonMember(QStringView text, qsizetype end) const noexcept
{
    const Bits& bits = _data->bits;
    const char16_t* p = text.utf16();
    // An end past the text is clamped to its size, and an end of 0 or less returns -1 at once.
    for (qsizetype i = qMin(end, text.size()) - 1; i >= 0; --i) {
        if (!((bits[p[i] >> 6] >> (p[i] & 63)) & 1))
            return i;
    }
    return -1;
}

bool operator==(const CharacterSet& a, const CharacterSet& b) noexcept
{
    // Sets that share one Data are equal without comparing bitmaps. Otherwise membership alone
    // decides, and the listed members play no part.
    return a._data == b._data || a._data->bits == b._data->bits;
}

} // namespace tz
