/*
 * Maps volumes onto Linux mounts. readMountInfo supplies the entries and reachableMounts keeps
 * those whose mount point, queried with statx, still reports the entry's own mount ID.
 * FSGetVRefNum reads an item's mount ID directly, FSGetVInfo searches the reachable mounts for an
 * ID, and FSGetMountedVolumes walks them by one-based index until -35.
 */
#include <tzkit/Carbon/FSVolumes.h>

#include <tzkit/Carbon/FSRefPrivate.h>
#include <tzkit/Carbon/MountInfo.h>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace tz {

namespace {

std::optional<FSVolumeRefNum> mountIdOf(const QString& path)
{
    struct statx info
    {};
    // AT_SYMLINK_NOFOLLOW gives a link the mount it lives on; the mask check rejects a reply where
    // the kernel did not fill the mount ID.
    if (::statx(AT_FDCWD, fsref::encoded(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) != 0
        || (info.stx_mask & STATX_MNT_ID) == 0)
        return std::nullopt;
    return FSVolumeRefNum(info.stx_mnt_id);
}

// The mounts whose mount point leads to them (a later mount on the same folder hides earlier ones).
QList<MountInfoEntry> reachableMounts()
{
    QList<MountInfoEntry> reachable;
    for (const MountInfoEntry& entry : readMountInfo()) {
        const std::optional<FSVolumeRefNum> id = mountIdOf(entry.mountPoint);
        // Two mounts on /mnt with IDs 30 then 40: statx of /mnt reports 40, so only the second is
        // kept.
        if (id && *id == entry.mountId)
            reachable.append(entry);
    }
    return reachable;
}

// The root of the index-th reachable volume (from 1); -35 past the last one.
OSErr volumeAtIndex(const QList<MountInfoEntry>& mounts, qsizetype index, FSRef* root)
{
    if (index < 1 || index > mounts.size())
        return fsNoSuchVolume;
    return FSPathMakeRef(mounts.at(index - 1).mountPoint, root);
}

} // namespace

OSErr FSGetVRefNum(const FSRef& ref, FSVolumeRefNum* vRefNum)
{
    if (!vRefNum)
        return fsParameterError;
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(ref, &info); status != fsNoError)
        return status;
    const std::optional<FSVolumeRefNum> id = mountIdOf(ref.path);
    // errno still holds statx's failure here.
    if (!id)
        return statusOfErrno(errno);
    *vRefNum = *id;
    return fsNoError;
}

OSErr FSGetVInfo(FSVolumeRefNum volume, QString* volumeName, quint64* freeBytes, quint64* totalBytes)
{
    for (const MountInfoEntry& entry : reachableMounts()) {
        if (entry.mountId != volume)
            continue;
        if (freeBytes || totalBytes) {
            struct statvfs sizes
            {};
            if (::statvfs(fsref::encoded(entry.mountPoint).constData(), &sizes) != 0)
                return statusOfErrno(errno);
            // f_bavail counts blocks open to unprivileged processes; 1000 of them at an f_frsize
            // of 4096 give 4096000 bytes.
            if (freeBytes)
                *freeBytes = quint64(sizes.f_bavail) * sizes.f_frsize;
            if (totalBytes)
                *totalBytes = quint64(sizes.f_blocks) * sizes.f_frsize;
        }
        if (volumeName)
            *volumeName = fsref::lastComponent(entry.mountPoint);
        return fsNoError;
    }
    return fsNoSuchVolume;
}

OSErr FSGetMountedVolumes(QList<FSRef>* volumeRefs, qsizetype* count)
{
    if (!volumeRefs || !count)
        return fsParameterError;
    volumeRefs->clear();
    *count = 0;
    const QList<MountInfoEntry> mounts = reachableMounts();
    QList<FSRef> found;
    for (qsizetype index = 1;; ++index) {
        FSRef root;
        const OSErr status = volumeAtIndex(mounts, index, &root);
        // -35 past the last index is the loop's normal end; any other failure returns with the
        // cleared list and count 0, since the results are assigned only after the loop.
        if (status == fsNoSuchVolume)
            break;
        if (status != fsNoError)
            return status;
        found.append(root);
    }
    *count = found.size();
    *volumeRefs = std::move(found);
    return fsNoError;
}

} // namespace tz
