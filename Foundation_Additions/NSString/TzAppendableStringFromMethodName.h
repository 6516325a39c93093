/// A method name ready to follow a prefix: "copy:" -> "Copy:". \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// The first code unit in upper case, the rest unchanged.
[[nodiscard]] TZKIT_TEXT_EXPORT QString appendableStringFromMethodName(const QString& text);

} // namespace tz
