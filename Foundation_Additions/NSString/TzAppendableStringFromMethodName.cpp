/*
 * Upper-cases a method name's first UTF-16 unit; empty text, or a first unit that upper-casing
 * leaves unchanged, returns the input as is.
 */
#include <tzkit/Foundation_Additions/NSString/TzAppendableStringFromMethodName.h>

namespace tz {

QString appendableStringFromMethodName(const QString& text)
{
    if (text.isEmpty() || text.front().toUpper() == text.front())
        return text;
    QString result = text;
    result[0] = result.front().toUpper();
    return result;
}

} // namespace tz
