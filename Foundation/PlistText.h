/// Helpers for the property-list text form that collections print as their description. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <QString>

namespace tz::plistText {

/// The text as a property-list string: bare when it is a plain word, otherwise in double
/// quotes with backslash escapes.
[[nodiscard]] TZKIT_CORE_EXPORT QString quoted(const QString& text);
/// Four blanks per nesting level.
[[nodiscard]] TZKIT_CORE_EXPORT QString indent(int level);

} // namespace tz::plistText
