/*
 * Checks the volume reported for real paths against the system mount table. mountOf picks the
 * mount whose folder is the longest leading part of a canonical path. The tests compare device,
 * mount point and file system type, plus the device numbers from stat. Links and a leading "~/"
 * must lead to the right volume, and a failed lookup must leave the outputs unchanged.
 */
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerDiskInfo.h>

#include <tzkit/Carbon/MountInfo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;

// The volume of real paths, checked against the mount table line whose device numbers and
// mount point fit.
class TestDiskInfo : public QObject
{
    Q_OBJECT

    // The mount whose folder is the longest leading part of a canonical path.
    static tz::MountInfoEntry mountOf(const QString& canonical)
    {
        tz::MountInfoEntry best;
        for (const tz::MountInfoEntry& entry : tz::readMountInfo()) {
            // The mount point must match whole path segments, so a mount at /ho does not hold
            // /home. The root holds every path.
            const bool holds = entry.mountPoint == u"/" || canonical == entry.mountPoint
                || canonical.startsWith(entry.mountPoint + u'/');
            // With >=, a later table entry for the same folder replaces an earlier one.
            if (holds && entry.mountPoint.size() >= best.mountPoint.size())
                best = entry;
        }
        return best;
    }

private Q_SLOTS:
    void volumeOfExistingPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the root") << u"/"_s;
        QTest::newRow("process table") << u"/proc/self/status"_s;
        QTest::newRow("a temporary folder") << QDir::tempPath();
    }
    void volumeOfExistingPaths()
    {
        QFETCH(QString, path);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const tz::MountInfoEntry expected = mountOf(canonical);
        // An empty mount point would mean no entry matched, which would make the later compares
        // meaningless.
        QVERIFY(!expected.mountPoint.isEmpty());

        QString device, mountPoint, fileSystem;
        QVERIFY(tz::deviceMountPointFileSystemForFilePath(&device, &mountPoint, &fileSystem, path));
        QCOMPARE(mountPoint, expected.mountPoint);
        QCOMPARE(device, expected.source);
        QCOMPARE(fileSystem, expected.fileSystemType);
        struct stat info
        {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The device numbers from stat must be the ones the chosen table line lists.
        QCOMPARE(major(info.st_dev), expected.major);
        QCOMPARE(minor(info.st_dev), expected.minor);
    }

    void linkAndTildeLeadToTheVolume()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(u"proc"_s);
        QVERIFY(QFile::link(u"/proc"_s, link));
        QString fileSystem;
        // The link is followed to the volume of its target. Null output pointers are allowed for
        // the values not wanted.
        QVERIFY(tz::deviceMountPointFileSystemForFilePath(nullptr, nullptr, &fileSystem, link));
        QCOMPARE(fileSystem, u"proc"_s);

        QString home;
        // A leading "~/" is taken as the home folder, whose mount comes from its canonical path.
        QVERIFY(tz::deviceMountPointFileSystemForFilePath(nullptr, &home, nullptr, u"~/"_s));
        QCOMPARE(home, mountOf(QFileInfo(QDir::homePath()).canonicalFilePath()).mountPoint);
    }

    void missingPathSetsNothing()
    {
        QString device = u"unchanged"_s, mountPoint = u"unchanged"_s, fileSystem = u"unchanged"_s;
        QVERIFY(!tz::deviceMountPointFileSystemForFilePath(&device, &mountPoint, &fileSystem,
                                                           u"/nonexistent-folder-of-tests/x"_s));
        // An empty path fails too, and neither failure writes any output.
        QVERIFY(!tz::deviceMountPointFileSystemForFilePath(&device, &mountPoint, &fileSystem, u""_s));
        QCOMPARE(device, u"unchanged"_s);
        QCOMPARE(mountPoint, u"unchanged"_s);
        QCOMPARE(fileSystem, u"unchanged"_s);
    }
};

QTEST_GUILESS_MAIN(TestDiskInfo)
#include "tst_TzNSFileManagerDiskInfo.moc"
