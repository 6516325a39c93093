/*
 * Gives two ways to express a path relative to a base. The global function compares raw text and
 * logs a mismatch. tz::pathRelativeTo standardises both paths and compares whole components,
 * falling back to the standardised path instead of failing.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringPathRelativeTo.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <algorithm>

namespace {

// base begins path as text and ends where one of path's components ends.
bool endsAtComponentBoundary(const QString& path, const QString& base)
{
    // With base «/a/», the trailing "/" lets «/a/b» qualify. With base «/a», the next character of
    // «/ab» is "b", so that path fails.
    return path.startsWith(base)
        && (base.isEmpty() || base.endsWith(u'/') || path.size() == base.size() || path.at(base.size()) == u'/');
}

} // namespace

QString pathRelativeTo(const QString& path, const QString& base)
{
    if (!endsAtComponentBoundary(path, base)) {
        tz::logMessage(QStringLiteral("pathRelativeTo Error: %@ does not contain %@"), path, base);
        return {};
    }
    if (path.size() == base.size())
        return path;
    const QStringView rest = QStringView(path).sliced(base.size());
    // Base «/a/» leaves «b», which has no slash. Base «/a» leaves «/b», whose leading slash is
    // dropped.
    return (rest.startsWith(u'/') ? rest.sliced(1) : rest).toString();
}

namespace tz {

QString pathRelativeTo(const QString& path, const QString& base)
{
    const QString standardPath = path::standardized(path);
    const QString standardBase = path::standardized(base);
    // Only an absolute base is matched by components; for a relative base the path comes back
    // whole.
    if (!standardBase.startsWith(u'/'))
        return standardPath;
    const QStringList components = path::components(standardPath);
    const QStringList baseComponents = path::components(standardBase);
    // std::equal reads as many components of path as base has, so the size check must come first
    // to keep it inside components.
    if (baseComponents.size() > components.size()
        || !std::equal(baseComponents.cbegin(), baseComponents.cend(), components.cbegin()))
        return standardPath;
    return path::fromComponents(components.sliced(baseComponents.size()));
}

} // namespace tz
