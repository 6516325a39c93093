/// Any widget rendered into TIFF image data, at its own size. \file
#pragma once

#include <tzkit/tzkit_widgets_export.h>

#include <QByteArray>

class QWidget;

namespace tz {

/// The widget drawn off-screen at (0, 0) into an image of its size (its size hint while it has
/// never been shown), as TIFF bytes; null when the widget has no area.
[[nodiscard]] TZKIT_WIDGETS_EXPORT QByteArray TIFFData(QWidget& widget);

} // namespace tz
