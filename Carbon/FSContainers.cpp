/*
 * Deletes folder contents, walks folder trees and lists folder items on Linux through open
 * descriptors. Deletion opens each subfolder with O_NOFOLLOW, checks its device and inode against
 * the earlier stat, clears the immutable flag and empties it depth-first before unlinking it.
 * Listing and walking skip a "._x" companion whose "x" sits in the same folder. The walk passes
 * each item and its catalogue information to the caller's filter, which can stop it.
 * FSGetDirectoryItems compares folder timestamps before and after listing to report whether the
 * folder changed meanwhile.
 */
#include <tzkit/Carbon/FSContainers.h>

#include <tzkit/Carbon/FSRefPrivate.h>
#include <tzkit/Carbon/AppleDouble.h>

#include <QSet>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tz {

namespace {

// Closes a descriptor when it goes.
class Descriptor
{
public:
    // Takes ownership of fd; a negative value means there is nothing to close.
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return _fd; }

private:
    int _fd;
};

// The names in an open folder, byte order; the errno status of a failed read.
OSErr namesIn(int folderFd, QList<QByteArray>* names)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate keeps
    // the caller's folderFd open.
    const int copy = ::dup(folderFd);
    if (copy < 0)
        return statusOfErrno(errno);
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        const int error = errno;
        ::close(copy);
        return statusOfErrno(error);
    }
    ::rewinddir(dir);
    names->clear();
    // readdir returns null both at the end and on error; errno is cleared before each call, so 0
    // afterwards means the end was reached.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names->append(name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    // Sorted byte-wise so isCompanionOfSibling can use binary_search.
    std::sort(names->begin(), names->end());
    return statusOfErrno(error);
}

// A companion whose data file is in the same folder.
bool isCompanionOfSibling(const QByteArray& name, const QList<QByteArray>& sortedNames)
{
    // "._a" is a companion only while "a" is present; "._" alone or an orphaned "._a" is an
    // ordinary item.
    return name.size() > 2 && name.startsWith("._")
        && std::binary_search(sortedNames.cbegin(), sortedNames.cend(), name.sliced(2));
}

// Clears the immutable attribute (and gives the owner write permission to a folder) of the item
// open at `fd`.
OSErr unlock(int fd, const struct stat& info)
{
    int flags = 0;
    // A failed FS_IOC_GETFLAGS counts as not immutable, so file systems without these flags pass.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0) {
        flags &= ~FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            return statusOfErrno(errno);
    }
    // A folder needs owner rwx so its entries can be listed and unlinked; the other mode bits are
    // kept.
    if (S_ISDIR(info.st_mode) && (info.st_mode & S_IRWXU) != S_IRWXU
        && ::fchmod(fd, (info.st_mode & 07777) | S_IRWXU) != 0)
        return statusOfErrno(errno);
    return fsNoError;
}

