/// A user's login name by number, from the user database. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <QString>

namespace tz {

/// The account's login name; "UNKNOWN" when the database has no such user or cannot be read.
[[nodiscard]] TZKIT_FILES_EXPORT QString nameForUid(quint32 uid);

} // namespace tz
