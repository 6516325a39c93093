/*
 * Matches a device number against mount entries by major and minor number and returns the first
 * matching entry's mount point.
 */
#include "app/DiscRecording/MountTable.h"

#include <sys/sysmacros.h>

namespace DiscRecording {

QString mountPointIn(const QList<tz::MountInfoEntry>& mounts, dev_t device)
{
    for (const tz::MountInfoEntry& entry : mounts) {
        if (entry.major == major(device) && entry.minor == minor(device))
            return entry.mountPoint;
    }
    return QString();
}

QString deviceMountPoint(dev_t device)
{
    return mountPointIn(tz::readMountInfo(), device);
}

} // namespace DiscRecording
