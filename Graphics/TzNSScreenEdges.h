/// The usable edges of a screen, 4 points inside its available area, in the y-up points of the
/// window system: origin at the bottom left of the primary screen, y growing upwards. \file
#pragma once

#include <tzkit/tzkit_graphics_export.h>

#include <QPointF>
#include <QRectF>
#include <QScreen>

namespace tz {

inline constexpr float screenMargin = 4.0f;

/// A point of Qt's global coordinates (y down, from the top left of the virtual desktop) in y-up
/// points, and back. Without a primary screen the two differ only in the sign of y.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT QPointF yUpPoint(const QPointF& global);
[[nodiscard]] TZKIT_GRAPHICS_EXPORT QPointF globalPoint(const QPointF& yUp);

/// The screen's available geometry in y-up points.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT QRectF visibleFrame(const QScreen& screen);

/// y + height - 4, x + 4, y + 4 and x + width - 4 of the visible frame.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT float _screenTop(const QScreen& screen);
[[nodiscard]] TZKIT_GRAPHICS_EXPORT float _screenLeft(const QScreen& screen);
[[nodiscard]] TZKIT_GRAPHICS_EXPORT float _screenBottom(const QScreen& screen);
[[nodiscard]] TZKIT_GRAPHICS_EXPORT float _screenRight(const QScreen& screen);

} // namespace tz
