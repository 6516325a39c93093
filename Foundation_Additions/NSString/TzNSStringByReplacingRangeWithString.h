/// A copy with the characters of a range replaced. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/Range.h>

#include <QString>

namespace tz {

/// The range is clipped to the text; a range past the end appends.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByReplacingRangeWithString(const QString& text, Range range, const QString& replacement);

} // namespace tz
