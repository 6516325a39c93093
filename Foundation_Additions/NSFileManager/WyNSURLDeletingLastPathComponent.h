/// The URL of the folder holding what a URL names, by its path alone. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <QUrl>

namespace tz {

/// The URL with the last component of its path removed, as a folder URL (its path ends with "/"),
/// without query or fragment: "file:///a/b/c" and "file:///a/b/c/" give "file:///a/b/". The root
/// stays the root ("file:///" gives "file:///"; an authority with an empty path gets "/"); a
/// relative path of one component gives "./". Textual: ".." is a name like any other and nothing
/// is looked up. An empty or invalid URL gives an empty URL.
[[nodiscard]] TZKIT_FILES_EXPORT QUrl URLByDeletingLastPathComponent(const QUrl& url);

} // namespace tz
