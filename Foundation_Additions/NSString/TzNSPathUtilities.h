/// Small operations on the components of a path. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// "/" for an absolute path, the first name of a relative one, the empty string for none.
[[nodiscard]] TZKIT_TEXT_EXPORT QString firstPathComponent(const QString& path);
/// All components but the first, joined: «/a/b» gives «a/b»; the empty string for fewer than two.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByDeletingFirstPathComponent(const QString& path);
/// The prefix with the path appended as a component; the path itself when the prefix is none.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByPrependingPathComponent(const QString& path, const QString& prefix);

} // namespace tz