OSErr deleteContentsOf(int folderFd, dev_t device)
{
    QList<QByteArray> names;
    if (const OSErr status = namesIn(folderFd, &names); status != fsNoError)
        return status;
    for (const QByteArray& name : names) {
        struct stat info
        {};
        if (::fstatat(folderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            return statusOfErrno(errno);
        }
        if (S_ISDIR(info.st_mode)) {
            // Never descends into another mounted file system.
            if (info.st_dev != device)
                return fsDifferentVolumes;
            const Descriptor sub(::openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.get() < 0)
                return statusOfErrno(errno);
            struct stat opened
            {};
            // O_NOFOLLOW together with this inode and device check refuses a link or another
            // folder put in place after fstatat.
            if (::fstat(sub.get(), &opened) != 0 || opened.st_ino != info.st_ino || opened.st_dev != info.st_dev)
                return fsItemBusy; // replaced between the look and the open
            // The folder is unlocked and emptied before rmdir-style removal, which needs it empty
            // and mutable.
            if (const OSErr status = unlock(sub.get(), opened); status != fsNoError)
                return status;
            if (const OSErr status = deleteContentsOf(sub.get(), device); status != fsNoError)
                return status;
            if (::unlinkat(folderFd, name.constData(), AT_REMOVEDIR) != 0)
                return statusOfErrno(errno);
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            const Descriptor file(
                ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
            // A file that cannot be opened is still unlinked, only without its immutable flag
            // cleared.
            if (file.get() >= 0) {
                if (const OSErr status = unlock(file.get(), info); status != fsNoError)
                    return status;
            }
        }
        // ENOENT means the entry is already gone, which counts as success.
        if (::unlinkat(folderFd, name.constData(), 0) != 0 && errno != ENOENT)
            return statusOfErrno(errno);
    }
    return fsNoError;
}

OSErr openFolder(const FSRef& container, struct stat* info, int* fd)
{
    if (const OSErr status = fsref::statOf(container, info); status != fsNoError)
        return status;
    if (!S_ISDIR(info->st_mode))
        return fsNotAFolder;
    *fd = ::open(fsref::encoded(container.path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (*fd < 0)
        return statusOfErrno(errno);
    struct stat opened
    {};
    // A folder swapped after statOf shows a different inode or device; the descriptor is closed
    // and fsNoSuchItem returned.
    if (::fstat(*fd, &opened) != 0 || opened.st_ino != info->st_ino || opened.st_dev != info->st_dev) {
        ::close(*fd);
        *fd = -1;
        return fsNoSuchItem;
    }
    return fsNoError;
}

// The items of a folder known by its path, companions of siblings left out.
OSErr itemsOf(const QString& folder, QList<FSRef>* refs)
{
    const Descriptor fd(::open(fsref::encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        return statusOfErrno(errno);
    QList<QByteArray> names;
    if (const OSErr status = namesIn(fd.get(), &names); status != fsNoError)
        return status;
    refs->clear();
    for (const QByteArray& name : names) {
        if (isCompanionOfSibling(name, names))
            continue;
        FSRef ref;
        const OSErr status = fsref::childRef(folder, QFile::decodeName(name), &ref);
        // An entry that vanished after the listing is skipped.
        if (status == fsNoSuchItem)
            continue; // gone meanwhile
        if (status != fsNoError)
            return status;
        refs->append(ref);
    }
    return fsNoError;
}

struct Walk
{
    quint32 maxLevels;
    quint32 whichInfo;
    bool wantName;
    const IterateContainerFilter& filter;
    // A folder's pair is removed on the way back out, so a folder reached along two different
    // paths is visited both times.
    QSet<QPair<quint64, quint64>> entered; // folders on the current path, against mount loops
};

// True when the filter stopped the walk.
bool walk(Walk& state, const FSRef& folder, quint32 depth, OSErr* status)
{
    QList<FSRef> items;
    const OSErr listed = itemsOf(folder.path, &items);
    if (listed != fsNoError) {
        // Unreadable or vanished folders are skipped; any other listing error is stored for the
        // callers, who stop on it.
        if (listed != fsAccessDenied && listed != fsNoSuchItem)
            *status = listed;
        return false;
    }
    state.entered.insert({folder.device, folder.node});
    for (const FSRef& item : items) {
        FSCatalogInfo info;
        // Node flags are always requested because the walk needs the folder bit.
        const OSErr read = FSGetCatalogInfo(item, state.whichInfo | fsCatInfoNodeFlags, &info);
        if (read == fsNoSuchItem)
            continue;
        if (read != fsNoError) {
            *status = read;
            break;
        }
        const QString name = fsref::lastComponent(item.path);
        if (state.filter(item, info, depth, state.wantName ? &name : nullptr)) {
            state.entered.remove({folder.device, folder.node});
            return true;
        }
        const bool isFolder = (info.nodeFlags & fsNodeIsDirectoryMask) != 0;
        // maxLevels 0 means no limit; with 2, items at depths 1 and 2 are reported, but folders at
        // depth 2 are not entered.
        if (isFolder && (state.maxLevels == 0 || depth < state.maxLevels)
            && !state.entered.contains({item.device, item.node})) {
            if (walk(state, item, depth + 1, status)) {
                state.entered.remove({folder.device, folder.node});
                return true;
            }
            // An error in a nested folder ends this level too.
            if (*status != fsNoError)
                break;
        }
    }
    state.entered.remove({folder.device, folder.node});
    return false;
}

struct FolderStamp
{
    struct statx_timestamp modified
    {};
    struct statx_timestamp changed
    {};
};

bool stampOf(const QString& path, FolderStamp* stamp)
{
    struct statx info
    {};
    // Only mtime and ctime are requested; both must match to the nanosecond in sameStamp.
    if (::statx(AT_FDCWD, fsref::encoded(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_MTIME | STATX_CTIME, &info) != 0)
        return false;
    stamp->modified = info.stx_mtime;
    stamp->changed = info.stx_ctime;
    return true;
}

bool sameStamp(const FolderStamp& a, const FolderStamp& b)
{
    return a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
        && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

} // namespace

OSErr FSDeleteContainerContents(const FSRef& container)
{
    struct stat info
    {};
    int raw = -1;
    if (const OSErr status = openFolder(container, &info, &raw); status != fsNoError)
        return status;
    // The descriptor is closed on every return.
    const Descriptor fd(raw);
    return deleteContentsOf(fd.get(), info.st_dev);
}

OSErr FSDeleteContainer(const FSRef& container)
{
    struct stat info
    {};
    int raw = -1;
    if (const OSErr status = openFolder(container, &info, &raw); status != fsNoError)
        return status;
    {
        // The inner scope closes the descriptor before rmdir.
        const Descriptor fd(raw);
        // The container is unlocked first because entries of an immutable folder cannot be
        // removed.
        if (const OSErr status = unlock(fd.get(), info); status != fsNoError)
            return status;
        if (const OSErr status = deleteContentsOf(fd.get(), info.st_dev); status != fsNoError)
            return status;
    }
    if (::rmdir(fsref::encoded(container.path).constData()) != 0)
        return statusOfErrno(errno);
    // The companion goes after the folder; if that removal fails, the folder is already gone but
    // fsIoError is returned.
    return removeAppleDoubleCompanion(container.path) ? fsNoError : fsIoError;
}

OSErr FSIterateContainer(const FSRef& container, quint32 maxLevels, quint32 whichInfo, bool wantName,
                         const IterateContainerFilter& filter)
{
    if (!filter)
        return fsParameterError;
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(container, &info); status != fsNoError)
        return status;
    if (!S_ISDIR(info.st_mode))
        return fsNotAFolder;
    Walk state{maxLevels, whichInfo, wantName, filter, {}};
    OSErr status = fsNoError;
    (void)walk(state, container, 1, &status);
    return status;
}

OSErr FSGetDirectoryItems(const FSRef& container, QList<FSRef>* refs, qsizetype* count, bool* containerChanged)
{
    if (!refs || !count)
        return fsParameterError;
    refs->clear();
    *count = 0;
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(container, &info); status != fsNoError)
        return status;
    if (!S_ISDIR(info.st_mode))
        return fsNotAFolder;
    FolderStamp before;
    FolderStamp after;
    // The first stamp is taken before the listing, so a change made during it shows as a
    // difference.
    if (!stampOf(container.path, &before))
        return statusOfErrno(errno);
    QList<FSRef> items;
    if (const OSErr status = itemsOf(container.path, &items); status != fsNoError)
        return status;
    if (containerChanged)
        *containerChanged = !stampOf(container.path, &after) || !sameStamp(before, after) || !FSRefValid(container);
    *count = items.size();
    *refs = std::move(items);
    return fsNoError;
}

} // namespace tz
