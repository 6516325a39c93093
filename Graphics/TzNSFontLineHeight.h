/// The height of a line set in a font. \file
#pragma once

#include <tzkit/tzkit_graphics_export.h>

#include <QFont>

namespace tz {

/// The height QFontMetricsF measures for the empty string in the font (one line: ascent plus
/// descent), plus 2.0 points.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT qreal lineHeight(const QFont& font);

} // namespace tz
