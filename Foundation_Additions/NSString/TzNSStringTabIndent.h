/// Indentation depth in tabs. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// The number of tabs in the leading run of control-and-white-space code units:
/// "\t\t x" -> 2, " \tx\ty" -> 1, "x" -> 0.
[[nodiscard]] TZKIT_TEXT_EXPORT qsizetype tabIndent(const QString& text);

} // namespace tz
