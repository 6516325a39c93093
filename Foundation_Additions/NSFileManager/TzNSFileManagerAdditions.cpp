/*
 * Implements the file-manager conveniences on top of statusOfItem, fileAttributesFromStatus and
 * DirectoryEnumerator. Each per-attribute getter goes through fileAttributeAtPath, which builds
 * the whole attribute dictionary with a link at the path followed and then picks one key, so every
 * getter costs a full status read. The four folder-size entry points share sizeOfTree, which walks
 * the enumerator once, sums block-rounded sizes and can append one record per counted item; the
 * 32-bit variants only clamp its result. tempPathWithFormat draws fresh UUIDs until lstat finds
 * nothing at the candidate.
 */
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSDictionaryAdditions.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>
#include <tzkit/Foundation_Additions/NSString/TzUUIDString.h>
#include <tzkit/Foundation_Additions/NSWorkspace/Workspace.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace tz {

namespace {

// The line the temporary-path log line has always named.
constexpr int tempPathLogLine = 99;

// An empty path names nothing, and an embedded NUL would cut the encoded C string short, so the
// system call would see a different path.
bool usable(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(u'\0'));
}

// Something is at the path, also a broken link.
bool itemExists(const QString& path)
{
    struct stat info
    {};
    // lstat, not stat, so a dangling link counts as present; tempPathWithFormat relies on this and
    // never hands out a name that a broken link occupies.
    return usable(path) && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The canonical path of a link's target; the path itself when it names no link.
QString linkTarget(const QString& path, const struct statx& linkStatus)
{
    if (!S_ISLNK(linkStatus.stx_mode))
        return path;
    // realpath allocates its result with malloc, so the unique_ptr frees it with std::free; a null
    // result (a broken link, for one) falls back to the unresolved path.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(QFile::encodeName(path).constData(), nullptr),
                                                               &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : path;
}

template <typename T>
std::shared_ptr<const T> attributeOf(const QString& key, const QString& path)
{
    // cast<T> narrows the untyped dictionary value to the getter's type.
    return cast<T>(fileAttributeAtPath(key, path));
}

quint64 roundedToBlocks(quint64 size)
{
    // Division comes first, so no addition can overflow near the top of quint64. Example: 0 gives
    // 0; 1 gives (0+1)*4096 = 4096; 4096 gives (1+0)*4096 = 4096; 4097 gives (1+1)*4096 = 8192.
    return (size / allocationBlockSize + (size % allocationBlockSize != 0 ? 1 : 0)) * allocationBlockSize;
}

quint32 saturated(quint64 size)
{
    // Example: a 5 GiB total becomes 0xFFFFFFFF rather than wrapping to 1 GiB.
    return quint32(std::min<quint64>(size, 0xFFFFFFFFu));
}

quint64 sizeOfTree(const QString& path, std::shared_ptr<const Array>* items, bool resolvingAliases)
{
    const std::unique_ptr<DirectoryEnumerator> enumerator = DirectoryEnumerator::enumeratorAtPath(path);
    if (!enumerator)
        return 0;
    // Records are collected only when the out-pointer is given and already holds an array; a null
    // shared_ptr means no collecting.
    const bool collecting = items && *items;
    // The trailing slash lets the enumerator's relative path be appended directly, giving
    // "dir/sub/file"; the folder is encoded once, outside the loop.
    const QByteArray folder = QFile::encodeName(path.endsWith(u'/') ? path : path + u'/');
    const Id pathKey = str(tzPathKey);
    QList<Id> records;
    AccountNames names;
    quint64 total = 0;
    while (const DirectoryEnumerator::Entry* entry = enumerator->nextEntry()) {
        // An entry the enumerator could not stat has no status and is skipped below, so it adds 0.
        const struct statx* status = entry->statusRead ? &entry->status : nullptr;
        QString itemPath;
        // The item's path is decoded only when it is needed, sparing a conversion per entry in a
        // plain size count.
        if (resolvingAliases || collecting)
            itemPath = QFile::decodeName(folder + entry->relativePath);
        struct statx resolvedStatus;
        if (resolvingAliases) {
            const QString resolved = stringByResolvingSymlinksAndAliasesInPath(itemPath);
            if (resolved != itemPath) {
                itemPath = resolved;
                // The status is read again only when resolution changed the path, without
                // following a link there; if that read fails the item is skipped.
                status = statusOfItem(itemPath, false, &resolvedStatus) ? &resolvedStatus : nullptr;
            }
        }
        // A folder adds nothing itself; its contents reach the total as the enumerator visits
        // them.
        if (!status || S_ISDIR(status->stx_mode))
            continue;
        total += roundedToBlocks(status->stx_size);
        if (collecting)
            records.append(dictionaryBySettingObjectForKey(fileAttributesFromStatus(*status, itemPath, &names),
                                                           str(itemPath), pathKey));
    }
    // The array is const, so a new one is built from the old elements plus the records; nothing
    // counted leaves the caller's array untouched.
    if (collecting && !records.isEmpty()) {
        QList<Id> all = (*items)->objects();
        all.append(records);
        *items = Array::make(std::move(all));
    }
    return total;
}

} // namespace

std::unique_ptr<DirectoryEnumerator> enumeratorAtPath(const QString& path)
{
    return DirectoryEnumerator::enumeratorAtPath(path);
}

