#include <tzkit/Foundation/AtomicWrite.h>

#include "support/LockedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs body in a child process; its exit status, or -1 when it did not exit.
template <typename Body>
pid_t startChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int statusOf(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A version of the file: its number repeated to size bytes.
QByteArray version(int number, qsizetype size)
{
    return QByteArray::number(number).append('\n').repeated(size / 8).leftJustified(size, '.', true);
}

// Whether this run's file system refuses O_TMPFILE, as tst_AtomicWrite_noTmpfile's preload makes it.
bool withoutUnnamedFiles(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd < 0 && errno == EOPNOTSUPP;
}

} // namespace

// Replacing files in real folders: what is left beside the file, what the file keeps, and the
// failures that must leave the old file alone.
class tst_AtomicWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leavesOnlyTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stale"); // a companion a killed writer left, or none
        QTest::newRow("new file") << u"file.txt"_s << QString();
        QTest::newRow("a killed writer's companion") << u"file.txt"_s << u".file.txt.saving"_s;
        // ".name.saving" would be longer than a name may be: the companion's name is a digest.
        QTest::newRow("name of 250 characters") << QString(250, u'n') << QString();
    }
    void leavesOnlyTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, stale);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(put(path, "old"));
        if (!stale.isEmpty())
            QVERIFY(put(dir.filePath(stale), "whole copy of an earlier save"));
        QString error;
        QVERIFY2(tz::writeAtomically("new", path, &error), qPrintable(error));
        QCOMPARE(contents(path), QByteArray("new"));
        QCOMPARE(names(dir.path()), QStringList(name));
    }

    void keepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(u"target"_s);
        const QString link = dir.filePath(u"link"_s);
        QVERIFY(put(target, "old"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        QVERIFY(QFile::link(target, link));
        QVERIFY(tz::writeAtomically("new", link));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), QByteArray("new"));
        struct stat info
        {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(names(dir.path()), QStringList({u"link"_s, u"target"_s}));

        // A new file gets what the umask allows.
        const mode_t mask = ::umask(027);
        QVERIFY(tz::writeAtomically("fresh", dir.filePath(u"fresh"_s)));
        ::umask(mask);
        QVERIFY(::stat(QFile::encodeName(dir.filePath(u"fresh"_s)).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
    }

    void initTestCase()
    {
        // The second run must really take the path without unnamed files.
        QTemporaryDir dir;
        QCOMPARE(withoutUnnamedFiles(dir.path()), qEnvironmentVariableIsSet("TZ_EXPECT_NO_TMPFILE"));
    }

    // Writers to one path at once all succeed, and the file is one of their versions, whole.
    void concurrentWritersAllSucceed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"shared"_s);
        constexpr int writers = 6;
        constexpr int saves = 40;
        QList<pid_t> children;
        for (int writer = 0; writer < writers; ++writer) {
            children.append(startChild([&] {
                for (int save = 0; save < saves; ++save) {
                    QString error;
                    if (!tz::writeAtomically(version(writer * saves + save, 20000), path, &error)) {
                        std::fprintf(stderr, "writer %d, save %d: %s\n", writer, save, qPrintable(error));
                        return 1;
                    }
                }
                return 0;
            }));
        }
        for (const pid_t child : std::as_const(children))
            QCOMPARE(statusOf(child), 0);
        const QByteArray last = contents(path);
        const int number = last.left(last.indexOf('\n')).toInt();
        QCOMPARE(last, version(number, 20000));
        QCOMPARE(names(dir.path()), QStringList(u"shared"_s));
    }

    // A writer killed at any moment leaves the old or the new file whole; whatever else it
    // leaves is one of its own files, and the next write removes it.
    void killedWritersLeaveTheOldOrNewFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"saved"_s);
        constexpr qsizetype size = 4 << 20;
        const QByteArray older = version(1, size);
        const QByteArray newer = version(2, size);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(tz::writeAtomically(older, path));
        const qint64 saveMicroseconds = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
        const QRegularExpression own(u"^\\.saved\\.saving(-[a-z0-9]{8})?$"_s);
        int leftovers = 0;
        for (int round = 0; round < 30; ++round) {
            const pid_t child = startChild([&] {
                for (bool isNew = true;; isNew = !isNew)
                    (void)tz::writeAtomically(isNew ? newer : older, path);
                return 0;
            });
            QVERIFY(child > 0);
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(saveMicroseconds * 3)));
            ::kill(child, SIGKILL);
            QCOMPARE(statusOf(child), -1);
            const QByteArray now = contents(path);
            QVERIFY2(now == older || now == newer, qPrintable(u"round %1: neither version"_s.arg(round)));
            const QStringList left = names(dir.path());
            for (const QString& name : left) {
                QVERIFY2(name == u"saved"_s || own.match(name).hasMatch(), qPrintable(name));
                // With unnamed files only a whole companion can be left.
                if (name == u".saved.saving"_s)
                    QVERIFY(contents(dir.filePath(name)) == older || contents(dir.filePath(name)) == newer);
            }
            leftovers += int(left.size() > 1);
            QVERIFY(tz::writeAtomically(now, path));
            QCOMPARE(names(dir.path()), QStringList(u"saved"_s));
        }
        qInfo("30 kills: something left beside the file %d times, removed by the next write", leftovers);
    }

    void failuresKeepTheOldFile()
    {
        QTemporaryDir dir;
        QString error;
        errno = 0;
        QVERIFY(!tz::writeAtomically("x", dir.filePath(u"none/file"_s), &error));
        QCOMPARE(errno, ENOENT);
        QCOMPARE(error, u"No such file or directory"_s);

        QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
        QVERIFY(!tz::writeAtomically("x", dir.filePath(u"folder"_s), &error));
        QCOMPARE(errno, EISDIR);
        QVERIFY(QFileInfo(dir.filePath(u"folder"_s)).isDir());

        const QString locked = dir.filePath(u"locked"_s);
        QVERIFY(QDir(dir.path()).mkdir(u"locked"_s));
        QVERIFY(put(locked + u"/file"_s, "old"));
        {
            const LockedFolder lock(locked);
            QVERIFY2(lock.isLocked(), qPrintable(lock.error()));
            QVERIFY(!tz::writeAtomically("new", locked + u"/file"_s, &error));
            QVERIFY2(errno == EPERM || errno == EACCES, qPrintable(error));
        }
        QCOMPARE(contents(locked + u"/file"_s), QByteArray("old"));
        QCOMPARE(names(locked), QStringList(u"file"_s));

        QVERIFY(!tz::writeAtomically("x", QString(), &error));
        QCOMPARE(error, u"No file name given"_s);
    }
};

QTEST_APPLESS_MAIN(tst_AtomicWrite)
#include "tst_AtomicWrite.moc"
