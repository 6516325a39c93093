/*
 * Judges an item's visibility by three marks, a leading dot, the Finder invisible bit in the
 * AppleDouble companion and listings in ".hidden" files, and removes them. The bit is read and
 * written as big-endian Finder flags through readFinderInfo and writeFinderInfo. Folder ".hidden"
 * files are read on every call; the root list is read once and kept. Both make-visible functions
 * clear the bit first, then rename only when the name itself hides the item, with a rename that
 * never replaces and carries the companion along.
 */
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerFileIsVisible.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Carbon/AppleDouble.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringContains.h>

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace tz {

namespace {

// The Finder flags are two big-endian bytes at this offset of the Finder information.
constexpr qsizetype finderFlagsOffset = 8; // in both the file and the folder form of the information

// A path the system calls can take whole: not empty, no NUL that would cut it short.
bool usable(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(u'\0'));
}

// Something (also a broken link) is at the path.
bool itemExists(const QString& path)
{
    struct stat info = {};
    return usable(path) && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The path split into its folder ("" for none, "/" kept), base name and extension. A leading "."
// starts no extension, and a trailing one ends none.
struct PathParts
{
    QString folder;
    QString name;
    QString base;
    QString extension;
};

// Examples: "/a/b.txt/" gives folder "/a", name "b.txt", base "b", extension "txt"; "/x" gives
// folder "/" (slash 0 widened to 1); "notes" gives a null folder; ".profile" and "a." keep the
// whole name as base.
PathParts split(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    PathParts parts;
    parts.folder = slash < 0 ? QString() : trimmed.first(qMax<qsizetype>(slash, 1));
    parts.name = trimmed.sliced(slash + 1);
    const qsizetype dot = parts.name.lastIndexOf(u'.');
    if (dot > 0 && dot < parts.name.size() - 1) {
        parts.base = parts.name.first(dot);
        parts.extension = parts.name.sliced(dot + 1);
    } else {
        parts.base = parts.name;
    }
    return parts;
}

QString joined(const PathParts& parts, const QString& base)
{
    // A null folder yields the bare name, and a folder of "/" gets no second slash.
    const QString name = parts.extension.isEmpty() ? base : base + u'.' + parts.extension;
    if (parts.folder.isNull())
        return name;
    return parts.folder.endsWith(u'/') ? parts.folder + name : parts.folder + u'/' + name;
}

QString folderHiddenFile(const PathParts& parts)
{
    // The ".hidden" file sits in the item's own folder; a path with no folder gives a bare
    // ".hidden".
    return joined(PathParts{parts.folder, {}, {}, {}}, QStringLiteral(".hidden"));
}

// The text of a file; null when it cannot be read.
QString textOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A read error gives null, just as a failed open does.
    return file.error() == QFileDevice::NoError ? QString::fromUtf8(bytes) : QString();
}

bool finderFlags(const QString& path, quint16* flags)
{
    QByteArray info;
    const AppleDoubleStatus status = readFinderInfo(path, &info);
    // A missing companion is no error; any other failing status, or nothing at the path, fails.
    if (!itemExists(path) || (status != AppleDoubleStatus::Ok && status != AppleDoubleStatus::Absent))
        return false;
    *flags = qFromBigEndian<quint16>(info.constData() + finderFlagsOffset);
    return true;
}

// Never replaces an item that has the new name; the companion follows.
bool renameItem(const QString& from, const QString& to)
{
    if (!usable(from) || !usable(to))
        return false;
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        != 0) {
        // EINVAL means the file system does not take RENAME_NOREPLACE; the fallback tests for an
        // item at the new name before a plain rename. Any other error fails.
        if (errno != EINVAL || itemExists(to)
            || ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            return false;
    }
    (void)moveAppleDoubleCompanion(from, to);
    return true;
}

} // namespace

QString defaultRootHiddenList()
{
    return QStringLiteral("automount\nbin\ncores\nDesktop DB\nDesktop DF\nDesktop Folder\ndev\netc\nlost+found\nmach\n"
                          "mach_kernel\nmach.sym\nopt\nprivate\nsbin\ntmp\nTrash\nusr\nvar\nVM Storage\nVolumes");
}

QString rootHiddenList()
{
    // A function-local static is initialised once, and the language makes concurrent first calls
    // wait for it.
    static const QString list = [] {
        const QString text = textOf(QStringLiteral("/.hidden"));
        return text.isNull() ? defaultRootHiddenList() : text;
    }();
    return list;
}

