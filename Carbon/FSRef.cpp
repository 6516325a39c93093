/*
 * Builds file references and answers questions about them. FSPathMakeRef resolves the parent
 * folders with realpath but keeps the last component as written, then records the device and inode
 * that lstat reports. Every later query goes through statOf, which repeats the lstat and rejects
 * the reference once the path holds a different item. The fsref helpers split and join these paths
 * and read or change the immutable attribute through ioctl, and FSCheckLock combines that
 * attribute, an effective-ID write check and the mount's read-only flag.
 */
#include <tzkit/Carbon/FSRef.h>

#include <tzkit/Carbon/FSRefPrivate.h>

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tz {

namespace fsref {

OSErr statOf(const FSRef& ref, struct stat* info)
{
    if (ref.path.isEmpty())
        return fsNoSuchItem;
    // lstat rather than stat, so a reference to a symbolic link describes the link and not its
    // target.
    if (::lstat(encoded(ref.path).constData(), info) != 0)
        return statusOfErrno(errno);
    // An item replaced at the same path gives -43 here when its device or inode differs from the
    // recorded ones.
    if (quint64(info->st_dev) != ref.device || quint64(info->st_ino) != ref.node)
        return fsNoSuchItem;
    return fsNoError;
}

QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

OSErr childRef(const QString& folder, const QString& name, FSRef* ref)
{
    return FSPathMakeRef(childPath(folder, name), ref);
}

QString parentPath(const QString& path)
{
    if (path == u"/")
        return {};
    const qsizetype slash = path.lastIndexOf(u'/');
    // "/etc" has its slash at 0 and gives "/"; "/usr/bin" gives "/usr"; a string with no slash
    // also gives "/".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastComponent(const QString& path)
{
    if (path == u"/")
        return path;
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

namespace {

// A descriptor for the attribute ioctls: only regular files and folders are opened.
int openForAttributes(const QString& path, const struct stat& info)
{
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return -1;
    return ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
}

} // namespace

bool isImmutable(const QString& path, const struct stat& info)
{
    const int fd = openForAttributes(path, info);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return read && (flags & FS_IMMUTABLE_FL) != 0;
}

OSErr setImmutable(const QString& path, bool immutable)
{
    struct stat info
    {};
    if (::lstat(encoded(path).constData(), &info) != 0)
        return statusOfErrno(errno);
    const int fd = openForAttributes(path, info);
    if (fd < 0)
        return S_ISLNK(info.st_mode) ? fsNoError : statusOfErrno(errno);
    int flags = 0;
    OSErr status = fsNoError;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        // Without attribute support, clearing is already true and succeeds, while setting cannot
        // be done and gives -50.
        status =
            errno == ENOTTY || errno == EOPNOTSUPP ? (immutable ? fsParameterError : fsNoError) : statusOfErrno(errno);
    } else if (((flags & FS_IMMUTABLE_FL) != 0) != immutable) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            status = statusOfErrno(errno);
    }
    ::close(fd);
    return status;
}

} // namespace fsref

namespace {

QString canonical(const QString& path)
{
    // realpath resolves every link and "." or ".." segment; on failure the result is a null
    // QString and errno stays as realpath left it, for FSPathMakeRef to turn into a status.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fsref::encoded(path).constData(), nullptr),
                                                               &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}

// Write permission of this process from the mode bits alone (for read-only mounts, where
// access() answers EROFS before it looks at them).
bool modeAllowsWriting(const struct stat& info)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return true;
    // Only one class of bits applies: an owner is judged by the owner bits even when group or
    // other bits would allow writing.
    if (info.st_uid == user)
        return (info.st_mode & S_IWUSR) != 0;
    bool inGroup = info.st_gid == ::getegid();
    if (!inGroup) {
        const int count = ::getgroups(0, nullptr);
        QList<gid_t> groups(qMax(count, 0));
        if (count > 0 && ::getgroups(count, groups.data()) == count)
            inGroup = groups.contains(info.st_gid);
    }
    return (info.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

bool lacksWritePermission(const QString& path, const struct stat& info)
{
    // A link's own mode bits do not govern writing on Linux, so links never count as lacking
    // permission.
    if (S_ISLNK(info.st_mode))
        return false;
    if (::faccessat(AT_FDCWD, fsref::encoded(path).constData(), W_OK, AT_EACCESS) == 0)
        return false;
    if (errno == EACCES)
        return true;
    // Other failures, chiefly EROFS on a read-only mount, fall back to the mode bits, so such a
    // mount alone does not make the item -45 and FSCheckLock can report -44 instead.
    return !modeAllowsWriting(info);
}

} // namespace

OSErr FSPathMakeRef(const QString& path, FSRef* ref)
{
    if (!ref)
        return fsParameterError;
    *ref = {};
    // *ref was cleared before any check, so every failure below leaves the all-zero reference.
    if (path.isEmpty())
        return fsNoSuchItem;
    if (path.contains(QChar(0)))
        return fsBadName; // the system would read only up to it
    QString absolute = QDir::isAbsolutePath(path) ? path : fsref::childPath(QDir::currentPath(), path);
    // "/tmp/x//" sets wantsFolder and is cut to "/tmp/x"; a lone "/" is kept and does not set it.
    const bool wantsFolder = absolute.size() > 1 && absolute.endsWith(u'/');
    while (absolute.size() > 1 && absolute.endsWith(u'/'))
        absolute.chop(1);

    QString full;
    const QString leaf = fsref::lastComponent(absolute);
    // The root and dot leaves are resolved whole, since keeping them would leave ".." in the
    // stored path ("/usr/lib/.." becomes "/usr"); any other leaf keeps its name so a final link
    // stays the link.
    if (leaf == u"/" || leaf == u"." || leaf == u"..") {
        full = canonical(absolute);
    } else {
        const QString folder = canonical(fsref::parentPath(absolute));
        if (!folder.isNull())
            full = fsref::childPath(folder, leaf);
    }
    // A missing parent folder reaches here with realpath's ENOENT and gives -43.
    if (full.isNull())
        return statusOfErrno(errno);

    struct stat info
    {};
    if (::lstat(fsref::encoded(full).constData(), &info) != 0)
        return statusOfErrno(errno);
    if (wantsFolder) {
        struct stat target
        {};
        // stat follows links, so a trailing slash accepts a link to a folder, while the reference
        // still records the link's own device and inode.
        if (::stat(fsref::encoded(full).constData(), &target) != 0 || !S_ISDIR(target.st_mode))
            return fsNoSuchItem;
    }
    *ref = FSRef{full, quint64(info.st_dev), quint64(info.st_ino)};
    return fsNoError;
}

bool getFSRef(const QString& path, FSRef* ref)
{
    return ref && FSPathMakeRef(path, ref) == fsNoError;
}

bool getFSRef(const QUrl& url, FSRef* ref)
{
    if (!ref)
        return false;
    if (!url.isLocalFile()) {
        *ref = {};
        return false;
    }
    return getFSRef(url.toLocalFile(), ref);
}

QString stringWithFSRef(const FSRef& ref)
{
    if (!FSRefValid(ref) || fsref::encoded(ref.path).size() > 1024)
        return {};
    return ref.path;
}

QUrl URLWithFSRef(const FSRef& ref)
{
    const QString path = stringWithFSRef(ref);
    return path.isNull() ? QUrl() : QUrl::fromLocalFile(path);
}

bool FSRefValid(const FSRef& ref)
{
    struct stat info
    {};
    return fsref::statOf(ref, &info) == fsNoError;
}

OSErr FSGetParentRef(const FSRef& ref, FSRef* parentRef)
{
    if (!parentRef)
        return fsParameterError;
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(ref, &info); status != fsNoError) {
        *parentRef = {};
        return status;
    }
    if (ref.path == u"/") {
        *parentRef = {};
        return fsNoError;
    }
    return FSPathMakeRef(fsref::parentPath(ref.path), parentRef);
}

OSErr FSGetFileDirName(const FSRef& ref, QString* name)
{
    if (!name)
        return fsParameterError;
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(ref, &info); status != fsNoError)
        return status;
    *name = fsref::lastComponent(ref.path);
    return fsNoError;
}

OSErr FSGetNodeID(const FSRef& ref, quint64* nodeID, bool* isDirectory)
{
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(ref, &info); status != fsNoError)
        return status;
    if (nodeID)
        *nodeID = quint64(info.st_ino);
    if (isDirectory)
        *isDirectory = S_ISDIR(info.st_mode);
    return fsNoError;
}

OSErr FSCheckLock(const FSRef& ref)
{
    struct stat info
    {};
    if (const OSErr status = fsref::statOf(ref, &info); status != fsNoError)
        return status;
    // The item checks come first, so a locked item on a read-only mount gives -45, not -44.
    if (fsref::isImmutable(ref.path, info) || lacksWritePermission(ref.path, info))
        return fsItemLocked;
    // A link lives on its folder's file system; statvfs would follow it.
    const QString onVolume = S_ISLNK(info.st_mode) ? fsref::parentPath(ref.path) : ref.path;
    struct statvfs volume
    {};
    if (::statvfs(fsref::encoded(onVolume).constData(), &volume) != 0)
        return statusOfErrno(errno);
    return (volume.f_flag & ST_RDONLY) != 0 ? fsVolumeWriteProtected : fsNoError;
}

} // namespace tz
