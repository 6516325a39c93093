/*
 * Walks "Contents/Frameworks" collecting every entry named Headers, then removes each one, a real
 * folder with its contents and a file or link by itself. The whole list is built before anything
 * is removed, so no removal happens during a listing.
 */
#include <tzkit/Foundation_Additions/NSBundle/StripHeadersFromBundle.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tz {

namespace {

void collectHeaders(const QString& folder, QStringList* found)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A match is not searched further. Other real folders are descended into; linked folders
        // are not, so the walk cannot loop through links.
        if (entry.fileName() == u"Headers")
            found->append(entry.filePath());
        else if (entry.isDir() && !entry.isSymLink())
            collectHeaders(entry.filePath(), found);
    }
}

} // namespace

void StripHeadersFromBundle(const QString& bundlePath)
{
    if (bundlePath.isEmpty())
        return;
    QStringList headers;
    collectHeaders(bundlePath + QStringLiteral("/Contents/Frameworks"), &headers);
    for (const QString& path : std::as_const(headers)) {
        const QFileInfo item(path);
        // A link to a folder fails this test and is removed as a link, so its target is left in
        // place.
        if (item.isDir() && !item.isSymLink())
            (void)QDir(path).removeRecursively();
        else
            (void)QFile::remove(path);
    }
}

} // namespace tz
