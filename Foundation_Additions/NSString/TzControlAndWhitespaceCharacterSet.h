/// The control-and-white-space class (white space together with controls), kept in one
/// process-wide slot. It holds U+0009 to U+000D but not U+2028 or U+2029. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/CharacterSet.h>

#include <optional>

namespace tz {

/// The set in the shared slot; when the slot is empty the union is built and stored there first.
/// Safe for concurrent first use.
[[nodiscard]] TZKIT_TEXT_EXPORT CharacterSet controlAndWhitespaceCharacterSet();
/// The set in the shared slot, or nullopt while it is empty.
[[nodiscard]] TZKIT_TEXT_EXPORT std::optional<CharacterSet> sharedCandWCharacterSet();
/// Replaces the set in the shared slot (nullopt empties it).
TZKIT_TEXT_EXPORT void setSharedCandWCharacterSet(const std::optional<CharacterSet>& set);

} // namespace tz
