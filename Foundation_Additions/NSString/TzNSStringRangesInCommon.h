/// Where two texts agree or differ, as runs of ranges of the receiver: code unit i against code unit
/// i, literally or, without the literal bit, each unit in its canonical decomposition (U+212B agrees
/// with U+00C5). The whole texts compare canonically first, so "é" (U+00E9) against "e" + U+0301 has
/// no difference at all, while "xé" against "xe" + U+0301 differs in {1, 1}. Beyond the end of the
/// other text nothing agrees: "abc" against "ab" differs in {2, 1}. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Foundation/Range.h>
#include <tzkit/Foundation/StringSearch.h>

#include <QList>
#include <QString>

namespace tz {

/// The maximal runs of indexes of range where agreement equals in. The case-insensitive and the
/// literal bits of options count. A range beyond the text is logged and cut to the text. When the text
/// of the range equals other as a whole, the result is (range) for in, () otherwise.
[[nodiscard]] TZKIT_TEXT_EXPORT QList<Range> rangesInOrNotInCommonWithStringOptionsRange(const QString& text, bool in,
                                                                       const QString& other, quint32 options,
                                                                       Range range);
/// Agreeing runs, literal: "abc" with "xbc" -> ({1, 2}).
[[nodiscard]] TZKIT_TEXT_EXPORT QList<Range> rangesInCommonWithString(const QString& text, const QString& other);
/// Differing runs, default comparison: "abc" with "xbc" -> ({0, 1}).
[[nodiscard]] TZKIT_TEXT_EXPORT QList<Range> rangesNotInCommonWithString(const QString& text, const QString& other);

} // namespace tz
