/*
 * Writes diagnostic entries to standard error, each one starting with the local time to the
 * millisecond, the short program name, the process id and the kernel thread id. A process-wide
 * atomic flag turns output off, and logText checks it before it builds any text. logException and
 * logSubclassResponsibility fill in their fixed texts through logMessage, so they also end in
 * logText.
 */
#include <tzkit/Foundation/LogLine.h>

#include <QDateTime>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace tz {

namespace {

QString processPrefix()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The thread id comes from SYS_gettid, so entries from different threads of one process can be
    // told apart while the pid stays the same.
    return format("%@ %s[%d:%d] ", stamp, program_invocation_short_name, int(getpid()), int(syscall(SYS_gettid)));
}

} // namespace

namespace {
std::atomic<bool> loggingEnabled{true};
} // namespace

void setLoggingEnabled(bool enabled)
{
    // Relaxed order is enough because the flag orders no other memory; another thread may see a
    // change slightly late.
    loggingEnabled.store(enabled, std::memory_order_relaxed);
}

bool isLoggingEnabled()
{
    return loggingEnabled.load(std::memory_order_relaxed);
}

void logText(const QString& message)
{
    if (!isLoggingEnabled())
        return;
    QByteArray bytes = (processPrefix() + message).toUtf8();
    // Each entry is made to end in exactly one newline: "x" gains one, while "x\n" is left as it
    // is.
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    // write may take only part of the buffer, so p and left move on by n until nothing is left;
    // EINTR retries, and any other failure or a zero-byte write drops the rest.
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

QString sourceFileName(const char* file)
{
    // Only the part after the last slash is kept: "src/a/File.cpp" gives "File.cpp", and a name
    // without a slash is returned whole.
    const char* slash = file ? std::strrchr(file, '/') : nullptr;
    return QString::fromUtf8(slash ? slash + 1 : file);
}

void logException(const char* file, int line, const QString& function, const QString& name, const QString& reason,
                  const Id& userInfo)
{
    logMessage(
        QStringLiteral(
            "\n*****\nException caught in %@ before line %d (in %@):\n\t\"%@\"  -- \"%@\" UserInfo: \"%@\"\n*****\n"),
        sourceFileName(file), line, function, name, reason, userInfo);
}

void logSubclassResponsibility(const char* file, int line, const QString& function)
{
    logMessage(QStringLiteral("*** Subclass Responsibility: %s (\"%@\", Line %d) ***"), function, sourceFileName(file),
               line);
}

} // namespace tz
