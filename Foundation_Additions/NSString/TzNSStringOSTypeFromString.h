/// Four-character type codes: four Mac OS Roman bytes, the first character in the most
/// significant byte ("TEXT" <-> 0x54455854). \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QString>

namespace tz {

/// The code of a text of exactly four characters that Mac OS Roman can hold; 0 otherwise.
[[nodiscard]] TZKIT_TEXT_EXPORT quint32 OSTypeFromString(const QString& text);
/// The four characters of the code; the empty string for 0.
[[nodiscard]] TZKIT_TEXT_EXPORT QString stringWithOSType(quint32 code);

} // namespace tz
