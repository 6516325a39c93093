/*
 * Implements the shared path rules by plain string work; apart from the home-folder lookup for
 * "~", no call touches the file system. Most operations first strip trailing slashes (keeping a
 * lone "/"), so «/a/b/» and «/a/b» give the same last component, parent and extension.
 * extensionDot then finds the dot within that trimmed last component. standardized builds on
 * expandingTilde, and components and fromComponents round-trip through the leading "/" entry.
 */
#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <QDir>

namespace tz::path {

namespace {

// The index of the extension's dot in the last component, or -1.
qsizetype extensionDot(QStringView path)
{
    // Trims again so the dot search is right for any input, not only for the trimmed views its
    // callers pass.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // dot > slash + 1 rejects a dot that begins the component: «/a/.profile» has slash 2 and dot
    // 3, so -1. A dot in an earlier component, as in «a.b/c», lies before the slash and also gives
    // -1.
    return dot > slash + 1 ? dot : -1;
}

QStringView withoutTrailingSlashes(QStringView path)
{
    // The size > 1 bound keeps the root: «///» trims to «/», not to the empty view.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString expandingTilde(const QString& path)
{
    // Only "~" and "~/..." expand, so "~user" stays as it is; sliced(1) keeps the slash, so «~/x»
    // gives the home folder followed by «/x».
    if (path == u"~" || path.startsWith(u"~/"))
        return QDir::homePath() + path.sliced(1);
    return path;
}

QString standardized(const QString& path)
{
    const QString expanded = expandingTilde(path);
    const bool absolute = expanded.startsWith(u'/');
    QStringList kept;
    for (const QStringView part : QStringView(expanded).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        // ".." is resolved only in absolute paths, and one above the root is dropped: «/../a»
        // gives «/a». In a relative path it is kept, so «a/../b» stays «a/../b».
        if (absolute && part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part.toString());
    }
    const QString joined = kept.join(u'/');
    if (absolute)
        return u'/' + joined;
    // An absolute path with nothing left returns «/» from the branch above; a relative one such as
    // «./.» becomes "."; the empty input stays empty.
    return joined.isEmpty() && !expanded.isEmpty() ? QStringLiteral(".") : joined;
}

QStringList components(const QString& path)
{
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // The "/" marker stands for the leading slash that the split removed; fromComponents relies on
    // it to rebuild an absolute path.
    if (path.startsWith(u'/'))
        parts.prepend(QStringLiteral("/"));
    return parts;
}

QString fromComponents(const QStringList& components)
{
    if (components.isEmpty())
        return QStringLiteral("");
    if (components.first() == u"/")
        return u'/' + components.sliced(1).join(u'/');
    return components.join(u'/');
}

QString appendingComponent(const QString& path, const QString& component)
{
    if (path.isEmpty())
        return component;
    if (component.isEmpty())
        return path;
    // Exactly one slash at the joint: «a/» plus «/b» drops one, «a» plus «b» inserts one; doubled
    // slashes inside either part are left as they are.
    const bool slashBefore = path.endsWith(u'/');
    const bool slashAfter = component.startsWith(u'/');
    if (slashBefore && slashAfter)
        return path + component.sliced(1);
    if (slashBefore || slashAfter)
        return path + component;
    return path + u'/' + component;
}

QString lastComponent(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    // The root has no text after its slash, so it is its own last component.
    if (trimmed == u"/")
        return QStringLiteral("/");
    return trimmed.sliced(trimmed.lastIndexOf(u'/') + 1).toString();
}

QString deletingLastComponent(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // «a» (no slash) gives the empty string and the root stays «/»; a slash at index 0, as in
    // «/a», gives «/» rather than the empty string.
    if (slash < 0 || trimmed == u"/")
        return slash < 0 ? QStringLiteral("") : QStringLiteral("/");
    return slash == 0 ? QStringLiteral("/") : trimmed.first(slash).toString();
}

QString extension(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? QStringLiteral("") : trimmed.sliced(dot + 1).toString();
}

QString deletingExtension(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlashes(path);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? trimmed.toString() : trimmed.first(dot).toString();
}

QString appendingExtension(const QString& path, const QString& extension)
{
    return extension.isEmpty() ? path : path + u'.' + extension;
}

} // namespace tz::path
