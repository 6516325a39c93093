/// Deleting the members, or the non-members, of a character set. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/CharacterSet.h>

#include <QString>

namespace tz {

[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByDeletingCharactersInSet(const QString& text, const CharacterSet& set);
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringByDeletingCharactersNotInSet(const QString& text, const CharacterSet& set);

} // namespace tz
