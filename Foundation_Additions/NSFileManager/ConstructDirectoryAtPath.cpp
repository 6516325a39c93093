/*
 * Creates every missing folder of a path, one component at a time, from the root or the working
 * folder. Each prefix is resolved through links and aliases before it is tested, so later
 * components are added to the resolved path. When an item that is no folder holds a component's
 * name, the call either fails or moves the item aside to a dated name in the same folder. It then
 * logs a notice and writes it beside the item before making the folder.
 */
#include <tzkit/Foundation_Additions/NSFileManager/ConstructDirectoryAtPath.h>

#include <tzkit/Foundation/AtomicWrite.h>
#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>
#include <tzkit/Graphics/TzNSDateFilenameLegalDate.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace tz {

namespace {

// Uses lstat, so a broken link still counts as something in the way even though it leads nowhere.
bool somethingAt(const QString& path)
{
    struct stat info
    {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Never replaces an item of the new name.
bool moveAside(const QString& from, const QString& to)
{
    // renameat2 with RENAME_NOREPLACE fails rather than overwrite an item already at the target.
    // EINVAL means the file system does not know the flag.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: test first, then rename.
        if (errno != EINVAL || somethingAt(to) || ::rename(source.constData(), target.constData()) != 0)
            return false;
    }
    (void)moveAppleDoubleCompanion(from, to);
    return true;
}

// Example: "/a/b/c" becomes "/a/b/X <date-time> c", and the notice goes to "/a/b/c NOTICE
// <date-time> .txt", beside the name the new folder takes.
bool makeRoomFor(const QString& path)
{
    const QFileInfo item(path);
    const QString folder = item.path();
    const QString oldName = item.fileName();
    const QString movedPath =
        path::appendingComponent(folder, format("X %@ %@", filenameLegalDateTime(*Date::now()), oldName));
    if (!moveAside(path, movedPath))
        return false;
    const QString application = QFileInfo(bundle::mainBundlePath()).fileName();
    const QString notice = format("file \"%@\"\nrenamed by %@ to:\n\"%@\"\n to allow creation of folder\n\"%@\"", path,
                                  application, movedPath, path);
    TZ_LOG_LINE("ConstructDirectoryAtPath", "%@", notice);
    // The log holds the notice too, so a notice that cannot be written stops nothing.
    (void)writeAtomically(notice.toUtf8(), path + format(" NOTICE %@ .txt", filenameLegalDateTime(*Date::now())));
    return true;
}

} // namespace

bool ConstructDirectoryAtPath(const QString& path, bool moveConflictsAside)
{
    // A NUL would cut the encoded path short at the C calls, so such a path and an empty one are
    // refused.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    const QString expanded = path::expandingTilde(path);
    // Example: "~/x//y" becomes "/home/u/x//y". The split skips empty parts and gives "home", "u",
    // "x", "y", built up from "/". A relative path starts empty, so its first component is
    // relative to the working folder.
    QString current = expanded.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& component : expanded.split(u'/', Qt::SkipEmptyParts)) {
        current = stringByResolvingSymlinksAndAliasesInPath(path::appendingComponent(current, component));
        bool isDirectory = false;
        // An existing folder, or a link that ends at one, is kept and the walk goes on.
        if (fileExistsAtPathIsDirectory(current, &isDirectory) && isDirectory)
            continue;
        if (somethingAt(current)) {
            if (!moveConflictsAside) {
                TZ_LOG_LINE("ConstructDirectoryAtPath",
                            "Could not create directory at %@ because of name-conflict with file", current);
                return false;
            }
            // Moving the item aside frees the name for the mkdir below. If the move fails, the
            // call stops with false.
            if (!makeRoomFor(current))
                return false;
        }
        // The mode 0777 is reduced by the process umask. Any failure, including a name taken in
        // the meantime, ends the call with false.
        if (::mkdir(QFile::encodeName(current).constData(), 0777) != 0)
            return false;
    }
    return true;
}

} // namespace tz
