/*
 * Replaces line feeds and tabs with visible arrow characters, and gives a second name to literal
 * substring replacement.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringVisibleControls.h>

#include <tzkit/Foundation_Additions/NSString/TzNSStringByReplacingSubstringWithString.h>

namespace tz {

QString stringWithVisibleControls(const QString& text)
{
    // Returning the argument as it is skips building a copy when there is nothing to replace.
    if (!text.contains(u'\n') && !text.contains(u'\t'))
        return text;
    QString result = text;
    result.replace(u'\n', QChar(returnChar));
    result.replace(u'\t', QChar(tabChar));
    return result;
}

QString replaceSubStringWithString(const QString& text, const QString& target, const QString& replacement)
{
    return stringByReplacingSubstringWithString(text, target, replacement);
}

} // namespace tz
