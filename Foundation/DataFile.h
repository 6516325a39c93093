/// Reading a data file whole without trusting what its path names: only a regular file is read
/// (a FIFO, device, socket or folder is refused, and opening one never blocks), and only when
/// it is no larger than the caller's limit, checked before a byte is read. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <QByteArray>
#include <QString>

namespace tz {

enum class DataFileError {
    None,
    CannotOpen,     ///< missing, no permission, a name that is too long, ...
    NotRegularFile, ///< a FIFO, device, socket or folder
    TooLarge,       ///< larger than the limit (also when it grows past it while read)
    ReadFailed,     ///< an I/O error, or no memory for its contents
};

struct TZKIT_CORE_EXPORT DataFileContents
{
    QByteArray bytes; ///< null unless error is None
    DataFileError error = DataFileError::None;
};

/// The file at path (as tz::encodeFileName encodes it), symbolic links followed; Qt resource
/// paths (":/name") are read too.
[[nodiscard]] TZKIT_CORE_EXPORT DataFileContents readDataFile(const QString& path, qint64 maxBytes);

} // namespace tz
