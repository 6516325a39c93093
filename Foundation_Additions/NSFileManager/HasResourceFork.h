/// Whether a file carries a resource fork. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <QString>

namespace tz {

/// A fork can be opened for reading (WyResourceFork) and holds something: a file without an
/// AppleDouble companion, or whose companion has no fork entry, has none. False for folders.
[[nodiscard]] TZKIT_FILES_EXPORT bool HasResourceFork(const QString& path);

} // namespace tz
