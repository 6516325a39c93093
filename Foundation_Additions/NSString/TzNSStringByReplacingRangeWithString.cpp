/*
 * Clips the range to the text with clippedRange, then replaces that span in a copy; a null text is
 * swapped for an empty one before the edit.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringByReplacingRangeWithString.h>

#include <tzkit/Foundation/RangeFunctions.h>

namespace tz {

QString stringByReplacingRangeWithString(const QString& text, Range range, const QString& replacement)
{
    const Range r = clippedRange(range, text.size());
    QString result = text.isNull() ? QStringLiteral("") : text;
    return result.replace(r.location, r.length, replacement);
}

} // namespace tz
