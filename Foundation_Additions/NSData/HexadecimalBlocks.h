/// The vectorised bulk of the hexadecimal codec, on the path vectorPath() chooses; the portable
/// code does the rest of each call. \file
#pragma once

#include <QtGlobal>

namespace tz {

/// Writes the upper-case text of the first bytes, a whole number of the path's blocks; answers
/// how many bytes it did (0 on the portable path).
[[nodiscard]] qsizetype encodeHexadecimalBlocks(const unsigned char* in, qsizetype n, char16_t* out) noexcept;

/// Reads blocks of hexadecimal digits, up to the first block holding anything else (white space
/// too); answers how many units it read, an even count, and writes half as many bytes.
[[nodiscard]] qsizetype decodeHexadecimalBlocks(const char16_t* in, qsizetype n, unsigned char* out) noexcept;

} // namespace tz
