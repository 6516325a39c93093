/// The file packages (folders a file manager shows as one item) that hold a path. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <QString>

namespace tz {

/// The resolved path itself or its nearest ancestor that is a file package; none (null) when
/// there is none or nothing exists at the path.
[[nodiscard]] TZKIT_FILES_EXPORT QString containingFilePackage(const QString& path);
/// The outermost package holding the path: containingFilePackage again from each package's parent.
[[nodiscard]] TZKIT_FILES_EXPORT QString outermostContainingFilePackage(const QString& path);
[[nodiscard]] TZKIT_FILES_EXPORT bool pathContainsFilePackage(const QString& path);

} // namespace tz
