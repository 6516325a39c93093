/// The text inside a range without the members of a set. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/CharacterSet.h>
#include <tzkit/Foundation/Range.h>

#include <QString>

namespace tz {

/// Only the text of range (clipped to the text) takes part; members of set are left out.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringWithoutCharactersFromSetRange(const QString& text, const CharacterSet& set, Range range);

} // namespace tz
