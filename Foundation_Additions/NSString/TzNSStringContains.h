/// Substring tests. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// True if needle occurs in text, case ignored, canonically equivalent forms equal ("e" + U+0301 is "é").
[[nodiscard]] TZKIT_TEXT_EXPORT bool contains(const QString& text, const QString& needle);
/// True if needle occurs in text, compared literally.
[[nodiscard]] TZKIT_TEXT_EXPORT bool containsPrecisely(const QString& text, const QString& needle);

} // namespace tz
