/// Property lists (XML or binary) to and from the object model, through libplist.
/// Integers read as Int64 (UInt64 above INT64_MAX; XML refuses such an integer, which libplist
/// would misread as negative), reals as Double, dates as Date. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <tzkit/Foundation/Object.h>

#include <QByteArray>
#include <QString>

namespace tz::propertyList {

enum class Format { Xml, Binary };

/// nil when the bytes are not a property list, or one beyond the limits of PropertyListLimits.h
/// (nesting, expanded size, cyclic or broken references): such bytes never reach libplist.
[[nodiscard]] TZKIT_CORE_EXPORT Id fromData(const QByteArray& bytes);
/// Why readFile answered nil.
enum class ReadProblem {
    None,
    CannotRead,      ///< missing, no permission, an I/O error
    NotRegularFile,  ///< a FIFO, device, socket or folder: refused without waiting on it
    TooLarge,        ///< over maxBytes (PropertyListLimits.h), refused before it is read
    NotPropertyList, ///< read, but not a property list or beyond the limits
};
/// The file at path read once (tz::readDataFile) and parsed as fromData; nil when it cannot be
/// read or is not a property list, and problem, when given, then says why (else None).
[[nodiscard]] TZKIT_CORE_EXPORT Id readFile(const QString& path, ReadProblem* problem = nullptr);
/// Null QByteArray when the object holds a kind a property list cannot carry, or nests deeper
/// than maxDepth. A string or key holding U+0000 or a lone surrogate is refused in both formats
/// (with one log line): libplist takes strings as NUL-ended UTF-8, so it would be cut or changed.
/// U+FFFF and other noncharacters are written as they are.
[[nodiscard]] TZKIT_CORE_EXPORT QByteArray toData(const Id& object, Format format = Format::Xml);
/// Written as tz::writeAtomically does; false when the object cannot be written (as toData) or
/// the file cannot be replaced, and the file at path is then left as it was.
[[nodiscard]] TZKIT_CORE_EXPORT bool writeFile(const Id& object, const QString& path, Format format = Format::Xml);

} // namespace tz::propertyList
