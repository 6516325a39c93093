/// The name a Linux file manager shows for an item: not a path. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <QByteArrayView>
#include <QString>

namespace tz {

/// The last path component; for a desktop entry (a file ending in ".desktop") the Name= entry of
/// its [Desktop Entry] group when it has one. "/" for the root, the empty string for none.
[[nodiscard]] TZKIT_TEXT_EXPORT QString displayPath(const QString& path);
/// The unlocalised Name= entry of the [Desktop Entry] group of a desktop entry's bytes (UTF-8,
/// blanks around "=" and the value ignored); none (null) when it has none or an empty one.
[[nodiscard]] TZKIT_TEXT_EXPORT QString desktopEntryName(QByteArrayView bytes);

} // namespace tz
