/// Words of a text (maximal runs outside the control-and-white-space class) joined by single spaces. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// "  a\t\nb  " -> "a b"; a text of controls and white space only -> "".
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringWithControlsStripped(const QString& text);

} // namespace tz
