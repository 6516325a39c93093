/*
 * Decides whether a directory is a file package, either from its extension or from a
 * Contents/Info.plist inside it.
 */
#include <tzkit/Foundation_Additions/NSWorkspace/Workspace.h>

#include <QFileInfo>

namespace tz::workspace {

const QStringList& filePackageExtensions()
{
    static const QStringList extensions{
        QStringLiteral("app"),       QStringLiteral("bundle"),      QStringLiteral("framework"),
        QStringLiteral("plugin"),    QStringLiteral("kext"),        QStringLiteral("pkg"),
        QStringLiteral("mpkg"),      QStringLiteral("rtfd"),        QStringLiteral("wdgt"),
        QStringLiteral("xcodeproj"), QStringLiteral("component"),   QStringLiteral("prefpane"),
        QStringLiteral("saver"),     QStringLiteral("qlgenerator"), QStringLiteral("mdimporter"),
        QStringLiteral("playground")};
    return extensions;
}

bool isFilePackage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // The last dot must come after the last slash and not directly after it. So "x.app" counts,
    // while "dir/.app" or a dot in a parent folder's name does not, and toLower makes the
    // comparison case-insensitive.
    if (dot > slash + 1 && filePackageExtensions().contains(path.mid(dot + 1).toLower()))
        return true;
    // This is the fallback when the extension does not match: a folder with any name still counts
    // if it holds this file.
    return QFileInfo(path + QStringLiteral("/Contents/Info.plist")).isFile();
}

} // namespace tz::workspace
