/*
 * Tests that SetOpenFilesLimit only raises the soft open-files limit, up to the hard limit, and
 * never touches the hard limit. Each row runs in a forked child that first lowers its own soft
 * limit to 64. The child sends back the status and the resulting limits as a raw struct over a
 * pipe, so the test process's limits stay as they were. The test also checks the parent's soft
 * limit afterwards.
 */
#include <tzkit/Functions/SetOpenFilesLimit.h>

#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tz;

namespace {

// Default values that no row expects; a failed pipe, fork, setrlimit, write or read leaves them in
// place, so the row fails on status or soft.
struct ChildResult
{
    int status = 99;
    qint64 soft = -1;
    qint64 hard = -1;
};

// Runs SetOpenFilesLimit(limit) in a child whose soft limit starts at startSoft, so the
// test's own limit stays as it is.
ChildResult runInChild(rlim_t startSoft, qint64 limit)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    // Child branch: it works on its own copy of the process limits, which vanish with it.
    if (pid == 0) {
        ::close(fds[0]);
        rlimit start{};
        ::getrlimit(RLIMIT_NOFILE, &start);
        // Only the soft limit is lowered, to a value below the hard limit, which an unprivileged
        // process may do.
        start.rlim_cur = startSoft;
        ChildResult result;
        // If lowering fails, the result keeps its defaults and the parent sees a mismatch.
        if (::setrlimit(RLIMIT_NOFILE, &start) == 0) {
            result.status = SetOpenFilesLimit(limit);
            rlimit after{};
            ::getrlimit(RLIMIT_NOFILE, &after);
            result.soft = qint64(after.rlim_cur);
            result.hard = qint64(after.rlim_max);
        }
        // Parent and child are the same program, so the raw struct has the same layout on both
        // ends; _exit leaves without running the forked copy's exit handlers.
        const bool written = ::write(fds[1], &result, sizeof result) == ssize_t(sizeof result);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    ChildResult result;
    // A failed fork or a short read resets the result to the defaults.
    if (pid < 0 || ::read(fds[0], &result, sizeof result) != ssize_t(sizeof result))
        result = {};
    ::close(fds[0]);
    int exitStatus = 0;
    // Reaps the child so no zombie is left; its exit status is not checked, because the piped
    // struct already carries the outcome.
    if (pid > 0)
        ::waitpid(pid, &exitStatus, 0);
    return result;
}

} // namespace

class tst_SetOpenFilesLimit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void raisesNeverLowers_data();
    void raisesNeverLowers();
};

void tst_SetOpenFilesLimit::raisesNeverLowers_data()
{
    rlimit own{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &own), 0);
    // At least 256 is needed so that 128 lies above the child's starting 64 and still below the
    // hard limit.
    QVERIFY2(own.rlim_max >= 256, "the hard limit of open files is too low for this test");
    const qint64 hard = qint64(own.rlim_max);

    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("soft");
    QTest::newRow("raised") << qint64(128) << 0 << qint64(128);
    QTest::newRow("up to the hard limit") << hard << 0 << hard;
    QTest::newRow("equal: unchanged") << qint64(64) << 0 << qint64(64);
    // Every child starts at 64, so "unchanged" always means 64.
    QTest::newRow("below: unchanged") << qint64(32) << 0 << qint64(64);
    QTest::newRow("negative: unchanged") << qint64(-1) << 0 << qint64(64);
    // With an unlimited hard limit there is no larger value to request, so the failure row is
    // added only when the hard limit is finite.
    if (own.rlim_max != RLIM_INFINITY)
        QTest::newRow("above the hard limit fails, unchanged") << hard + 1 << -1 << qint64(64);
}

void tst_SetOpenFilesLimit::raisesNeverLowers()
{
    QFETCH(qint64, limit);
    QFETCH(int, status);
    QFETCH(qint64, soft);
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);

    const ChildResult result = runInChild(64, limit);
    QCOMPARE(result.status, status);
    QCOMPARE(result.soft, soft);
    // The hard limit comes back exactly as the test process has it, in every row.
    QCOMPARE(result.hard, qint64(before.rlim_max));

    rlimit after{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &after), 0);
    // The parent's soft limit is unchanged, so the change stayed inside the child.
    QCOMPARE(after.rlim_cur, before.rlim_cur);
}

QTEST_APPLESS_MAIN(tst_SetOpenFilesLimit)
#include "tst_SetOpenFilesLimit.moc"
