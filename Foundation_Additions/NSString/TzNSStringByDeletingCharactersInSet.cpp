/*
 * Removes set members by passing the whole text as one range to
 * stringWithoutCharactersFromSetRange; the not-in-set form does the same with the inverted set.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringByDeletingCharactersInSet.h>

#include <tzkit/Foundation_Additions/NSString/TzNSStringWithoutCharactersFromSet.h>

namespace tz {

QString stringByDeletingCharactersInSet(const QString& text, const CharacterSet& set)
{
    // With no member present the input itself is returned and no rebuild is done.
    if (set.indexOfMember(text) < 0)
        return text;
    return stringWithoutCharactersFromSetRange(text, set, Range{0, quint32(text.size())});
}

QString stringByDeletingCharactersNotInSet(const QString& text, const CharacterSet& set)
{
    return stringByDeletingCharactersInSet(text, set.inverted());
}

} // namespace tz
