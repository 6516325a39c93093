/*
 * Splits a text at set members by alternating two scans: endOfMembers skips a run of members and
 * endOfNonMembers finds the end of the component that follows. The run form adds at most one empty
 * component for a leading run and one for a trailing run. The single-member form turns every
 * member of a run after the first into an empty component.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringComponentsSeparatedByCharactersFromSet.h>

namespace tz {

namespace {

// End of the run starting at from: the next index outside (or inside) the set, or the end.
qsizetype endOfMembers(const CharacterSet& set, QStringView text, qsizetype from)
{
    const qsizetype n = text.size();
    // Runs of no member or of one are the common case: settle them without a scan.
    if (from >= n || !set.contains(text[from]))
        return from;
    if (from + 1 == n || !set.contains(text[from + 1]))
        return from + 1;
    // Runs of two or more members go on from from + 2.
    const qsizetype i = set.indexOfNonMember(text, from + 2);
    return i < 0 ? n : i;
}

qsizetype endOfNonMembers(const CharacterSet& set, QStringView text, qsizetype from)
{
    const qsizetype i = set.indexOfMember(text, from);
    return i < 0 ? text.size() : i;
}

void appendEmpty(QStringList& list, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        list.append(QStringLiteral(""));
}

} // namespace

QStringList componentsSeparatedByCharactersFromSet(const QString& text, const CharacterSet& set)
{
    QStringList components;
    const qsizetype n = text.size();
    qsizetype i = endOfMembers(set, text, 0);
    // A leading run gives one empty first component: " a " starts with i = 1, so the list begins
    // with "".
    bool endedWithMembers = i > 0;
    if (endedWithMembers)
        appendEmpty(components, 1);
    while (i < n) {
        const qsizetype end = endOfNonMembers(set, text, i);
        components.append(text.sliced(i, end - i));
        i = endOfMembers(set, text, end);
        // Only the last iteration's value survives, so it tells whether the text ends in a run:
        // for " a " it is true and a trailing "" is added.
        endedWithMembers = i > end;
    }
    // For a text of members only, the loop never runs and both appends fire: "  " gives ("", "").
    if (endedWithMembers)
        appendEmpty(components, 1);
    return components;
}

QStringList componentsSeparatedByACharacterFromSet(const QString& text, const CharacterSet& set)
{
    QStringList components;
    const qsizetype n = text.size();
    qsizetype i = endOfMembers(set, text, 0);
    // L leading members give L empty components: ",,a" starts with i = 2 and gives ("", "", a).
    appendEmpty(components, i);
    while (i < n) {
        const qsizetype end = endOfNonMembers(set, text, i);
        components.append(text.sliced(i, end - i));
        i = endOfMembers(set, text, end);
        // A run of L members after a component adds L - 1 empties: at the end of "a,,," end is 1
        // and i is 4, adding two. With no run, i equals end, the count is -1, and appendEmpty's
        // loop adds nothing.
        appendEmpty(components, i - end - 1);
    }
    return components;
}

} // namespace tz