DictionaryPtr fileAttributesAtPathTraverseLink(const QString& path, bool traverseLink)
{
    struct statx status;
    // The first read never follows a link, so a link is reported as itself unless traverseLink
    // asks otherwise.
    if (!statusOfItem(path, false, &status))
        return {};
    if (!traverseLink || !S_ISLNK(status.stx_mode))
        return fileAttributesFromStatus(status, path);
    // The target is resolved first, then the followed status is read; the dictionary takes the
    // followed status with the target path, and a broken link fails this second read and gives
    // none.
    const QString target = linkTarget(path, status);
    if (!statusOfItem(path, true, &status))
        return {};
    return fileAttributesFromStatus(status, target);
}

bool fileExistsAtPath(const QString& path)
{
    return fileExistsAtPathIsDirectory(path, nullptr);
}

bool fileExistsAtPathIsDirectory(const QString& path, bool* isDirectory)
{
    struct stat info
    {};
    // stat follows links, so a broken link is false here although itemExists would report it
    // present.
    const bool exists = usable(path) && ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (isDirectory)
        *isDirectory = exists && S_ISDIR(info.st_mode);
    return exists;
}

bool folderExistsAtPath(const QString& path)
{
    bool isDirectory = false;
    // A file package is a folder too, so both tests are needed to tell a plain folder from one.
    return fileExistsAtPathIsDirectory(path, &isDirectory) && isDirectory && !workspace::isFilePackage(path);
}

bool filePackageExistsAtPath(const QString& path)
{
    return workspace::isFilePackage(path);
}

Id fileAttributeAtPath(const QString& key, const QString& path)
{
    const DictionaryPtr attributes = fileAttributesAtPathTraverseLink(path, true);
    return attributes ? attributes->objectForKey(key) : Id();
}

std::shared_ptr<const Date> fileModificationDateAtPath(const QString& path)
{
    return attributeOf<Date>(NSFileModificationDate, path);
}
std::shared_ptr<const Date> fileCreationDateAtPath(const QString& path)
{
    return attributeOf<Date>(NSFileCreationDate, path);
}
std::shared_ptr<const Number> fileSizeAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileSize, path);
}
std::shared_ptr<const Number> fileHFSCreatorCodeAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileHFSCreatorCode, path);
}
std::shared_ptr<const Number> fileHFSTypeCodeAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileHFSTypeCode, path);
}
std::shared_ptr<const Number> filePosixPermissionsAtPath(const QString& path)
{
    return attributeOf<Number>(NSFilePosixPermissions, path);
}
std::shared_ptr<const Number> fileOwnerAccountIDAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileOwnerAccountID, path);
}
std::shared_ptr<const Number> fileGroupOwnerAccountIDAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileGroupOwnerAccountID, path);
}
std::shared_ptr<const Number> fileImmutableAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileImmutable, path);
}
std::shared_ptr<const Number> fileAppendOnlyAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileAppendOnly, path);
}
std::shared_ptr<const Number> fileReferenceCountAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileReferenceCount, path);
}
std::shared_ptr<const Number> fileDeviceIdentifierAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileDeviceIdentifier, path);
}
std::shared_ptr<const Number> fileSystemFileNumberAtPath(const QString& path)
{
    return attributeOf<Number>(NSFileSystemFileNumber, path);
}
QString fileOwnerAccountNameAtPath(const QString& path)
{
    return textOf(fileAttributeAtPath(NSFileOwnerAccountName, path));
}
QString fileGroupOwnerAccountNameAtPath(const QString& path)
{
    return textOf(fileAttributeAtPath(NSFileGroupOwnerAccountName, path));
}
QString fileTypeAtPath(const QString& path)
{
    return textOf(fileAttributeAtPath(NSFileType, path));
}

quint64 directorySize64ResolvingAliases(const QString& path, bool resolvingAliases)
{
    return sizeOfTree(path, nullptr, resolvingAliases);
}

quint64 directorySize64ItemsResolvingAliases(const QString& path, std::shared_ptr<const Array>* items,
                                             bool resolvingAliases)
{
    return sizeOfTree(path, items, resolvingAliases);
}

quint32 directorySizeResolvingAliases(const QString& path, bool resolvingAliases)
{
    return saturated(sizeOfTree(path, nullptr, resolvingAliases));
}

quint32 directorySizeItemsResolvingAliases(const QString& path, std::shared_ptr<const Array>* items,
                                           bool resolvingAliases)
{
    return saturated(sizeOfTree(path, items, resolvingAliases));
}

QString tempPathWithFormat(const QString& format)
{
    QString path;
    // A null format skips the loop, leaving path null for the log below.
    while (!format.isNull()) {
        const QString uuid = UUIDString();
        const QString name = tz::format(format, uuid);
        const QString candidate = QDir::tempPath() + u'/' + name;
        if (!itemExists(candidate)) {
            path = candidate;
            break;
        }
        // Without the placeholder every try yields the same name, so retrying would spin forever.
        // Example: format "scratch" with "/tmp/scratch" present returns null.
        if (!name.contains(uuid))
            break;
    }
    // The log call names the fixed tempPathLogLine number.
    if (path.isNull())
        logLine(__FILE__, tempPathLogLine,
                QStringLiteral("+[NSFileManager(TzNSFileManagerAdditions) tempPathWithFormat:]"),
                QStringLiteral("tempPathWithFormat returned nil"));
    return path;
}

} // namespace tz
