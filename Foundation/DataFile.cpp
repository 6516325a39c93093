/*
 * Reads a whole file under a byte limit. Paths starting with ':' go to QFile as Qt resources;
 * others are opened with POSIX calls. After a successful open, every return passes through done,
 * which closes the descriptor. The checks run in a fixed order: fstat, regular file, size against
 * the limit, then a read loop that still watches the limit in case the file grows while it is
 * read.
 */
#include <tzkit/Foundation/DataFile.h>

#include <tzkit/Foundation/FileName.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tz {

namespace {

DataFileContents failure(DataFileError error)
{
    return {QByteArray(), error};
}

// Resources live in memory: their size is known and reading them cannot block.
DataFileContents readResource(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(DataFileError::CannotOpen);
    if (file.size() > maxBytes)
        return failure(DataFileError::TooLarge);
    return {file.readAll(), DataFileError::None};
}

} // namespace

DataFileContents readDataFile(const QString& path, qint64 maxBytes)
{
    if (path.startsWith(u':'))
        return readResource(path, maxBytes);
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failure(DataFileError::CannotOpen);
    const auto done = [fd](DataFileContents contents) {
        ::close(fd);
        return contents;
    };
    struct stat info
    {};
    if (::fstat(fd, &info) != 0)
        return done(failure(DataFileError::ReadFailed));
    if (!S_ISREG(info.st_mode))
        return done(failure(DataFileError::NotRegularFile));
    if (info.st_size > maxBytes)
        return done(failure(DataFileError::TooLarge));
    try {
        // One byte more than the size, to see a file that grows while it is read.
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                // Example: limit 100 and st_size 100 give a 101-byte buffer; if a 101st byte
                // arrives and fills it, 101 exceeds 100 and the file is TooLarge. Growth never
                // goes past the limit plus one.
                if (bytes.size() > maxBytes)
                    return done(failure(DataFileError::TooLarge));
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(maxBytes) + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return done(failure(DataFileError::ReadFailed));
            if (n == 0)
                break;
            filled += n;
        }
        // Drops the unused spare byte, or more than that when the file shrank while it was read.
        bytes.truncate(filled);
        return done({bytes, DataFileError::None});
    } catch (const std::bad_alloc&) {
        return done(failure(DataFileError::ReadFailed));
    }
}

} // namespace tz
