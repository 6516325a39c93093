/*
 * Walks up from a resolved path toward the root, looking for file packages. containingFilePackage
 * finds the nearest one. outermostContainingFilePackage repeats that search from each found
 * package's parent until nothing more turns up. pathContainsFilePackage only tests whether there
 * is a result.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringPathContainsFilePackage.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>
#include <tzkit/Foundation_Additions/NSWorkspace/Workspace.h>

namespace tz {

QString containingFilePackage(const QString& path)
{
    QString current = resolvedPath(path);
    // A path at which nothing exists resolves to null, so the loop is skipped.
    while (!current.isNull()) {
        if (workspace::isFilePackage(current))
            return current;
        // Ends the climb once the path is empty or a single character such as "/", where removing
        // a component cannot lead anywhere new.
        if (current.size() < 2)
            return {};
        current = path::deletingLastComponent(current);
    }
    return {};
}

QString outermostContainingFilePackage(const QString& path)
{
    QString outermost = containingFilePackage(path);
    for (QString found = outermost; !found.isNull();) {
        const QString parent = path::deletingLastComponent(found);
        // The root is its own parent: stop there rather than find it again.
        if (parent == found)
            break;
        // The search starts from the parent, because starting from the package itself would just
        // find the same package again.
        found = containingFilePackage(parent);
        if (!found.isNull())
            outermost = found;
    }
    return outermost;
}

bool pathContainsFilePackage(const QString& path)
{
    return !containingFilePackage(path).isNull();
}

} // namespace tz
