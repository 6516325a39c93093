/// The vectorised bulk of the Base64 codec, on the path vectorPath() chooses; the portable code
/// does the rest of each call. \file
#pragma once

#include <QtGlobal>

namespace tz {

inline constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Writes the text of up to `groups` whole groups of 3 bytes, reading no further than `readable`
/// bytes from in; answers how many groups it did (0 on the portable path).
[[nodiscard]] qsizetype encodeBase64Groups(const unsigned char* in, qsizetype groups, qsizetype readable,
                                           char16_t* out) noexcept;

/// Writes up to `lines` whole lines of perLine groups each, a line feed after each; answers how
/// many it did (0 where the path has no such loop of its own).
[[nodiscard]] qsizetype encodeBase64Lines(const unsigned char* in, qsizetype lines, qsizetype perLine,
                                          char16_t* out) noexcept;
/// Whether encodeBase64Lines writes lines of perLine groups past the caches itself when they
/// make a large output (streamingStoreBytes).
[[nodiscard]] bool streamsBase64Lines(qsizetype perLine) noexcept;

/// Reads groups of 4 alphabet characters up to the first character outside the alphabet (white
/// space and "=" too); answers how many units it read, a multiple of 4, and writes 3 bytes for
/// each 4 units, with up to 4 scratch bytes behind them.
[[nodiscard]] qsizetype decodeBase64Groups(const char16_t* in, qsizetype n, unsigned char* out) noexcept;

/// Copies units with non-temporal stores, past the caches, where the path has them
/// (canStreamUnits()); otherwise as a plain copy.
[[nodiscard]] bool canStreamUnits() noexcept;
void streamUnits(const char16_t* from, qsizetype units, char16_t* to) noexcept;

} // namespace tz
