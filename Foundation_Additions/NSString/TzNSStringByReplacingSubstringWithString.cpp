/*
 * Replaces every occurrence in a copy; an empty target or one that never occurs returns the input
 * unchanged, with no copy made.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringByReplacingSubstringWithString.h>

namespace tz {

QString stringByReplacingSubstringWithString(const QString& text, const QString& target, const QString& replacement)
{
    if (target.isEmpty() || !text.contains(target))
        return text;
    QString result = text;
    return result.replace(target, replacement);
}

} // namespace tz
