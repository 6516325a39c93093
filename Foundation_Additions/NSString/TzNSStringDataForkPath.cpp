/*
 * Removes the "._" prefix of the last component by position and leaves the folder part untouched;
 * a path with no slash is checked from index 0.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDataForkPath.h>

namespace tz {

QString dataForkPath(const QString& path)
{
    const qsizetype start = path.lastIndexOf(u'/') + 1;
    if (!QStringView(path).sliced(start).startsWith(u"._"))
        return path;
    return QString(path).remove(start, 2);
}

} // namespace tz
