/*
 * Builds on path::components: the first component, the rest rejoined through fromComponents, and
 * prefixing done by appendingComponent with the arguments swapped.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSPathUtilities.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>

namespace tz {

QString firstPathComponent(const QString& path)
{
    const QStringList components = path::components(path);
    return components.isEmpty() ? QStringLiteral("") : components.first();
}

QString stringByDeletingFirstPathComponent(const QString& path)
{
    const QStringList components = path::components(path);
    // «/» and «a» have one component and give the empty string; «/a/b» drops the "/" marker and
    // gives «a/b».
    return components.size() < 2 ? QStringLiteral("") : path::fromComponents(components.sliced(1));
}

QString stringByPrependingPathComponent(const QString& path, const QString& prefix)
{
    // Only a null prefix returns the path here; an empty but non-null prefix goes to
    // appendingComponent, which also returns the path when its first argument is empty.
    return prefix.isNull() ? path : path::appendingComponent(prefix, path);
}

} // namespace tz
