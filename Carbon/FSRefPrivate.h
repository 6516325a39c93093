/// Helpers shared by the file-reference functions. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <tzkit/Carbon/FSRef.h>

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>

namespace tz::fsref {

[[nodiscard]] inline QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

/// lstat of a reference that must still name the same item: -43 when it is gone or replaced.
[[nodiscard]] TZKIT_FILES_EXPORT OSErr statOf(const FSRef& ref, struct stat* info);
/// `name` in the folder `folder` ("/" joins without doubling).
[[nodiscard]] TZKIT_FILES_EXPORT QString childPath(const QString& folder, const QString& name);
/// The reference of an item known by its folder's path and name.
[[nodiscard]] TZKIT_FILES_EXPORT OSErr childRef(const QString& folder, const QString& name, FSRef* ref);
/// The folder part of a reference's path ("/" for top-level items, empty for the root).
[[nodiscard]] TZKIT_FILES_EXPORT QString parentPath(const QString& path);
[[nodiscard]] TZKIT_FILES_EXPORT QString lastComponent(const QString& path);
/// Whether the immutable attribute is set (false when it cannot be read).
[[nodiscard]] TZKIT_FILES_EXPORT bool isImmutable(const QString& path, const struct stat& info);
/// Sets or clears the immutable attribute; the errno status.
[[nodiscard]] TZKIT_FILES_EXPORT OSErr setImmutable(const QString& path, bool immutable);

} // namespace tz::fsref
