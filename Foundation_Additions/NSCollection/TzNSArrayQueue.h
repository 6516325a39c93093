/// Queue and stack operations on a mutable array, changing it in place. A nil receiver does
/// nothing and answers nil (false for isEmpty's opposite: a nil receiver is empty). \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/MutableArray.h>

namespace tz {

/// Appends the object at the end.
TZKIT_TEXT_EXPORT void FIFOEnqueue(const MutableArrayPtr& queue, const Id& object);
/// Inserts the object at the front.
TZKIT_TEXT_EXPORT void LIFOEnqueue(const MutableArrayPtr& queue, const Id& object);
/// Removes and answers the front element. An empty queue is outside the contract: it answers
/// nil and writes " -- index 0 (0x0) out of bounds 0".
TZKIT_TEXT_EXPORT Id dequeue(const MutableArrayPtr& queue);

/// Appends the object at the end.
TZKIT_TEXT_EXPORT void push(const MutableArrayPtr& stack, const Id& object);
/// The last element; nil when empty.
[[nodiscard]] TZKIT_TEXT_EXPORT Id top(const MutableArrayPtr& stack);
/// top, removed when there was one; nil and no change when empty.
TZKIT_TEXT_EXPORT Id pop(const MutableArrayPtr& stack);
[[nodiscard]] TZKIT_TEXT_EXPORT bool isEmpty(const MutableArrayPtr& stack);

} // namespace tz
