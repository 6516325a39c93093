/*
 * Tests SynchronousTaskWrapper, which runs a program, waits for it, and returns its standard
 * output, and its error text when asked. Most rows run a helper program whose path comes from
 * TZ_TASK_HELPER. Its flags pick how much it writes, its exit status, how long it lingers and
 * whether it ignores termination. run checks output, error text, what reaches our standard error,
 * the time taken, and that no child process is left behind. pathRule checks validTaskPath. The
 * last two slots check that the caller's event loop turns during the wait and that two threads can
 * each run a task at once.
 */
#include <tzkit/Foundation_Additions/SynchronousTaskWrapper/SynchronousTaskWrapper.h>

#include <tzkit/Foundation/AutoreleaseScope.h>

#include "support/StdErrCapture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;
using tz::SynchronousTaskWrapper;

namespace {

// Path of the helper program, given by the build as the TZ_TASK_HELPER macro.
const QString helper = QStringLiteral(TZ_TASK_HELPER);

// The alphabet repeated: letters(3) is "abc", which is what the helper's --out 3 rows expect.
QByteArray letters(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// True when no process (running or zombie) with the id written to the file exists.
bool processGone(const QString& pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int pid = file.readAll().trimmed().toInt();
    // Signal 0 only checks that the process exists. ESRCH means there is none, and a zombie still
    // exists, so an unreaped child fails. An unreadable file or a pid of 0 or less also gives
    // false.
    return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

class TestSynchronousTaskWrapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Bare names are looked up in the working directory first: make it one we control.
        QVERIFY(QDir::setCurrent(_dir.path()));
        // A folder named like a tool in /usr/bin, so a bare name matching a folder here must fall
        // through to /usr/bin.
        QVERIFY(QDir().mkdir(u"printf"_s));
        // A file that looks like a script but is not made executable.
        QFile plain(u"not-executable"_s);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
        // Names the file where the helper's pid is looked for by processGone.
        qputenv("TZ_TASK_HELPER_PID_FILE", QFile::encodeName(_dir.filePath(u"pid"_s)));
        // The helper's folder is on PATH, which bare names must not use.
        qputenv("PATH", QFile::encodeName(QFileInfo(helper).path()) + ':' + qgetenv("PATH"));
    }

    void run_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("askErrors");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("errors");
        // What must appear on our standard error; empty: nothing may.
        QTest::addColumn<QString>("stderrHas");

        // Null and empty differ. Null output means no run, and empty output means the program ran
        // and wrote nothing. Likewise, null error text means none was given back, and empty means
        // errors were asked for and none were written.
        const QByteArray none;
        const QByteArray empty("");
        const QString noText;
        const QString emptyText(u""_s);
        // The bare name resolves under /usr/bin and the program writes nothing.
        QTest::newRow("bare name under /usr/bin") << u"true"_s << QStringList() << false << empty << noText << u""_s;
        QTest::newRow("bare name of a folder here: /usr/bin tried")
            << u"printf"_s << QStringList{u"a%sc"_s, u"b"_s} << true << QByteArray("abc") << emptyText << u""_s;
        // A relative path of two components is not looked up anywhere, so nothing runs.
        QTest::newRow("relative path of two components, missing")
            << u"no/true"_s << QStringList() << true << none << noText << u""_s;
        QTest::newRow("existing folder path") << _dir.path() << QStringList() << true << none << noText << u""_s;
        QTest::newRow("empty path") << u""_s << QStringList() << true << none << noText << u""_s;
        // The helper's folder is on PATH, yet a bare name must not find it there.
        QTest::newRow("PATH is not searched")
            << u"tz_task_helper"_s << QStringList() << false << none << noText << u""_s;
        QTest::newRow("writes nothing") << helper << QStringList() << false << empty << noText << u""_s;
        QTest::newRow("arguments verbatim") << helper << QStringList{u"--args"_s, u"a b"_s, u""_s, u"\u00e9"_s} << false
                                            << QByteArray("a b\n\n\xc3\xa9\n") << noText << u""_s;
        // 3000000 bytes, far more than one pipe read, so the output must be gathered in many
        // pieces.
        QTest::newRow("output in many chunks")
            << helper << QStringList{u"--out"_s, u"3000000"_s} << false << letters(3000000) << noText << u""_s;
        // A nonzero exit status keeps the output and logs the status and the arguments.
        QTest::newRow("status 3: output kept, logged")
            << helper << QStringList{u"--out"_s, u"3"_s, u"--exit"_s, u"3"_s} << false << QByteArray("abc") << noText
            << u"(-[SynchronousTaskWrapper(privateMethods) executeTaskWithErrors:]) Task ended badly. Status: 3, "
               "arguments: (\n    --out,\n    3,\n    --exit,\n    3\n)"_s;
        QTest::newRow("errors asked, none written")
            << helper << QStringList{u"--out"_s, u"2"_s} << true << QByteArray("ab") << emptyText << u""_s;
        // 2000000 bytes of error text while the output is also read, so both pipes must be emptied
        // as the child runs.
        QTest::newRow("errors collected, more than a pipe holds")
            << helper << QStringList{u"--err"_s, u"2000000"_s, u"--out"_s, u"1"_s} << true << QByteArray("a")
            << QString(2000000, u'e') << u""_s;
        // Error text not asked for passes through to our own standard error.
        QTest::newRow("errors not asked go to ours")
            << helper << QStringList{u"--err"_s, u"3"_s} << false << empty << noText << u"eee"_s;
        // Error text that is not valid UTF-8 yields null text, while the output is still returned.
        QTest::newRow("errors not UTF-8") << helper << QStringList{u"--bad-utf8-err"_s, u"--out"_s, u"1"_s} << true
                                          << QByteArray("a") << noText << u""_s;
        // "late" arrives on the pipe after the helper itself has exited, and must still be
        // collected: "ab" + "late".
        QTest::newRow("output drained after the child exits")
            << helper << QStringList{u"--out"_s, u"2"_s, u"--late-writer"_s, u"0.3"_s} << false << QByteArray("ablate")
            << noText << u""_s;
        // The child closes its output and lingers, so the wrapper ends it; status 15 is logged.
        QTest::newRow("closes output and keeps running: terminated")
            << helper << QStringList{u"--out"_s, u"3"_s, u"--close-stdout"_s, u"--linger"_s, u"60"_s} << false
            << QByteArray("abc") << noText << u"Task ended badly. Status: 15,"_s;
        // The child ignores the termination request, so it is killed, and status 9 is logged.
        QTest::newRow("ignores the terminate request: killed")
            << helper
            << QStringList{u"--ignore-term"_s, u"--out"_s, u"3"_s, u"--close-stdout"_s, u"--linger"_s, u"60"_s} << true
            << QByteArray("abc") << emptyText << u"Task ended badly. Status: 9,"_s;
        // An existing file that cannot be executed yields null output and empty error text, and an
        // exception report reaches standard error.
        QTest::newRow("exists, cannot be executed")
            << _dir.filePath(u"not-executable"_s) << QStringList() << true << none << emptyText
            << u"Exception caught in SynchronousTaskWrapper.cpp before line "_s;
        QTest::newRow("cannot be executed: the report names the run")
            << _dir.filePath(u"not-executable"_s) << QStringList() << false << none << noText
            << u"(in -[SynchronousTaskWrapper(privateMethods) executeTaskWithErrors:]):\n\t\"NSInvalidArgumentException\""_s;
    }
    void run()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, arguments);
        QFETCH(bool, askErrors);
        QFETCH(QByteArray, output);
        QFETCH(QString, errors);
        QFETCH(QString, stderrHas);

        const QString pidFile = _dir.filePath(u"pid"_s);
        // Any pid from an earlier row is removed, so only this row's child is checked.
        QFile::remove(pidFile);

        // A marker value that shows whether the error text was written at all.
        QString errorText = u"untouched"_s;
        QByteArray result;
        QElapsedTimer clock;
        clock.start();
        {
            StdErrCapture capture;
            result = askErrors ? SynchronousTaskWrapper::executeWithArgsErrors(path, arguments, &errorText)
                               : SynchronousTaskWrapper::executeWithArgs(path, arguments);
            const QString logged = QString::fromUtf8(capture.text());
            if (stderrHas.isEmpty())
                QCOMPARE(logged, QString());
            else
                QVERIFY2(logged.contains(stderrHas), qPrintable(logged));
        }
        // Far below the 60 s a lingering child would keep running.
        QVERIFY(clock.elapsed() < 30000);

        // Null-ness and size are compared before content, so a failure with megabytes of data
        // stays readable.
        QCOMPARE(result.isNull(), output.isNull());
        QCOMPARE(result.size(), output.size());
        QVERIFY(result == output);
        if (askErrors) {
            QCOMPARE(errorText.isNull(), errors.isNull());
            QCOMPARE(errorText, errors);
        } else {
            QCOMPARE(errorText, u"untouched"_s);
        }
        // The pid file exists only if the helper started; its process must be gone and reaped.
        if (QFile::exists(pidFile))
            QVERIFY2(processGone(pidFile), "the child is still there (running or not reaped)");
    }

    void pathRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("existing file as given") << helper << helper;
        // A bare name is accepted as its /usr/bin path.
        QTest::newRow("bare name") << u"sh"_s << u"/usr/bin/sh"_s;
        QTest::newRow("bare name missing everywhere") << u"no-such-tool-here"_s << QString();
        // The folder named printf here is skipped for /usr/bin/printf.
        QTest::newRow("bare name of a folder here") << u"printf"_s << u"/usr/bin/printf"_s;
        // A file here with the bare name is accepted as given, even though it cannot be executed.
        QTest::newRow("bare name of a file here") << u"not-executable"_s << u"not-executable"_s;
        QTest::newRow("absolute, missing") << u"/usr/bin/no-such-tool-here"_s << QString();
        // A folder given by an absolute path is refused.
        QTest::newRow("absolute folder") << u"/usr/bin"_s << QString();
        QTest::newRow("two components, missing") << u"bin/sh"_s << QString();
    }
    void pathRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, accepted);
        const QString got = SynchronousTaskWrapper::validTaskPath(path);
        QCOMPARE(got.isNull(), accepted.isNull());
        QCOMPARE(got, accepted);
    }

    // The caller's event loop turns while it waits, each step in a scope of its own.
    void waitStepsTurnTheCallersLoop()
    {
        // The outer scope, which the timer's slot must not see as current.
        tz::AutoreleaseScope outer;
        int ticks = 0;
        bool ownScopes = true;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            // Each tick must run with a scope current, and that scope must not be the outer one.
            ownScopes = ownScopes && tz::AutoreleaseScope::current() && tz::AutoreleaseScope::current() != &outer;
        });
        // Ticks every 5 ms while the helper lingers for 0.3 s, so at least 5 ticks are expected.
        timer.start(5);
        const QByteArray result =
            SynchronousTaskWrapper::executeWithArgs(helper, {u"--linger"_s, u"0.3"_s, u"--out"_s, u"1"_s});
        QCOMPARE(result, QByteArray("a"));
        QVERIFY(ticks >= 5);
        QVERIFY(ownScopes);
    }

    void separateThreadsRunSeparateInstances()
    {
        QByteArray first;
        QByteArray second;
        // Two threads run at once. Different output sizes would show if one thread got the other's
        // output.
        std::unique_ptr<QThread> a(QThread::create([&] {
            first = SynchronousTaskWrapper::executeWithArgs(helper, {u"--out"_s, u"200000"_s});
        }));
        std::unique_ptr<QThread> b(QThread::create([&] {
            second = SynchronousTaskWrapper::executeWithArgs(helper, {u"--out"_s, u"300000"_s});
        }));
        a->start();
        b->start();
        // Each thread gets up to 60000 ms to finish.
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        QVERIFY(first == letters(200000));
        QVERIFY(second == letters(300000));
    }

private:
    QTemporaryDir _dir;
};

QTEST_GUILESS_MAIN(TestSynchronousTaskWrapper)
#include "tst_SynchronousTaskWrapper.moc"
