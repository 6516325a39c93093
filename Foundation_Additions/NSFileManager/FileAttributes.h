/// Attribute dictionaries of files: the keys and file types (each text equals its constant's
/// name), and the dictionary of one item made from its statx record, its Finder information
/// (the AppleDouble companion) and the user database. \file
#pragma once

#include <tzkit/tzkit_files_export.h>

#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/StringConstant.h>

#include <QHash>
#include <QString>

#include <sys/stat.h>

#define TZ_FILE_CONSTANT(name) inline constexpr tz::StringConstant name = u"" #name

/// Keys
TZ_FILE_CONSTANT(NSFileType);
TZ_FILE_CONSTANT(NSFileSize);
TZ_FILE_CONSTANT(NSFileModificationDate);
TZ_FILE_CONSTANT(NSFileCreationDate);
TZ_FILE_CONSTANT(NSFileReferenceCount);
TZ_FILE_CONSTANT(NSFileDeviceIdentifier);
TZ_FILE_CONSTANT(NSFileSystemNumber);
TZ_FILE_CONSTANT(NSFileSystemFileNumber);
TZ_FILE_CONSTANT(NSFilePosixPermissions);
TZ_FILE_CONSTANT(NSFileOwnerAccountID);
TZ_FILE_CONSTANT(NSFileGroupOwnerAccountID);
TZ_FILE_CONSTANT(NSFileOwnerAccountName);
TZ_FILE_CONSTANT(NSFileGroupOwnerAccountName);
TZ_FILE_CONSTANT(NSFileImmutable);
TZ_FILE_CONSTANT(NSFileAppendOnly);
TZ_FILE_CONSTANT(NSFileHFSCreatorCode);
TZ_FILE_CONSTANT(NSFileHFSTypeCode);

/// Values of NSFileType
TZ_FILE_CONSTANT(NSFileTypeDirectory);
TZ_FILE_CONSTANT(NSFileTypeRegular);
TZ_FILE_CONSTANT(NSFileTypeSymbolicLink);
TZ_FILE_CONSTANT(NSFileTypeSocket);
TZ_FILE_CONSTANT(NSFileTypeCharacterSpecial);
TZ_FILE_CONSTANT(NSFileTypeBlockSpecial);
TZ_FILE_CONSTANT(NSFileTypeUnknown); ///< a FIFO, or a type the system does not name

#undef TZ_FILE_CONSTANT

namespace tz {

/// User and group names already looked up, for a walk that builds many dictionaries.
struct TZKIT_FILES_EXPORT AccountNames
{
    QHash<quint32, QString> users;
    QHash<quint32, QString> groups;
};

/// The status of the item at the path through statx, with the basic fields and the birth time
/// asked for; false when it cannot be read. traverseLink follows a symbolic link at the path.
[[nodiscard]] TZKIT_FILES_EXPORT bool statusOfItem(const QString& path, bool traverseLink, struct statx* status);

/// The dictionary of the item whose status this is, keys in the order above:
///   NSFileType             one of the type values
///   NSFileSize             unsigned 64-bit byte count
///   NSFileModificationDate the content-modification date
///   NSFileCreationDate     the birth time; absent where the file system keeps none
///   NSFileReferenceCount   the number of hard links
///   NSFileDeviceIdentifier the device a character or block special file names; absent otherwise
///   NSFileSystemNumber     the device holding the item
///   NSFileSystemFileNumber the inode number
///   NSFilePosixPermissions the permission bits with set-user-ID, set-group-ID and sticky (07777)
///   NSFileOwnerAccountID, NSFileGroupOwnerAccountID         unsigned 32-bit
///   NSFileOwnerAccountName, NSFileGroupOwnerAccountName     absent when the database has none
///   NSFileImmutable, NSFileAppendOnly                       booleans (false when unknown)
///   NSFileHFSTypeCode, NSFileHFSCreatorCode  unsigned 32-bit, from the Finder information of a
///                          file that has a companion; absent for folders and without companion
/// `path` names the item itself (for its companion and attribute flags); names, when given,
/// keeps the looked-up account names for the next call.
[[nodiscard]] TZKIT_FILES_EXPORT DictionaryPtr fileAttributesFromStatus(const struct statx& status, const QString& path,
                                                     AccountNames* names = nullptr);

} // namespace tz
