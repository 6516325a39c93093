/// Literal replacement of every non-overlapping occurrence, found left to right. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// The receiver itself when target is empty or does not occur.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByReplacingSubstringWithString(const QString& text, const QString& target,
                                                           const QString& replacement);

} // namespace tz
