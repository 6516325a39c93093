/// New random UUIDs as text. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// 36 characters: upper-case hexadecimal in groups of 8, 4, 4, 4 and 12 joined by "-".
[[nodiscard]] TZKIT_TEXT_EXPORT QString UUIDString();

} // namespace tz
