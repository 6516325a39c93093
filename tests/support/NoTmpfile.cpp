// A preload that makes the file system look as vfat, exFAT and some FUSE and NFS mounts are:
// opening with O_TMPFILE fails with EOPNOTSUPP. Every other open goes to the kernel unchanged.
#include <cerrno>
#include <cstdarg>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int openVia(int folder, const char* path, int flags, mode_t mode)
{
    if ((flags & __O_TMPFILE) == __O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

#define TZ_OPENAT(name) \
    extern "C" int name(int folder, const char* path, int flags, ...) \
    { \
        va_list arguments; \
        va_start(arguments, flags); \
        const mode_t mode = modeOf(flags, arguments); \
        va_end(arguments); \
        return openVia(folder, path, flags, mode); \
    }
#define TZ_OPEN(name) \
    extern "C" int name(const char* path, int flags, ...) \
    { \
        va_list arguments; \
        va_start(arguments, flags); \
        const mode_t mode = modeOf(flags, arguments); \
        va_end(arguments); \
        return openVia(AT_FDCWD, path, flags, mode); \
    }
TZ_OPENAT(openat)
TZ_OPENAT(openat64)
TZ_OPEN(open)
TZ_OPEN(open64)
