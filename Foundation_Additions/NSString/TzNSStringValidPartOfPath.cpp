/*
 * Finds the longest existing prefix of a path. It rebuilds the path one component at a time,
 * optionally after resolving links, and tests each step with fileExistsAtPath.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringValidPartOfPath.h>

#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>

namespace tz {

QString validPartOfPathResolvingLinks(const QString& path, bool resolvingLinks)
{
    const QString start = resolvingLinks ? stringByResolvingSymlinksAndAliasesInPath(path) : path;
    QString valid = QStringLiteral("");
    QString candidate = valid;
    for (const QString& component : path::components(start)) {
        candidate = path::appendingComponent(candidate, component);
        // The walk stops at the first missing step, since nothing below a missing folder can
        // exist.
        if (!fileExistsAtPath(candidate))
            break;
        valid = candidate;
    }
    return valid;
}

} // namespace tz
