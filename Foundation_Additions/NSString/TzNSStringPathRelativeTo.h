/// Paths relative to a base: by text (the plain function, which logs a path outside the base) and
/// by components (never an error). \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

/// The text of path after base, one leading "/" dropped: «/a/b/c» relative to «/a» gives «b/c»; a
/// path equal to base comes back unchanged. Base must end where a component of path ends: «/a»
/// contains «/a» and «/a/b», never «/ab». A path outside base gives none (null) and the log entry
/// "pathRelativeTo Error: <path> does not contain <base>".
[[nodiscard]] TZKIT_TEXT_EXPORT QString pathRelativeTo(const QString& path, const QString& base);

namespace tz {

/// Both standardised; the receiver's components after those of base, joined (the empty string for
/// a receiver equal to base). The standardised receiver when base is relative or its components
/// do not begin the receiver's («/abc» is not inside «/a»).
[[nodiscard]] TZKIT_TEXT_EXPORT QString pathRelativeTo(const QString& path, const QString& base);

} // namespace tz
