#include <tzkit/Foundation_Additions/NSString/TzNSStringUniquedPath.h>

#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <QFileInfo>

namespace tz {

namespace {

// Something is there, a link to nothing too: writing to a free name must not go through a link.
bool taken(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

QString uniquedPath(const QString& path)
{
    QString current = path;
    while (taken(current)) {
        const QString folder = path::deletingLastComponent(current);
        const QString name = path::lastComponent(current);
        const QString extension = path::extension(name);
        const QString base = path::deletingExtension(name);
        const qsizetype copy = base.lastIndexOf(QLatin1String(" copy"), -1, Qt::CaseInsensitive);
        if (copy >= 0) {
            current = path::appendingComponent(folder, path::appendingExtension(base.first(copy), extension));
            continue;
        }
        // From here the names alternate: "base copy N", whose last " copy" is the one added, cut
        // back to "base", which is tested again before the next number.
        const QString original = path::appendingComponent(folder, path::appendingExtension(base, extension));
        const QString numberedBase = base + QStringLiteral(" copy ");
        for (int counter = 1;; ++counter) {
            const QString numbered = path::appendingComponent(
                folder, path::appendingExtension(numberedBase + QString::number(counter), extension));
            if (!taken(numbered))
                return numbered;
            if (!taken(original))
                return original;
        }
    }
    return current;
}

} // namespace tz
