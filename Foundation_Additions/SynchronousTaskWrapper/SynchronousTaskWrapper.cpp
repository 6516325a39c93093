/*
 * Runs an external program to completion on the calling thread and returns all it wrote to
 * standard output, optionally with its standard error decoded as text. executeTaskWithErrors
 * creates its own non-blocking pipes and gives their write ends to the child through a
 * child-process modifier. It then spins short nested event loops in waitStep while
 * QSocketNotifiers drain the pipes into _resultObject and _errorObject. The end of standard output
 * sets _done and wakes the current step, after which finishChild gives the child a short time to
 * exit before terminating or killing it. The destructor kills a child that is still running.
 */
#include <tzkit/Foundation_Additions/SynchronousTaskWrapper/SynchronousTaskWrapper.h>

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/AutoreleaseScope.h>
#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/String.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tz {

namespace {

// This is the upper bound of one wait step; notifier activity and the finished signal end a step
// sooner through quitWaitStep.
constexpr int waitStepMs = 10;
// How long a child whose output has ended may take to exit before it is asked to terminate,
// and how long it then has before it is killed.
constexpr int exitSettleMs = 50;
constexpr int terminateGraceMs = 1000;
// Each read asks for at least this much even when FIONREAD reports less, so a single wake-up can
// take in a whole burst.
constexpr qsizetype minimumRead = 64 * 1024;
// A larger pipe means fewer wake-ups for tools that write a lot.
constexpr int pipeSize = 1024 * 1024;

const QString executeFunction = QStringLiteral("-[SynchronousTaskWrapper(privateMethods) executeTaskWithErrors:]");

// Strict: null for bytes that are not valid UTF-8, empty (not null) for no bytes.
QString stringFromUtf8(const QByteArray& bytes)
{
    // ConvertInitialBom strips a leading byte-order mark, and Stateless treats a trailing partial
    // sequence as complete input instead of keeping it for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    // Callers tell null (invalid UTF-8) apart from empty (no bytes), so a null result from valid
    // input is turned into an empty string.
    return text.isNull() ? QStringLiteral("") : text;
}

// Wraps the arguments as object-model strings so that the log line's %@ can print them.
std::shared_ptr<const Array> arrayFromStrings(const QStringList& strings)
{
    QList<Id> objects;
    objects.reserve(strings.size());
    for (const QString& s : strings)
        objects.append(String::make(s));
    return Array::make(std::move(objects));
}

// Makes fd the child's descriptor target (run between fork and exec: async-signal-safe calls only).
void redirect(int fd, int target)
{
    if (fd < 0)
        return;
    // A pipe end that already has the target number still carries close-on-exec from pipe2, so the
    // flag is cleared; a copy made by dup2 does not inherit it.
    if (fd == target)
        ::fcntl(fd, F_SETFD, 0);
    else
        ::dup2(fd, target);
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

QByteArray SynchronousTaskWrapper::executeWithArgs(const QString& path, const QStringList& arguments)
{
    return executeWithArgsErrors(path, arguments, nullptr);
}

QByteArray SynchronousTaskWrapper::executeWithArgsErrors(const QString& path, const QStringList& arguments,
                                                         QString* errors)
{
    // errors is cleared to null first, so a path that cannot be resolved leaves it null.
    if (errors)
        *errors = QString();
    QByteArray result;
    QString errorText;
    {
        AutoreleaseScope scope;
        SynchronousTaskWrapper wrapper(path, arguments);
        if (wrapper.taskPath().isNull())
            return {};
        // The error text is copied out only after the wrapper and its autorelease scope have
        // ended.
        result = wrapper.executeTaskWithErrors(errors ? &errorText : nullptr);
    }
    if (errors)
        *errors = errorText;
    return result;
}

// A path to an existing non-directory is used as it is. A bare name without a slash is tried only
// under /usr/bin, with no PATH search, and executable permission is not checked.
QString SynchronousTaskWrapper::validTaskPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo given(path);
    if (given.exists() && !given.isDir())
        return path;
    if (!path.contains(u'/')) {
        const QString candidate = QStringLiteral("/usr/bin/") + path;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

SynchronousTaskWrapper::SynchronousTaskWrapper(const QString& path, const QStringList& arguments)
    : _arguments(arguments),
      _taskPath(validTaskPath(path)),
      _resultObject("")
{}

SynchronousTaskWrapper::~SynchronousTaskWrapper()
{
    closeHandle(_output);
    closeHandle(_error);
    // A child that is still running is killed and reaped so the QProcess is not destroyed while it
    // runs.
    if (_task && _task->state() != QProcess::NotRunning) {
        _task->kill();
        _task->waitForFinished(-1);
    }
}

void SynchronousTaskWrapper::setTask(std::unique_ptr<QProcess> task)
{
    if (task.get() != _task.get())
        _task = std::move(task);
}

QByteArray SynchronousTaskWrapper::executeTaskWithErrors(QString* errors)
{
    AutoreleaseScope scope;
    setTask(std::make_unique<QProcess>());
    _task->setProgram(_taskPath);
    _task->setArguments(_arguments);
    // The child reads this process's standard input; when no error text is wanted, its standard
    // error goes to this process's as well.
    _task->setInputChannelMode(QProcess::ForwardedInputChannel);
    _task->setProcessChannelMode(errors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    // The pipes are our own, read on this thread: QProcess does not report a standard output
    // that ends while the child keeps running, and the runner waits for exactly that.
    _task->setStandardOutputFile(QProcess::nullDevice());
    // Pointing QProcess's own channels at the null device keeps it from creating pipes; the
    // modifier below then replaces those descriptors with ours in the child.
    if (errors)
        _task->setStandardErrorFile(QProcess::nullDevice());

    int outputWrite = -1;
    int errorWrite = -1;
    bool ready = startReading(_output, _resultObject, outputWrite, &SynchronousTaskWrapper::getData);
    if (ready && errors)
        ready = startReading(_error, _errorObject, errorWrite, &SynchronousTaskWrapper::getErrorData);
    // The modifier runs in the child after QProcess has set up its standard descriptors and before
    // exec, so these dup2 calls take effect last. Descriptors of -1 are skipped.
    _task->setChildProcessModifier([outputWrite, errorWrite] {
        redirect(outputWrite, STDOUT_FILENO);
        redirect(errorWrite, STDERR_FILENO);
    });
    // The finished signal wakes the current wait step so that the loops notice the exit promptly.
    QObject::connect(_task.get(), &QProcess::finished, _task.get(), [this] { quitWaitStep(); });

    QString failureName;
    QString failureReason;
    if (!ready) {
        failureName = QStringLiteral("NSFileHandleOperationException");
        failureReason = QStringLiteral("cannot create a pipe");
    } else {
        _task->start(QIODevice::ReadOnly);
        // The parent's copies of the write ends must be closed once the child holds them, or the
        // read ends would never reach end of file.
        closeFd(outputWrite);
        closeFd(errorWrite);
        if (!_task->waitForStarted(-1)) {
            failureName = QStringLiteral("NSInvalidArgumentException");
            failureReason = _task->errorString();
        }
    }
    // These repeat the closes for the failure paths; closeFd sets the descriptor to -1, so a
    // second close does nothing.
    closeFd(outputWrite);
    closeFd(errorWrite);

    if (failureName.isNull()) {
        // The first loop waits while the child runs. The second keeps waiting after it exits until
        // the end of output is read, since data may still sit in the pipe.
        while (isRunning() && !_done)
            waitStep();
        while (!_done)
            waitStep();
        // This is reached only after standard output has ended. The end of standard error is not
        // waited for, and whatever it has collected so far is kept.
        finishChild();
        closeHandle(_output);
        closeHandle(_error);
        const int status = _task->exitCode();
        // A nonzero exit code and an abnormal exit are both logged, and the collected output is
        // returned either way.
        if (status != 0 || _task->exitStatus() != QProcess::NormalExit)
            TZ_LOG_LINE("-[SynchronousTaskWrapper(privateMethods) executeTaskWithErrors:]",
                        "Task ended badly. Status: %d, arguments: %@", status, arrayFromStrings(_arguments));
    } else {
        closeHandle(_output);
        closeHandle(_error);
        logException(__FILE__, __LINE__, executeFunction, failureName, failureReason, Id());
        // A failed start returns a null array.
        setResultObject(QByteArray());
    }
    // Notifiers are destroyed only here, after the loops, because closeHandle may run inside a
    // notifier's own activated signal.
    _output.notifier.reset();
    _error.notifier.reset();

    if (errors)
        *errors = stringFromUtf8(_errorObject);
    return _resultObject;
}

bool SynchronousTaskWrapper::startReading(ReadHandle& handle, QByteArray& target, int& writeEnd,
                                          void (SynchronousTaskWrapper::*observer)(qsizetype))
{
    int fds[2];
    // Close-on-exec keeps both ends out of the child except where redirect clears the flag, and
    // the non-blocking read end lets readAvailable return at once when the pipe is empty. A
    // failure to resize the pipe is ignored.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(fds[0], F_SETPIPE_SZ, pipeSize);
    handle.fd = fds[0];
    writeEnd = fds[1];
    handle.notifier = std::make_unique<QSocketNotifier>(qintptr(handle.fd), QSocketNotifier::Read);
    QObject::connect(handle.notifier.get(), &QSocketNotifier::activated, handle.notifier.get(),
                     [this, &handle, &target, observer] { readAvailable(handle, target, observer); });
    return true;
}

void SynchronousTaskWrapper::readAvailable(ReadHandle& handle, QByteArray& target,
                                           void (SynchronousTaskWrapper::*observer)(qsizetype))
{
    if (handle.fd < 0)
        return;
    // Read straight into the collecting buffer, as much as the pipe holds.
    int available = 0;
    if (::ioctl(handle.fd, FIONREAD, &available) != 0)
        available = 0;
    const bool wasNull = target.isNull();
    const qsizetype before = target.size();
    // For example, with 200 KiB waiting, 200 KiB is reserved; with 10 bytes waiting, 64 KiB is
    // reserved, and the array is trimmed back to before + n after the read.
    const qsizetype want = qMax<qsizetype>(available, minimumRead);
    target.resize(before + want);
    const ssize_t n = ::read(handle.fd, target.data() + before, std::size_t(want));
    target.resize(before + qMax<qsizetype>(n, 0));
    // An empty read into a buffer that was null restores null, so the buffer stays distinguishable
    // from one that received no bytes.
    if (wasNull && target.isEmpty())
        target = QByteArray();
    // No data yet, or an interrupted read, does not end the output; any other read returning n <=
    // 0 reports 0 to the observer.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // A read error ends the output like end of file does.
    (this->*observer)(n > 0 ? qsizetype(n) : 0);
}

// A count of 0 closes the output pipe, marks the output as done and wakes the runner; a positive
// count clears _done.
void SynchronousTaskWrapper::getData(qsizetype count)
{
    AutoreleaseScope scope;
    if (count > 0) {
        setDone(false);
    } else {
        closeHandle(_output);
        setDone(true);
        quitWaitStep();
    }
}

// Unlike getData, this does not wake the runner, since only the end of standard output ends the
// wait.
void SynchronousTaskWrapper::getErrorData(qsizetype count)
{
    AutoreleaseScope scope;
    if (count > 0) {
        setErrorsDone(false);
    } else {
        closeHandle(_error);
        setErrorsDone(true);
    }
}

void SynchronousTaskWrapper::closeHandle(ReadHandle& handle)
{
    // The notifier may be the sender of the current call: disable it, destroy it later.
    if (handle.notifier)
        handle.notifier->setEnabled(false);
    closeFd(handle.fd);
}

// A nested event loop lasting at most waitStepMs, so notifier and QProcess signals are delivered
// on this thread while it blocks. _waitStep lets quitWaitStep end the loop early.
void SynchronousTaskWrapper::waitStep()
{
    AutoreleaseScope scope;
    QEventLoop loop;
    QTimer::singleShot(waitStepMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    _waitStep = &loop;
    loop.exec();
    _waitStep = nullptr;
}

void SynchronousTaskWrapper::quitWaitStep()
{
    // What the runner waits for has changed: end the step early rather than sleep it out.
    if (_waitStep)
        _waitStep->quit();
}

bool SynchronousTaskWrapper::isRunning() const
{
    return _task && _task->state() != QProcess::NotRunning;
}

void SynchronousTaskWrapper::finishChild()
{
    // Most tools exit right after their output ends; only one that lingers is asked to stop.
    QDeadlineTimer settle(exitSettleMs);
    while (isRunning() && !settle.hasExpired())
        waitStep();
    // For a child that has already exited this does nothing, and the grace loop below ends at
    // once.
    _task->terminate();
    QDeadlineTimer grace(terminateGraceMs);
    while (isRunning() && !grace.hasExpired())
        waitStep();
    if (isRunning()) {
        _task->kill();
        // After the kill, the unbounded wait reaps the child.
        _task->waitForFinished(-1);
    }
}

} // namespace tz
