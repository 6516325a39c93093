/// Value-style set operations: each returns a new immutable set, or the receiver itself (the
/// same pointer) when nothing changes. Linear: membership goes through the elements' hashes.
/// A nil receiver gives nil; a nil argument changes nothing. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/Set.h>

namespace tz {

using SetPtr = std::shared_ptr<const Set>;

/// The receiver's elements that are also in the other, in the receiver's order.
[[nodiscard]] TZKIT_TEXT_EXPORT SetPtr setByIntersectionWithSet(const SetPtr& set, const SetPtr& other);
/// The receiver's elements that are not in the other.
[[nodiscard]] TZKIT_TEXT_EXPORT SetPtr setBySubtractingSet(const SetPtr& set, const SetPtr& other);
/// The receiver's elements, then the other's that it lacks.
[[nodiscard]] TZKIT_TEXT_EXPORT SetPtr setByUnionWithSet(const SetPtr& set, const SetPtr& other);
[[nodiscard]] TZKIT_TEXT_EXPORT SetPtr setByAddingObject(const SetPtr& set, const Id& object);
[[nodiscard]] TZKIT_TEXT_EXPORT SetPtr setByRemovingObject(const SetPtr& set, const Id& object);

} // namespace tz
