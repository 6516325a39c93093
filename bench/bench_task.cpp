// The task runner collecting a tool's output (head -c of /dev/zero) beside QProcess's own
// waitForFinished + readAllStandardOutput on the same work, and its linearity (time at 2n over
// time at n). Wall-clock time, since the work is the child's and the pipe's; the runner's own
// CPU time is a second linearity figure, steadier on a busy machine.
#include <tzkit/Foundation_Additions/SynchronousTaskWrapper/SynchronousTaskWrapper.h>

#include "PairedFigures.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

constexpr qint64 MiB = 1024 * 1024;
const QString head = QStringLiteral("/usr/bin/head");

QStringList headArguments(qint64 bytes)
{
    return {QStringLiteral("-c"), QString::number(bytes), QStringLiteral("/dev/zero")};
}

void checkSize(const QByteArray& bytes, qint64 expected)
{
    if (bytes.size() != expected)
        tz::bench::fail("wrong amount of output");
}

tz::bench::Side collectOurs(qint64 mebibytes)
{
    return {[bytes = mebibytes * MiB] {
        checkSize(tz::SynchronousTaskWrapper::executeWithArgs(head, headArguments(bytes)), bytes);
    }};
}

tz::bench::Side collectQProcess(qint64 mebibytes)
{
    return {[bytes = mebibytes * MiB] {
        QProcess process;
        process.start(head, headArguments(bytes));
        process.waitForFinished(-1);
        checkSize(process.readAllStandardOutput(), bytes);
    }};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace tz::bench;
    const Options wall{Clock::Wall, 9};
    figure("task runner / QProcess waitForFinished + readAll, 256 MiB", atMost(1.2),
           [] { return Contenders{collectOurs(256), collectQProcess(256)}; }, wall);
    figure("task runner time(256 MiB) / time(128 MiB)", atMost(2.2),
           [] { return Contenders{collectOurs(256), collectOurs(128)}; }, wall);
    figure("task runner's own CPU time(256 MiB) / time(128 MiB)", atMost(2.2),
           [] { return Contenders{collectOurs(256), collectOurs(128)}; });
    return runFigures(argc, argv);
}
