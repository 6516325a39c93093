// Where a block device's file system is mounted, from the process's mount table (read with
// Carbon/MountInfo, the one reader of /proc/self/mountinfo).
#pragma once

#include <tzkit/Carbon/MountInfo.h>

#include <sys/types.h>

namespace DiscRecording {

// Where the first of the mounts that is of the device is mounted; null when none is.
[[nodiscard]] QString mountPointIn(const QList<tz::MountInfoEntry>& mounts, dev_t device);
// The same in the current mount table; null also when it cannot be read.
[[nodiscard]] QString deviceMountPoint(dev_t device);

} // namespace DiscRecording
