/*
 * Counts tabs only within the leading run of control and white-space units; a text made only of
 * such units is counted throughout.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringTabIndent.h>

#include <tzkit/Foundation_Additions/NSString/TzControlAndWhitespaceCharacterSet.h>

namespace tz {

qsizetype tabIndent(const QString& text)
{
    const qsizetype end = controlAndWhitespaceCharacterSet().indexOfNonMember(text);
    return QStringView(text).first(end < 0 ? text.size() : end).count(u'\t');
}

} // namespace tz
