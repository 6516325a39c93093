/// Decimal text of an integer. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <QString>

namespace tz {

/// The integer formatted with "%d": "-42" for -42.
[[nodiscard]] TZKIT_SYSTEM_EXPORT QString IntString(int value);

} // namespace tz
