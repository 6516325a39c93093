/// Trimming at either end by character class, and membership tests over a whole text.
/// Each trim returns the receiver itself when nothing is trimmed, the empty string when
/// everything is. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/CharacterSet.h>

#include <QString>

namespace tz {

/// From the first code unit outside the set to the end.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingLeadMembersOfCharacterSet(const QString& text, const CharacterSet& set);
/// From the start up to and including the last code unit outside the set.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingTailMembersOfCharacterSet(const QString& text, const CharacterSet& set);
/// Both ends.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingMembersOfCharacterSet(const QString& text, const CharacterSet& set);

/// The same three with white space and line ends.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingLeadWhiteSpaces(const QString& text);
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingTailWhiteSpaces(const QString& text);
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByTrimmingWhiteSpaces(const QString& text);

/// True when no code unit lies outside the set (so true for the empty string).
[[nodiscard]] TZKIT_TEXT_EXPORT bool containsOnlyCharactersFromSet(const QString& text, const CharacterSet& set);
/// The number of code units that are members of the set.
[[nodiscard]] TZKIT_TEXT_EXPORT qsizetype countOfCharactersFromSet(const QString& text, const CharacterSet& set);

} // namespace tz
