/*
 * Builds the attribute dictionary of one item from its statx record. The type comes from the mode
 * bits, and sizes, dates and identifiers become numbers. Owner and group names come from reentrant
 * database lookups, optionally cached across calls. The immutable and append-only flags come from
 * statx or, when it does not report them, from the inode-flags ioctl. The type and creator codes
 * come from the AppleDouble Finder information. Values that come out null are left out of the
 * dictionary.
 */
#include <tzkit/Foundation_Additions/NSFileManager/FileAttributes.h>

#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Carbon/AppleDouble.h>

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

// Each constant's text is its own name, e.g. NSFileSize is "NSFileSize".
#define TZ_FILE_CONSTANT(name) const QString name = QStringLiteral(#name)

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

TZ_FILE_CONSTANT(NSFileTypeDirectory);
TZ_FILE_CONSTANT(NSFileTypeRegular);
TZ_FILE_CONSTANT(NSFileTypeSymbolicLink);
TZ_FILE_CONSTANT(NSFileTypeSocket);
TZ_FILE_CONSTANT(NSFileTypeCharacterSpecial);
TZ_FILE_CONSTANT(NSFileTypeBlockSpecial);
TZ_FILE_CONSTANT(NSFileTypeUnknown);

namespace tz {

namespace {

// A FIFO, and any mode outside the six listed types, maps to NSFileTypeUnknown.
const QString& typeOf(quint16 mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR: return NSFileTypeDirectory;
    case S_IFREG: return NSFileTypeRegular;
    case S_IFLNK: return NSFileTypeSymbolicLink;
    case S_IFSOCK: return NSFileTypeSocket;
    case S_IFCHR: return NSFileTypeCharacterSpecial;
    case S_IFBLK: return NSFileTypeBlockSpecial;
    default: return NSFileTypeUnknown;
    }
}

Id dateOf(const struct statx_timestamp& t)
{
    // Example: tv_sec 10 and tv_nsec 500000000 give 10.5 seconds.
    return Date::make(double(t.tv_sec) + double(t.tv_nsec) / 1e9);
}

// Calls the reentrant lookup with a buffer that grows until the entry fits; null when absent.
template <typename Entry, typename Lookup, typename Field>
QString lookedUpName(Lookup lookup, Field field)
{
    // The buffer starts at 1024 bytes and grows fourfold on ERANGE: 4096, 16384, 65536, 262144,
    // 1048576. An ERANGE at 1048576 is no longer retried and gives a null name.
    std::vector<char> buffer(1024);
    for (;;) {
        Entry entry{};
        Entry* found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        // A null result means an error, no entry or a null name field, so "absent" and "failed"
        // look alike to callers.
        return error == 0 && found && field(*found) ? QFile::decodeName(field(*found)) : QString();
    }
}

QString userName(quint32 uid)
{
    return lookedUpName<passwd>([uid](passwd* entry, char* buffer, size_t size,
                                      passwd** found) { return ::getpwuid_r(uid, entry, buffer, size, found); },
                                [](const passwd& entry) { return entry.pw_name; });
}

QString groupName(quint32 gid)
{
    return lookedUpName<group>([gid](group* entry, char* buffer, size_t size,
                                     group** found) { return ::getgrgid_r(gid, entry, buffer, size, found); },
                               [](const group& entry) { return entry.gr_name; });
}

// A null cache means a direct lookup. A null result is cached too, so an unknown id is looked up
// once per cache.
QString cachedName(QHash<quint32, QString>* cache, quint32 id, QString (*lookup)(quint32))
{
    if (!cache)
        return lookup(id);
    const auto known = cache->constFind(id);
    if (known != cache->cend())
        return *known;
    return *cache->insert(id, lookup(id));
}

// The inode flags where statx does not report them; a regular file or folder only, so that no
// device is opened.
int inodeFlags(const QString& path, quint16 mode)
{
    // Opening a device or FIFO could block or have side effects, so only files and folders are
    // opened.
    if (!S_ISREG(mode) && !S_ISDIR(mode))
        return 0;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int flags = 0;
    // A failed open or ioctl gives 0, which the caller reads as both flags clear.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = 0;
    ::close(fd);
    return flags;
}

} // namespace

