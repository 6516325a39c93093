/*
 * Value-style operations on styled text. Appending copies the receiver into a
 * MutableAttributedString before changing it. Splitting maps each range delimited in the plain
 * string back to a styled substring. attributesInRange walks the attribute runs with
 * attributesAtIndex, limited to the range, and attributeFoundInRange searches those run
 * dictionaries.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringAdditions.h>

#include <tzkit/Foundation_Additions/NSString/TzNSStringDelimitedRanges.h>

#include <algorithm>

namespace tz {

AttributedString attributedStringByAppendingAttributedString(const AttributedString& text,
                                                             const AttributedString& other)
{
    // Appending to a copy is what leaves the receiver unchanged.
    MutableAttributedString result(text);
    result.appendAttributedString(other);
    return result;
}

MutableAttributedString attributedStringByAppendingAttributedString(const MutableAttributedString& text,
                                                                    const AttributedString& other)
{
    MutableAttributedString result(text);
    result.appendAttributedString(other);
    return result;
}

QList<Range> rangesDelimitedByString(const AttributedString& text, const QString& delimiter)
{
    return rangesDelimitedByString(text.string(), delimiter);
}

QList<AttributedString> componentsSeparatedByString(const AttributedString& text, const QString& separator)
{
    QList<AttributedString> components;
    const QList<Range> ranges = rangesDelimitedByString(text, separator);
    components.reserve(ranges.size());
    for (const Range& range : ranges)
        components.append(range.length ? text.attributedSubstringFromRange(range) : AttributedString());
    return components;
}

QList<AttributedString> componentsSeparatedByTab(const AttributedString& text)
{
    return componentsSeparatedByString(text, QStringLiteral("\t"));
}

QList<Attributes> attributesInRange(const AttributedString& text, Range range)
{
    QList<Attributes> found;
    // A range starting at or past the end gives the empty list; on an empty text every range does.
    if (range.location >= text.length())
        return found;
    // The end is clipped to the text, so a range that runs past it stops at the last character.
    const quint64 end = std::min<quint64>(range.end(), quint64(text.length()));
    quint64 index = range.location;
    // A do-while loop, so an empty range inside the text still yields one dictionary, that of its
    // location. Example: runs [0,4) and [4,10), range (2, 5): the run at 2 ends at 4, the run at 4
    // is clipped to end at 7, giving two dictionaries.
    do {
        Range run;
        found.append(text.attributesAtIndex(qsizetype(index), &run, range));
        index = run.end();
    } while (index < end);
    return found;
}

bool attributeFoundInRange(const AttributedString& text, const QString& name, Range range)
{
    const QList<Attributes> runs = attributesInRange(text, range);
    return std::any_of(runs.cbegin(), runs.cend(), [&](const Attributes& a) { return a.contains(name); });
}

} // namespace tz