bool inDotHiddenFile(const QString& path)
{
    const PathParts parts = split(path);
    // The root list applies to every path, whatever folder holds the item.
    if (containsPrecisely(rootHiddenList(), parts.name))
        return true;
    const QString folderList = textOf(folderHiddenFile(parts));
    return !folderList.isNull() && containsPrecisely(folderList, parts.name);
}

bool fileInvisibleBitSet(const QString& path)
{
    quint16 flags = 0;
    return finderFlags(path, &flags) && (flags & invisibleFinderFlag) != 0;
}

bool setFileInvisibleBit(const QString& path, bool hidden)
{
    QByteArray info;
    const AppleDoubleStatus status = readFinderInfo(path, &info);
    if (!itemExists(path) || (status != AppleDoubleStatus::Ok && status != AppleDoubleStatus::Absent))
        return false;
    const quint16 flags = qFromBigEndian<quint16>(info.constData() + finderFlagsOffset);
    // Example: flags 0x0100 with hidden give 0x4100; clearing 0x4100 gives 0x0100.
    const quint16 changed = hidden ? quint16(flags | invisibleFinderFlag) : quint16(flags & ~invisibleFinderFlag);
    // Unchanged flags return true without a write, so clearing the bit of an item without a
    // companion creates none.
    if (changed == flags)
        return true;
    qToBigEndian(changed, info.data() + finderFlagsOffset);
    return writeFinderInfo(path, info);
}

bool visibleFileAtPath(const QString& path)
{
    if (!itemExists(path))
        return false;
    const PathParts parts = split(path);
    if (parts.name.startsWith(u'.') || parts.name.endsWith(u'~'))
        return false;
    const QString folderList = textOf(folderHiddenFile(parts));
    // Here the text is split into lines and the name must equal one, unlike the substring test of
    // inDotHiddenFile.
    if (!folderList.isNull() && folderList.split(u'\n').contains(parts.name))
        return false;
    return !fileInvisibleBitSet(path);
}

bool fileIsVisible(const QString& path)
{
    if (split(path).name.startsWith(u'.'))
        return false;
    return !fileInvisibleBitSet(path) && !inDotHiddenFile(path);
}

bool makeFileVisible(QString* path)
{
    if (!itemExists(*path))
        return false;
    if (visibleFileAtPath(*path))
        return true;
    const PathParts parts = split(*path);
    const bool dot = parts.name.startsWith(u'.');
    const bool bit = fileInvisibleBitSet(*path);
    const bool listed = inDotHiddenFile(*path);
    QString base = parts.base;
    // Example: ".notes.txt" with the bit set and listed becomes "in_dot_hiddenfile(inv
    // isible_bit(dot(.notes))).txt".
    if (dot)
        base = format("dot(%@)", base);
    if (bit)
        base = format("inv isible_bit(%@)", base);
    if (listed)
        base = format("in_dot_hiddenfile(%@)", base);
    // The bit is cleared before any rename, so a failed rename leaves the bit cleared but *path
    // unchanged.
    if (bit && !setFileInvisibleBit(*path, false))
        return false;
    // Neither the name nor a listing hides the item, so no rename; with the bit also clear,
    // something else failed visibleFileAtPath, such as a name ending in "~".
    if (!dot && !listed) {
        if (!bit)
            logMessage(QStringLiteral("Mysteriously invisible file at path: %@"), *path);
        return true;
    }
    const QString renamed = joined(parts, base);
    if (!renameItem(*path, renamed)) {
        TZ_LOG_LINE("+[NSFileManager(fileIsVisible) makeFileVisible:]", "Could not rename %@ to %@", *path, renamed);
        return false;
    }
    *path = renamed;
    return true;
}

bool makeFileVisibleLite(QString* path)
{
    if (!itemExists(*path))
        return false;
    if (visibleFileAtPath(*path))
        return true;
    const PathParts parts = split(*path);
    const bool dot = parts.name.startsWith(u'.');
    const bool bit = fileInvisibleBitSet(*path);
    // Example: ".notes.txt" has base ".notes", which becomes "(.)notes", rejoined as
    // "(.)notes.txt".
    const QString base = dot ? format("(.)%@", parts.base.sliced(1)) : parts.base;
    if (bit && !setFileInvisibleBit(*path, false))
        return false;
    // Without a leading dot nothing is renamed, and a listing in ".hidden" or a "~" ending is left
    // in place.
    if (!dot) {
        if (!bit)
            logMessage(QStringLiteral("System invisible file at path: %@"), *path);
        return true;
    }
    const QString renamed = joined(parts, base);
    if (!renameItem(*path, renamed)) {
        logMessage(QStringLiteral("Could not rename %@ to %@"), *path, renamed);
        return false;
    }
    *path = renamed;
    return true;
}

} // namespace tz
