// Unmount, then eject, through UDisks2 (org.freedesktop.UDisks2 on the system bus), as the
// desktop's own disk tools do: polkit decides, so the active session's user needs neither a
// password nor the cdrom group. The calls block: for the drive thread only.
#pragma once

#include <QString>

namespace DiscRecording {

struct UDisksAnswer
{
    enum class Outcome {
        Unavailable, // no system bus, no UDisks2, or it does not know the node: use the ioctls
        Ejected,
        Refused, // an unmount or the eject failed; reason says why
    };
    Outcome outcome = Outcome::Unavailable;
    QString reason; // Refused: UDisks' own message ("Error unmounting /dev/sr0: target is busy")
};

// Unmounts every mounted file system on the drive whose block device is node (the disc itself
// and any partition on it), then ejects the drive. Stops at the first refusal.
[[nodiscard]] UDisksAnswer ejectThroughUDisks(const QString& node);

} // namespace DiscRecording
