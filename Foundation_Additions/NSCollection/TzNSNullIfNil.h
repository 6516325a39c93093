/// The null placeholder for missing values inside collections, and its ordering. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/ComparisonResult.h>
#include <tzkit/Foundation/Null.h>

namespace tz {

/// The object, or the null placeholder for nil.
[[nodiscard]] TZKIT_TEXT_EXPORT Id ifNil(const Id& object);
/// nil for the null placeholder, otherwise the object.
[[nodiscard]] TZKIT_TEXT_EXPORT Id ifNull(const Id& object);
/// The placeholder's compare:: Same against itself, Ascending against anything else, so it
/// sorts before every other value.
[[nodiscard]] TZKIT_TEXT_EXPORT ComparisonResult nullCompare(const Id& other);

} // namespace tz
