/*
 * Tests the fork-size, Finder-information, fork-copy and descriptor-to-reference calls against
 * real files in one temporary folder that lives for the whole run, so file names must not collide
 * across test functions. Resource forks and Finder information live in an AppleDouble companion
 * beside each item. The helpers plant such companions directly with serializeAppleDouble, so each
 * call under test reads exactly what the test wrote. Results are checked with readAppleDouble or
 * by comparing raw bytes. Every call returns an OSErr that is compared as an int, with 0 meaning
 * success.
 */
#include <tzkit/Carbon/FSForks.h>

#include <tzkit/Carbon/AppleDouble.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// Holds one QTemporaryDir for the whole run; initTestCase sets _root once, so files made by one
// function are still there for later ones.
class TestFSForks : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    // Canonical path of the temporary folder, so paths built by at() compare equal to the resolved
    // paths that references carry, as in referenceOfOpenFile.
    QString _root;

    QString at(const QString& name) const { return _root + u'/' + name; }
    // True only if the file opened and every byte was written; an empty array writes nothing and
    // still succeeds, which is how the zero-length files are made.
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // Returns an empty array both for a missing file and for an empty one, so callers cannot tell
    // these apart.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Wraps the entries in an AppleDouble with a 16-byte zero filler and writes it at the
    // companion path of path; the item itself must be written separately.
    static bool writeCompanion(const QString& path, const QList<tz::AppleDoubleEntry>& entries)
    {
        tz::AppleDouble file;
        file.filler = QByteArray(16, '\0');
        file.entries = entries;
        return write(tz::appleDoubleCompanionPath(path), tz::serializeAppleDouble(file));
    }
    // Only warns when no reference exists and returns the default FSRef, so the call under test is
    // the one that reports the failure.
    static tz::FSRef refOf(const QString& path)
    {
        tz::FSRef ref;
        if (!tz::getFSRef(path, &ref))
            qWarning("no reference for %s", qPrintable(path));
        return ref;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Resolving the path makes _root match the resolved paths that references report.
        _root = QDir(_dir.path()).canonicalPath();
    }

    // Builds every fixture before adding rows, because the rows carry only names. In the
    // companions, entry 9 holds Finder information and entry 2 holds the resource fork, as the row
    // names show.
    void forkSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint64>("data");
        QTest::addColumn<quint64>("resource");
        QTest::addColumn<int>("totalStatus");
        QTest::addColumn<quint32>("forks");

        QVERIFY(write(at(u"plain"_s), "12345"));
        QVERIFY(write(at(u"withFork"_s), "12345"));
        QVERIFY(writeCompanion(at(u"withFork"_s), {{9, QByteArray(32, '\1')}, {2, QByteArray(100, 'r')}}));
        QVERIFY(write(at(u"emptyFork"_s), ""));
        QVERIFY(writeCompanion(at(u"emptyFork"_s), {{2, QByteArray("")}}));
        QVERIFY(write(at(u"finderOnly"_s), "abc"));
        QVERIFY(writeCompanion(at(u"finderOnly"_s), {{9, QByteArray(32, '\1')}}));
        QVERIFY(write(at(u"malformed"_s), "abc"));
        QVERIFY(write(tz::appleDoubleCompanionPath(at(u"malformed"_s)), "not an AppleDouble file"));
        QVERIFY(QDir(_root).mkdir(u"folder"_s));

        // With no companion there is one fork of 5 bytes and a zero resource size.
        QTest::newRow("no companion") << u"plain"_s << 0 << quint64(5) << quint64(0) << 0 << 1u;
        QTest::newRow("resource fork") << u"withFork"_s << 0 << quint64(5) << quint64(100) << 0 << 2u;
        // An entry 2 counts as a fork even at zero length, giving 2 forks; Finder information
        // alone, in the next row, does not.
        QTest::newRow("empty resource fork still a fork") << u"emptyFork"_s << 0 << quint64(0) << quint64(0) << 0 << 2u;
        QTest::newRow("Finder information only") << u"finderOnly"_s << 0 << quint64(3) << quint64(0) << 0 << 1u;
        // A companion that does not parse fails both calls with the same status. A folder fails
        // only FSGetForkSizes; its totals succeed with zero forks and zero bytes.
        QTest::newRow("malformed companion") << u"malformed"_s << -36 << quint64(0) << quint64(0) << -36 << 0u;
        QTest::newRow("folder") << u"folder"_s << -1302 << quint64(0) << quint64(0) << 0 << 0u;
    }
    void forkSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(quint64, data);
        QFETCH(quint64, resource);
        QFETCH(int, totalStatus);
        QFETCH(quint32, forks);
        const tz::FSRef ref = refOf(at(name));
        // The 99 sentinels are compared only on success, where they must have been overwritten.
        quint64 dataSize = 99;
        quint64 resourceSize = 99;
        QCOMPARE(int(tz::FSGetForkSizes(ref, &dataSize, &resourceSize)), status);
        if (status == 0) {
            QCOMPARE(dataSize, data);
            QCOMPARE(resourceSize, resource);
            // Either out-pointer may be null without changing the status.
            QCOMPARE(int(tz::FSGetForkSizes(ref, nullptr, &resourceSize)), 0);
            QCOMPARE(int(tz::FSGetForkSizes(ref, &dataSize, nullptr)), 0);
        }
        quint64 logical = 99;
        // Logical must equal data plus resource (5 + 100 = 105 for withFork), and the physical
        // size may only be larger.
        quint64 physical = 0;
        quint32 count = 99;
        QCOMPARE(int(tz::FSGetTotalForkSizes(ref, &logical, &physical, &count)), totalStatus);
        if (totalStatus == 0) {
            QCOMPARE(logical, data + resource);
            QVERIFY(physical >= logical);
            QCOMPARE(count, forks);
            QCOMPARE(int(tz::FSGetTotalForkSizes(ref, nullptr, nullptr, nullptr)), 0);
        }
        // The default FSRef is rejected with the same status in every row.
        QCOMPARE(int(tz::FSGetForkSizes(tz::FSRef{}, &dataSize, &resourceSize)), -43);
    }

    // Without a companion both 16-byte halves read as zeros and the item is not a folder. The
    // outputs start non-empty and folder starts true, to show that all three are written.
    void finderInfoWithoutCompanionIsZero()
    {
        QVERIFY(write(at(u"bare"_s), "x"));
        const tz::FSRef ref = refOf(at(u"bare"_s));
        QByteArray info = "x";
        QByteArray extended = "x";
        bool folder = true;
        QCOMPARE(int(tz::FSGetFinderInfo(ref, &info, &extended, &folder)), 0);
        QCOMPARE(info, QByteArray(16, '\0'));
        QCOMPARE(extended, QByteArray(16, '\0'));
        QVERIFY(!folder);
        QCOMPARE(int(tz::FSGetFinderInfo(ref, nullptr, nullptr, nullptr)), 0);
        // Writing zeros over nothing creates nothing.
        QCOMPARE(int(tz::FSSetFinderInfo(ref, QByteArray(16, '\0'), QByteArray(16, '\0'))), 0);
        QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(at(u"bare"_s))));
    }

    // An empty half passed to FSSetFinderInfo leaves that half as stored; a non-empty half must be
    // exactly 16 bytes.
    void finderInfoHalvesAreWrittenApart()
    {
        QVERIFY(write(at(u"flagged"_s), "x"));
        const tz::FSRef ref = refOf(at(u"flagged"_s));
        // 10 explicit bytes, with the length given so the embedded NUL is kept, then 6 zeros,
        // making 16.
        const QByteArray info = QByteArray("TEXTttxt\x40\x00", 10) + QByteArray(6, '\0');
        QCOMPARE(int(tz::FSSetFinderInfo(ref, info, QByteArray())), 0);
        QVERIFY(QFile::exists(tz::appleDoubleCompanionPath(at(u"flagged"_s))));
        tz::AppleDouble companion;
        QCOMPARE(tz::readAppleDouble(at(u"flagged"_s), &companion), tz::AppleDoubleStatus::Ok);
        QCOMPARE(companion.entries.size(), 1);
        // Stored as a single entry 9 of 32 bytes: the given half followed by a zero second half,
        // since nothing was stored before.
        QCOMPARE(companion.entry(9), info + QByteArray(16, '\0'));

        const QByteArray extended(16, '\7');
        // Setting only the second half must keep the first half written above.
        QCOMPARE(int(tz::FSSetFinderInfo(ref, QByteArray(), extended)), 0);
        QByteArray gotInfo;
        QByteArray gotExtended;
        QCOMPARE(int(tz::FSGetFinderInfo(ref, &gotInfo, &gotExtended, nullptr)), 0);
        QCOMPARE(gotInfo, info);
        QCOMPARE(gotExtended, extended);

        // 15 or 17 bytes are rejected, and the stored information stays as it was, as the read
        // just below confirms.
        QCOMPARE(int(tz::FSSetFinderInfo(ref, QByteArray(15, 'x'), QByteArray())), -50);
        QCOMPARE(int(tz::FSSetFinderInfo(ref, QByteArray(), QByteArray(17, 'x'))), -50);
        QCOMPARE(int(tz::FSGetFinderInfo(ref, &gotInfo, nullptr, nullptr)), 0);
        QCOMPARE(gotInfo, info);

        // All zero again: the companion goes.
        QCOMPARE(int(tz::FSSetFinderInfo(ref, QByteArray(16, '\0'), QByteArray(16, '\0'))), 0);
        QVERIFY(!QFile::exists(tz::appleDoubleCompanionPath(at(u"flagged"_s))));
    }

    // Folders accept Finder information too and report folder as true.
    void finderInfoOfFolderAndMalformedCompanion()
    {
        QVERIFY(QDir(_root).mkdir(u"box"_s));
        const tz::FSRef box = refOf(at(u"box"_s));
        bool folder = false;
        QCOMPARE(int(tz::FSSetFinderInfo(box, QByteArray(16, '\1'), QByteArray())), 0);
        QByteArray info;
        QCOMPARE(int(tz::FSGetFinderInfo(box, &info, nullptr, &folder)), 0);
        QVERIFY(folder);
        QCOMPARE(info, QByteArray(16, '\1'));

        QVERIFY(write(at(u"broken"_s), "x"));
        // Bytes that do not form a valid AppleDouble file. Both get and set fail on them, and the
        // failed set must not rewrite the companion, which the final read checks.
        const QByteArray garbage = "\x00\x05\x16\x07garbage";
        QVERIFY(write(tz::appleDoubleCompanionPath(at(u"broken"_s)), garbage));
        const tz::FSRef broken = refOf(at(u"broken"_s));
        QCOMPARE(int(tz::FSGetFinderInfo(broken, &info, nullptr, nullptr)), -36);
        QCOMPARE(int(tz::FSSetFinderInfo(broken, QByteArray(16, '\1'), QByteArray())), -36);
        QCOMPARE(read(tz::appleDoubleCompanionPath(at(u"broken"_s))), garbage);
    }

    // Row names relate each size to a 4096-byte block. Every row checks only that the whole source
    // arrives, so any non-empty buffer must work, from one byte to more than the file.
    void copyFork_data()
    {
        QTest::addColumn<int>("bufferSize");
        QTest::newRow("one byte") << 1;
        QTest::newRow("odd small") << 100;
        QTest::newRow("just under a block") << 4095;
        QTest::newRow("one block") << 4096;
        QTest::newRow("rounded down to two blocks") << 10000;
        QTest::newRow("larger than the file") << (1 << 20);
    }
    void copyFork()
    {
        QFETCH(int, bufferSize);
        // 3 blocks plus 17 bytes, so the last chunk is partial. The pattern differs between
        // positions 4096 apart because i/251 changes, so a block written at the wrong offset would
        // be caught.
        QByteArray source(3 * 4096 + 17, Qt::Uninitialized);
        for (qsizetype i = 0; i < source.size(); ++i)
            source[i] = char(i * 7 + i / 251);
        QVERIFY(write(at(u"source"_s), source));
        QVERIFY(write(at(u"destination"_s), QByteArray(5 * 4096, 'd'))); // longer: must be cut
        const int from = ::open(QFile::encodeName(at(u"source"_s)).constData(), O_RDONLY | O_CLOEXEC);
        const int to = ::open(QFile::encodeName(at(u"destination"_s)).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(from >= 0 && to >= 0);
        char scratch[10];
        // Moving from 10 bytes forward checks that the copy starts at offset 0 and not at the
        // descriptor's position, since the destination must equal the whole source.
        QCOMPARE(::read(from, scratch, sizeof scratch), ssize_t(sizeof scratch)); // not at the start
        const auto buffer = std::make_unique<char[]>(size_t(bufferSize));
        const tz::OSErr status = tz::FSCopyFork(from, to, std::span<char>(buffer.get(), size_t(bufferSize)));
        ::close(from);
        ::close(to);
        QCOMPARE(int(status), 0);
        // The destination held 5 blocks; equality shows it was cut to the source's 12305 bytes.
        QCOMPARE(read(at(u"destination"_s)), source);
    }

    // An empty buffer, a negative descriptor on either side, and a destination opened read-only
    // must each fail; only the last is not matched to an exact status.
    void copyForkErrors()
    {
        QVERIFY(write(at(u"small"_s), "abc"));
        const int from = ::open(QFile::encodeName(at(u"small"_s)).constData(), O_RDONLY | O_CLOEXEC);
        const int readOnly = ::open(QFile::encodeName(at(u"small"_s)).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(from >= 0 && readOnly >= 0);
        std::vector<char> buffer(4096);
        QCOMPARE(int(tz::FSCopyFork(from, readOnly, std::span<char>())), -50);
        QCOMPARE(int(tz::FSCopyFork(from, -1, buffer)), -51);
        QCOMPARE(int(tz::FSCopyFork(-1, readOnly, buffer)), -51);
        // The destination is the same 3-byte file opened read-only, so it can be neither truncated
        // nor written, and its contents must survive.
        QVERIFY(tz::FSCopyFork(from, readOnly, buffer) != 0); // cannot be cut or written
        ::close(from);
        ::close(readOnly);
        QCOMPARE(read(at(u"small"_s)), QByteArray("abc"));
    }

    // The reference of an open file follows renames and ends with removal.
    void referenceOfOpenFile()
    {
        QVERIFY(write(at(u"open"_s), "x"));
        const int fd = ::open(QFile::encodeName(at(u"open"_s)).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        tz::FSRef ref;
        // The reference from the descriptor equals the one made from the path.
        QCOMPARE(int(tz::FileRefNumGetFSRef(fd, &ref)), 0);
        QCOMPARE(ref, refOf(at(u"open"_s)));
        QVERIFY(QFile::rename(at(u"open"_s), at(u"renamed"_s)));
        QCOMPARE(int(tz::FileRefNumGetFSRef(fd, &ref)), 0);
        // After the rename, the reference follows the open file to its new name.
        QCOMPARE(ref.path, at(u"renamed"_s));
        QVERIFY(QFile::remove(at(u"renamed"_s)));
        // Once the file is unlinked, the descriptor still works but names no item: the call fails
        // and resets ref to the null reference.
        QCOMPARE(int(tz::FileRefNumGetFSRef(fd, &ref)), -43);
        QVERIFY(ref.isNull());
        ::close(fd);
        // A closed descriptor gives a status of its own, different from an unlinked file's.
        QCOMPARE(int(tz::FileRefNumGetFSRef(fd, &ref)), -51);
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        // A pipe is open but is not a file system item, so it reports like the removed file.
        QCOMPARE(int(tz::FileRefNumGetFSRef(pipeEnds[0], &ref)), -43);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        QCOMPARE(int(tz::FileRefNumGetFSRef(0, nullptr)), -50);
    }
};

QTEST_GUILESS_MAIN(TestFSForks)
#include "tst_FSForks.moc"
