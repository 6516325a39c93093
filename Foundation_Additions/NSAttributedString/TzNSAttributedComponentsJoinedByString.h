/// Joining a list of styled strings. \file
#pragma once

#include <tzkit/tzkit_graphics_export.h>

#include <tzkit/Foundation_Additions/NSAttributedString/AttributedString.h>

namespace tz {

/// The components with the separator between each one and the next (none after the last);
/// the empty list gives the empty text. A plain separator carries no attributes. Linear.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT AttributedString attributedComponentsJoinedByString(const QList<AttributedString>& components,
                                                                  const AttributedString& separator);
[[nodiscard]] TZKIT_GRAPHICS_EXPORT AttributedString attributedComponentsJoinedByString(const QList<AttributedString>& components,
                                                                  const QString& separator);

} // namespace tz
