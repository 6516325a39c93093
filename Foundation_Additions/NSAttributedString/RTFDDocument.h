/// Styled text with its attachments as an RTFD folder: TXT.rtf, whose attachment characters
/// name their files ("{{\NeXTGraphic name \width.. \height..}\'ac}"), beside one file per
/// attachment. Kept: text, font family, point size, bold and italic, foreground colour,
/// baseline offset (in half points) and attachments; other attributes are not saved. \file
#pragma once

#include <tzkit/tzkit_graphics_export.h>

#include <tzkit/Foundation_Additions/NSAttributedString/AttributedString.h>
#include <tzkit/Foundation/StringConstant.h>

#include <functional>
#include <optional>

namespace tz {

inline constexpr StringConstant RTFDTextFileName = u"TXT.rtf";

/// The RTF of the text; fileNames holds the file name of each attachment character in order.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT QByteArray RTFFromAttributedString(const AttributedString& text, const QStringList& fileNames);

/// The styled text of the RTF. An attachment's file is asked of fileContents by name (null when
/// missing); names that are not plain file names are refused and give a character without
/// attachment. Unknown control words and destinations are skipped; the text never fails to parse.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT AttributedString attributedStringFromRTF(const QByteArray& rtf,
                                                       const std::function<QByteArray(const QString&)>& fileContents);

/// Writes the folder (created when missing): the attachments under their preferred names, made
/// unique and safe, then TXT.rtf, each replaced atomically. False with error set on failure.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT bool writeRTFDToPath(const AttributedString& text, const QString& path, QString* error = nullptr);
/// The text of the folder; nullopt when it holds no readable TXT.rtf.
[[nodiscard]] TZKIT_GRAPHICS_EXPORT std::optional<AttributedString> attributedStringWithRTFDAtPath(const QString& path);

} // namespace tz
