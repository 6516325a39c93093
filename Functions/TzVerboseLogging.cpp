/*
 * Keeps one process-wide verbose switch and acts on it. TzSetMessages stores the switch, then
 * points standard error at a desktop log file (on) or the console device (off), then shows an
 * alert through an installable presenter. Both the console path and the presenter live in
 * function-local statics that their setters swap, handing back the old value. TzLog and tzMessages
 * read the switch without locking.
 */
#include <tzkit/Functions/TzVerboseLogging.h>

#include <QDir>
#include <QStandardPaths>

#include <atomic>

#include <fcntl.h>
#include <unistd.h>

namespace tz {

const QString pelkLogMessagesKey = QStringLiteral("TzPelkLogMessagesKey");
const QString verboseOn = QStringLiteral(
    "Verbose Error Logging will be ON.\n\nThis will create a log file called \"Error_Log.txt\" on your desktop.\n\n"
    "Verbose logging will make the application less responsive.\n\nTo turn off Verbose Logging, select \"Verbose "
    "Logging\" from the Special submenu of the application edit menu");
const QString verboseOff = QStringLiteral(
    "Verbose Error Logging will be OFF.\n\nTo turn on Verbose Logging, select \"Verbose Logging\" from the Special "
    "submenu of the Application edit menu");
const QString verboseAlertTitle = QStringLiteral("Verbose Logging");

namespace {

// Relaxed atomic: only the flag itself is shared, so no other memory is ordered by it.
std::atomic<bool> verboseSwitch{false};

// Starts as an empty std::function, which tests false, so until setVerboseAlertPresenter installs
// one, verboseAlert writes a log entry instead.
AlertPresenter& presenter()
{
    static AlertPresenter instance;
    return instance;
}

// Mutable so setConsoleDevicePath can swap it; consoleDevicePath hands out copies.
QString& consoleDevice()
{
    static QString path = QStringLiteral("/dev/console");
    return path;
}

// Points standard error at the file; false (and standard error untouched) when it cannot be opened.
bool reopenStdErr(const QString& path, int flags)
{
    // O_CLOEXEC covers only this temporary descriptor; mode 0644 matters only when O_CREAT makes
    // the log file.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // dup2 makes descriptor 2 refer to the file. The temporary is then closed, so standard error
    // is the only holder.
    const bool ok = ::dup2(fd, STDERR_FILENO) >= 0;
    ::close(fd);
    return ok;
}

} // namespace

bool tzMessages()
{
    return verboseSwitch.load(std::memory_order_relaxed);
}

void TzDebugOn()
{
    verboseSwitch = true;
}

// The switch is stored first because redirectStdErr and verboseAlert both read it back through
// tzMessages.
void TzSetMessages(bool on)
{
    verboseSwitch = on;
    redirectStdErr();
    verboseAlert();
}

QString verboseLogFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
        .filePath(QStringLiteral("Error_Log.txt"));
}

void redirectStdErr()
{
    if (tzMessages())
        reopenStdErr(verboseLogFilePath(), O_WRONLY | O_APPEND | O_CREAT);
    else
        reopenStdErr(consoleDevicePath(), O_WRONLY | O_APPEND | O_NOCTTY);
    // Logged after the reopen, so it lands at the new destination, or the old one when the reopen
    // failed.
    logMessage(QStringLiteral("Begin Pelk Log"));
}

void verboseAlert()
{
    const QString& text = tzMessages() ? verboseOn : verboseOff;
    // An installed presenter gets title and text; without one, both go out as a single "title:
    // text" log entry.
    if (presenter())
        presenter()(verboseAlertTitle, text);
    else
        logMessage(QStringLiteral("%@: %@"), verboseAlertTitle, text);
}

QString consoleDevicePath()
{
    return consoleDevice();
}

QString setConsoleDevicePath(const QString& path)
{
    return std::exchange(consoleDevice(), path);
}

AlertPresenter setVerboseAlertPresenter(AlertPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace tz
