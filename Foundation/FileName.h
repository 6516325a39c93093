/// File names as the file system holds them: bytes, UTF-8 by convention but not by rule. Qt's
/// own conversion turns every byte that is not UTF-8 into U+FFFD, so a name holding one (FF FE)
/// names no file any more. These keep each such byte as the lone surrogate U+DC80 + (byte -
/// 0x80), and give it back when the name is encoded, so every name survives the round trip. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <QByteArray>
#include <QString>

namespace tz {

/// UTF-8 decoded; each byte of an invalid sequence becomes U+DC80..U+DCFF.
[[nodiscard]] TZKIT_CORE_EXPORT QString decodeFileName(const QByteArray& bytes);
/// UTF-8 encoded; each U+DC80..U+DCFF that is not part of a pair becomes its byte again. Other
/// lone surrogates are encoded as QString::toUtf8 encodes them.
[[nodiscard]] TZKIT_CORE_EXPORT QByteArray encodeFileName(const QString& name);

} // namespace tz
