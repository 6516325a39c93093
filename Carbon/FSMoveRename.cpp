/*
 * Moves and renames items with renameat2(RENAME_NOREPLACE), so an existing name is never
 * overwritten. moveItemWithCompanion carries the AppleDouble companion along and puts the item
 * back if the companion cannot follow. GenerateUniqueHFSUniStr counts upward from a seed until a
 * name is absent from both folders. FSMoveRenameObjectUnicode checks the item, the destination
 * folder, the volume and the name, then does either one move or three moves through a free name,
 * undoing finished moves in reverse when a later one fails.
 */
#include <tzkit/Carbon/FSMoveRename.h>

#include <tzkit/Carbon/FSRefPrivate.h>
#include <tzkit/Carbon/AppleDouble.h>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>

namespace tz {

namespace {

// Fills `info` even when the item is no folder, so a caller can still use it.
OSErr folderInfo(const FSRef& ref, struct stat* info)
{
    if (const OSErr status = fsref::statOf(ref, info); status != fsNoError)
        return status;
    return S_ISDIR(info->st_mode) ? fsNoError : fsNotAFolder;
}

// -43 when nothing of that name is in the folder, 0 when something is, another status otherwise.
OSErr nameStatus(const FSRef& folder, const QString& name)
{
    struct stat info
    {};
    // lstat, so a link counts as taking its name even when its target is missing.
    if (::lstat(fsref::encoded(fsref::childPath(folder.path, name)).constData(), &info) == 0)
        return fsNoError;
    return statusOfErrno(errno);
}

bool isValidName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace

OSErr moveItemWithCompanion(const QString& from, const QString& to)
{
    // Moving onto itself succeeds without touching the disk.
    if (from == to)
        return fsNoError;
    if (::renameat2(AT_FDCWD, fsref::encoded(from).constData(), AT_FDCWD, fsref::encoded(to).constData(),
                    RENAME_NOREPLACE)
        != 0)
        return statusOfErrno(errno);
    if (moveAppleDoubleCompanion(from, to))
        return fsNoError;
    // The companion could not follow: put the item back where its companion is.
    (void)::renameat2(AT_FDCWD, fsref::encoded(to).constData(), AT_FDCWD, fsref::encoded(from).constData(),
                      RENAME_NOREPLACE);
    return fsIoError;
}

OSErr GenerateUniqueHFSUniStr(quint32* startSeed, const FSRef& dir1, const FSRef& dir2, QString* uniqueName)
{
    if (!startSeed || !uniqueName)
        return fsParameterError;
    struct stat info
    {};
    if (const OSErr status = folderInfo(dir1, &info); status != fsNoError)
        return status;
    if (const OSErr status = folderInfo(dir2, &info); status != fsNoError)
        return status;
    for (;;) {
        // Example: seed 0x1A gives "0000001A". The seed is raised before the check, so on return
        // it is one past the returned name.
        const QString name = QStringLiteral("%1").arg(*startSeed, 8, 16, QLatin1Char('0')).toUpper();
        ++*startSeed;
        OSErr status = nameStatus(dir1, name);
        if (status == fsNoSuchItem)
            status = nameStatus(dir2, name);
        if (status == fsNoSuchItem) {
            *uniqueName = name;
            return fsNoError;
        }
        // A taken name tries the next seed; any status other than taken or absent ends the search.
        if (status != fsNoError)
            return status;
    }
}

OSErr FSMoveRenameObjectUnicode(const FSRef& ref, const FSRef& destDirectory, const QString& name,
                                quint32 textEncodingHint, FSRef* newRef)
{
    Q_UNUSED(textEncodingHint);
    struct stat item
    {};
    if (const OSErr status = fsref::statOf(ref, &item); status != fsNoError)
        return status;
    struct stat destination
    {};
    if (const OSErr status = folderInfo(destDirectory, &destination); status != fsNoError)
        return status;
    // Compares the item's device with the destination's, since a rename cannot cross file systems.
    if (item.st_dev != destination.st_dev)
        return fsDifferentVolumes;
    // A null name means keep the old one; an empty but non-null name is rejected.
    if (!name.isNull() && !isValidName(name))
        return fsBadName;
    // The root has no parent to move from.
    if (ref.path == u"/")
        return fsParameterError;

    const QString parent = fsref::parentPath(ref.path);
    const QString oldName = fsref::lastComponent(ref.path);
    const bool sameParent = parent == destDirectory.path;
    const auto finish = [&](const QString& path) { return newRef ? FSPathMakeRef(path, newRef) : fsNoError; };

    // One move is enough when the name stays or the folder stays.
    if (name.isNull() || sameParent) {
        // A plain move keeping the name, or a rename within the folder.
        const QString target = fsref::childPath(destDirectory.path, name.isNull() ? oldName : name);
        if (const OSErr status = moveItemWithCompanion(ref.path, target); status != fsNoError)
            return status;
        return finish(target);
    }

    // Into another folder under a new name: through a name free in both folders.
    FSRef parentRef;
    if (const OSErr status = FSPathMakeRef(parent, &parentRef); status != fsNoError)
        return status;
    quint32 seed = uniqueNameSeed;
    QString temporary;
    if (const OSErr status = GenerateUniqueHFSUniStr(&seed, parentRef, destDirectory, &temporary); status != fsNoError)
        return status;
    const QString renamed = fsref::childPath(parent, temporary);
    if (const OSErr status = moveItemWithCompanion(ref.path, renamed); status != fsNoError)
        return status;
    const QString moved = fsref::childPath(destDirectory.path, temporary);
    OSErr status = moveItemWithCompanion(renamed, moved);
    if (status == fsNoError) {
        const QString target = fsref::childPath(destDirectory.path, name);
        status = moveItemWithCompanion(moved, target);
        if (status == fsNoError)
            return finish(target);
        (void)moveItemWithCompanion(moved, renamed);
    }
    (void)moveItemWithCompanion(renamed, ref.path);
    return status;
}

} // namespace tz