bool statusOfItem(const QString& path, bool traverseLink, struct statx* status)
{
    // An empty path or one holding NUL is refused, as a NUL would cut the encoded path short.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    // Without traverseLink, AT_SYMLINK_NOFOLLOW makes a link at the path describe itself.
    return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), traverseLink ? 0 : AT_SYMLINK_NOFOLLOW,
                   STATX_BASIC_STATS | STATX_BTIME, status)
        == 0;
}

DictionaryPtr fileAttributesFromStatus(const struct statx& status, const QString& path, AccountNames* names)
{
    const quint16 mode = status.stx_mode;
    QList<Dictionary::Entry> entries;
    // 17 is the number of keys, the most entries the dictionary can hold.
    entries.reserve(17);
    // A null value leaves its key out rather than adding an empty entry.
    const auto add = [&entries](const QString& key, Id value) {
        if (value)
            entries.append({str(key), std::move(value)});
    };
    add(NSFileType, str(typeOf(mode)));
    add(NSFileSize, num(std::uint64_t(status.stx_size)));
    add(NSFileModificationDate, dateOf(status.stx_mtime));
    // The birth time is added only when statx reports it in the mask; otherwise stx_btime is not
    // valid.
    if (status.stx_mask & STATX_BTIME)
        add(NSFileCreationDate, dateOf(status.stx_btime));
    add(NSFileReferenceCount, num(std::uint64_t(status.stx_nlink)));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        add(NSFileDeviceIdentifier, num(std::uint64_t(makedev(status.stx_rdev_major, status.stx_rdev_minor))));
    add(NSFileSystemNumber, num(std::uint64_t(makedev(status.stx_dev_major, status.stx_dev_minor))));
    add(NSFileSystemFileNumber, num(std::uint64_t(status.stx_ino)));
    // 07777 keeps the nine permission bits plus set-user-ID, set-group-ID and sticky, and drops
    // the file-type bits.
    add(NSFilePosixPermissions, num(std::uint32_t(mode & 07777)));
    add(NSFileOwnerAccountID, num(std::uint32_t(status.stx_uid)));
    add(NSFileGroupOwnerAccountID, num(std::uint32_t(status.stx_gid)));
    const QString owner = cachedName(names ? &names->users : nullptr, status.stx_uid, userName);
    if (!owner.isNull())
        add(NSFileOwnerAccountName, str(owner));
    const QString group = cachedName(names ? &names->groups : nullptr, status.stx_gid, groupName);
    if (!group.isNull())
        add(NSFileGroupOwnerAccountName, str(group));

    constexpr quint64 flagBits = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    bool immutable = false;
    bool appendOnly = false;
    // statx is used only when it reports both flags as supported; otherwise both come from the
    // ioctl, so the two booleans have one source.
    if ((status.stx_attributes_mask & flagBits) == flagBits) {
        immutable = (status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
        appendOnly = (status.stx_attributes & STATX_ATTR_APPEND) != 0;
    } else {
        const int flags = inodeFlags(path, mode);
        immutable = (flags & FS_IMMUTABLE_FL) != 0;
        appendOnly = (flags & FS_APPEND_FL) != 0;
    }
    add(NSFileImmutable, boolean(immutable));
    add(NSFileAppendOnly, boolean(appendOnly));

    if (!S_ISDIR(mode)) {
        QByteArray info;
        // Folders are skipped. The type code is the big-endian word at bytes 0–3 of the Finder
        // information, and the creator code is the word at bytes 4–7.
        if (readFinderInfo(path, &info) == AppleDoubleStatus::Ok) {
            add(NSFileHFSTypeCode, num(qFromBigEndian<quint32>(info.constData())));
            add(NSFileHFSCreatorCode, num(qFromBigEndian<quint32>(info.constData() + 4)));
        }
    }
    return Dictionary::make(entries);
}

} // namespace tz
