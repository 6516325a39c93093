/*
 * Trims by finding the first and last non-member units through CharacterSet and cutting with one
 * shared slice helper. slice returns the input itself when the bounds cover all of it, and an
 * empty literal when they are empty or inverted, which gives the "nothing trimmed" and "everything
 * trimmed" results.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringMiscTrimming.h>

namespace tz {

namespace {

QString slice(const QString& text, qsizetype start, qsizetype end)
{
    if (start == 0 && end == text.size())
        return text;
    if (start >= end)
        return QStringLiteral("");
    return text.sliced(start, end - start);
}

} // namespace

QString stringByTrimmingLeadMembersOfCharacterSet(const QString& text, const CharacterSet& set)
{
    const qsizetype start = set.indexOfNonMember(text);
    // When no unit is a non-member, start becomes the text size, so the slice is empty.
    return slice(text, start < 0 ? text.size() : start, text.size());
}

QString stringByTrimmingTailMembersOfCharacterSet(const QString& text, const CharacterSet& set)
{
    // Adding 1 turns the index of the last kept unit into an exclusive end.
    return slice(text, 0, set.lastIndexOfNonMember(text, text.size()) + 1);
}

QString stringByTrimmingMembersOfCharacterSet(const QString& text, const CharacterSet& set)
{
    const qsizetype start = set.indexOfNonMember(text);
    // An all-member text is answered here and never reaches the tail search.
    if (start < 0)
        return slice(text, 0, 0);
    return slice(text, start, set.lastIndexOfNonMember(text, text.size()) + 1);
}

QString stringByTrimmingLeadWhiteSpaces(const QString& text)
{
    return stringByTrimmingLeadMembersOfCharacterSet(text, CharacterSet::whitespaceAndNewlineCharacterSet());
}

QString stringByTrimmingTailWhiteSpaces(const QString& text)
{
    return stringByTrimmingTailMembersOfCharacterSet(text, CharacterSet::whitespaceAndNewlineCharacterSet());
}

QString stringByTrimmingWhiteSpaces(const QString& text)
{
    return stringByTrimmingMembersOfCharacterSet(text, CharacterSet::whitespaceAndNewlineCharacterSet());
}

bool containsOnlyCharactersFromSet(const QString& text, const CharacterSet& set)
{
    return set.indexOfNonMember(text) < 0;
}

qsizetype countOfCharactersFromSet(const QString& text, const CharacterSet& set)
{
    qsizetype count = 0;
    // The bool result adds as 0 or 1.
    for (const QChar c : text)
        count += set.contains(c);
    return count;
}

} // namespace tz
