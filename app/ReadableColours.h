// Colours chosen against a background so that text in them stays readable on light and dark
// themes alike (contrast as the Web Content Accessibility Guidelines measure it).
#pragma once

#include <QColor>

namespace ReadableColours {

// The contrast ratio of two opaque colours, from 1 (the same lightness) to 21 (black on white).
[[nodiscard]] double contrastRatio(const QColor& first, const QColor& second);

// A red with a contrast of at least 4.5:1 against the background: darker on light backgrounds,
// lighter on dark ones (the strongest red there is on a background where none reaches it).
[[nodiscard]] QColor readableRed(const QColor& background);

} // namespace ReadableColours
