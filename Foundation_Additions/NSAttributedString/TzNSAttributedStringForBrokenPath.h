/// A path as styled text showing how much of it exists: the existing leading part black,
/// the missing rest dark red. \file
#pragma once

#include <tzkit/tzkit_graphics_export.h>

#include <tzkit/Foundation_Additions/NSAttributedString/AttributedString.h>

namespace tz {

/// Links are not followed: «/tmp/none/file» with «/tmp» present gives «/tmp» black and
/// «/none/file» dark red (red 0.5); a path whose first component is missing is all dark red.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT AttributedString attributedStringForBrokenPath(const QString& path);

} // namespace tz
