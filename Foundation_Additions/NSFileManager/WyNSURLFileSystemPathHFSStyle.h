/// The colon-separated path style of the older Mac file system ("Volume:Folder:File") for file
/// URLs, mapped onto Linux mounts:
/// - the volume is the mount holding the path (the longest mount point that is a leading part
///   of it; of mounts on the same folder, the last one, which hides the others);
/// - its name is the label of the device it is mounted from, as /dev/disk/by-label lists it,
///   else the mount point's last component ("/" for the root file system);
/// - the components after the mount point follow, each after a ":"; the volume's own root is
///   "Name:", anything else has no trailing ":";
/// - inside every name the two separators trade places as on the Mac: ":" becomes "/" (and "/",
///   which only a label can hold, stays), so the ":" between names is never ambiguous.
/// The path is made absolute (against the current folder) and standardised; its existing folders
/// are resolved through symbolic links, its last component is taken as it is (a link names
/// itself) and what does not exist yet as written. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <tzkit/Carbon/MountInfo.h>

#include <QList>
#include <QString>
#include <QUrl>

namespace tz {

/// "/media/me/USB STICK/notes:old.txt" on a stick labelled "USB STICK" gives
/// "USB STICK:notes/old.txt". None (null) for a URL that is not a local file or a path on no mount.
[[nodiscard]] TZKIT_FILES_EXPORT QString fileSystemPathHFSStyle(const QUrl& url);

/// The same for a path against a given mount table and label folder (links named by label, with
/// udev's "\xNN" escapes, to the device nodes).
[[nodiscard]] TZKIT_FILES_EXPORT QString fileSystemPathHFSStyle(const QString& path, const QList<MountInfoEntry>& mounts,
                                             const QString& labelFolder);

} // namespace tz
