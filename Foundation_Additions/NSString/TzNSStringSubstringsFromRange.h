/// A text cut in three around a range. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/Range.h>

#include <QStringList>

namespace tz {

/// (before, inside, after) the range, which is clipped to the text.
[[nodiscard]] TZKIT_TEXT_EXPORT QStringList substringsFromRange(const QString& text, Range range);

} // namespace tz
