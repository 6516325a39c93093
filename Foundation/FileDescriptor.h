/// Owns a file descriptor: closes it when it goes, keeping errno, so that a failure read just
/// before is still there for the caller's error text. \file
#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace tz {

class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    [[nodiscard]] int get() const noexcept { return _fd; }
    [[nodiscard]] bool isValid() const noexcept { return _fd >= 0; }

    /// Gives the descriptor up without closing it.
    [[nodiscard]] int release() noexcept { return std::exchange(_fd, -1); }

    /// Closes the descriptor held (unless it is fd itself) and holds fd.
    void reset(int fd = -1) noexcept
    {
        const int old = std::exchange(_fd, fd);
        if (old >= 0 && old != fd) {
            const int error = errno;
            ::close(old);
            errno = error;
        }
    }

private:
    int _fd = -1;
};

} // namespace tz
