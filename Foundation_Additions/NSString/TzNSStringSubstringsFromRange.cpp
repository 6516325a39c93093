/*
 * Splits a text into three pieces around a clipped range. A null text is treated as an empty one.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringSubstringsFromRange.h>

#include <tzkit/Foundation/RangeFunctions.h>

namespace tz {

QStringList substringsFromRange(const QString& text, Range range)
{
    const Range r = clippedRange(range, text.size());
    const QString whole = text.isNull() ? QStringLiteral("") : text;
    return {whole.first(r.location), whole.sliced(r.location, r.length), whole.sliced(r.end())};
}

} // namespace tz
