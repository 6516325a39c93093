/// The data file an AppleDouble companion ("._name") belongs to. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// «/x/._foo» gives «/x/foo»; a path whose last component does not begin with "._" is returned as it is.
[[nodiscard]] TZKIT_TEXT_EXPORT QString dataForkPath(const QString& path);

} // namespace tz
