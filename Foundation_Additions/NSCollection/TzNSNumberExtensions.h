/// The larger and the smaller of two numbers; ties and incomparable arguments give the receiver. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/ComparisonResult.h>
#include <tzkit/Foundation/Number.h>

namespace tz {

using NumberPtr = std::shared_ptr<const Number>;

/// Numeric order across stored types (booleans as 0 and 1); NaN compares Same with everything.
[[nodiscard]] TZKIT_TEXT_EXPORT ComparisonResult compareNumbers(const Number& a, const Number& b);
/// other only when the receiver compares smaller, otherwise the receiver.
[[nodiscard]] TZKIT_TEXT_EXPORT NumberPtr max(const NumberPtr& number, const NumberPtr& other);
/// other only when the receiver compares greater, otherwise the receiver.
[[nodiscard]] TZKIT_TEXT_EXPORT NumberPtr min(const NumberPtr& number, const NumberPtr& other);

} // namespace tz
