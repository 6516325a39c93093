/// The size a property list may have, checked on its bytes before libplist parses them:
/// libplist recurses once per nesting level while parsing and freeing, and copies a binary
/// list's object once for every reference to it, so a small file can exhaust stack or memory. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <QByteArray>

#include <cstdint>

namespace tz::propertyList {

/// Bytes a list may have, in either format; readFile checks a file's size against it before
/// reading it.
inline constexpr qsizetype maxBytes = 256 * 1024 * 1024;
/// Nesting levels below the root (the root's children are at level 1).
inline constexpr int maxDepth = 512;
/// Objects once every reference is expanded: dictionary keys count, and so does the root.
inline constexpr std::int64_t maxNodes = 10'000'000;
/// A binary list may reference one object many times. Expanded, it may hold at most this many
/// objects more than it has bytes: each reference takes at least a byte, so a list whose
/// containers are not shared (as libplist writes them) stays below its size.
inline constexpr std::int64_t maxBinaryExpansion = 65536;
/// Bytes of string and data contents once every reference is expanded (UTF-16 at two a unit).
inline constexpr std::int64_t maxTextBytes = 64 * 1024 * 1024;

/// Whether the bytes stay within the limits above (maxBytes first). A binary list (bplist) is checked through its
/// trailer, offset table and object references (every reference in range, no cycle); anything
/// else is scanned as XML for element nesting and count. Runs in time and memory linear in the
/// bytes, without recursion. False also for a binary list whose table or references are broken
/// or whose dictionary keys are not strings or hold U+0000, and for XML whose key holds a NUL
/// byte or a reference to U+0000 (libplist aborts on a key holding a NUL). XML that libplist
/// would read leniently is refused as well: XML that is not well-formed (tags that do not close
/// in order, a second root, text outside the elements that hold text or after the root, an
/// undefined entity), an `<integer>` that is not a decimal or 0x-hex integer that fits 64 bits
/// (decimals with a leading zero too, which libplist reads as octal; above 2^63 - 1, which it
/// reads as negative), and a `<real>` that is not
/// a decimal number or is too large for a double.
[[nodiscard]] TZKIT_CORE_EXPORT bool withinLimits(const QByteArray& bytes);

} // namespace tz::propertyList
