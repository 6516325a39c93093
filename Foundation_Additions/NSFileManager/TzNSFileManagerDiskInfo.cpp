/*
 * Finds the mounted volume that holds a path. statfs first checks that the path's volume can be
 * queried; statx then gives the path's mount ID, and the line of the mount table with that ID
 * supplies the device, mount point and file-system names. Out-strings are set only on a match.
 */
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerDiskInfo.h>

#include <tzkit/Carbon/MountInfo.h>
#include <tzkit/Foundation_Additions/NSString/PathRules.h>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace tz {

bool deviceMountPointFileSystemForFilePath(QString* device, QString* mountPoint, QString* fileSystem,
                                           const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path::standardized(path));
    struct statfs volume
    {};
    // An empty encoded path, or one statfs cannot reach, fails before any out-string is touched.
    if (encoded.isEmpty() || ::statfs(encoded.constData(), &volume) != 0)
        return false;
    // statfs names only the file system's kind; the mount ID leads to the mount table's line.
    struct statx item
    {};
    // The mask is checked because a kernel may return success without filling the mount ID.
    if (::statx(AT_FDCWD, encoded.constData(), 0, STATX_MNT_ID, &item) != 0 || (item.stx_mask & STATX_MNT_ID) == 0)
        return false;
    for (const MountInfoEntry& entry : readMountInfo()) {
        if (quint64(entry.mountId) != item.stx_mnt_id)
            continue;
        if (mountPoint)
            *mountPoint = entry.mountPoint;
        if (device)
            *device = entry.source;
        if (fileSystem)
            *fileSystem = entry.fileSystemType;
        return true;
    }
    // No mount-table line matched the ID, so the out-strings stay as they were.
    return false;
}

} // namespace tz
