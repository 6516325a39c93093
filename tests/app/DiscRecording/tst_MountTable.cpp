/*
 * Checks that mount points are found in Linux mountinfo text by device number. The data-driven
 * case feeds handwritten tables through tz::parseMountInfo and then DiscRecording::mountPointIn
 * for device 11:0. The last case reads the process's own table and looks up the root file system's
 * device through DiscRecording::deviceMountPoint. A null string means "not mounted", so each
 * result is compared both for its text and for being null.
 */
#include "app/DiscRecording/MountTable.h"

#include <QTest>

#include <sys/sysmacros.h>

class tst_MountTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mountPointOfDevice_data();
    void mountPointOfDevice();
    void ownTableIsRead();
};

void tst_MountTable::mountPointOfDevice_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("mountPoint"); // null: not mounted
    // Each row is one mountinfo line: mount ID, parent ID, major:minor, root, mount point,
    // options, optional fields, the "-" separator, file-system type, source and super options.
    const QByteArray root("28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n");
    QTest::newRow("mounted disc") << root + "420 28 11:0 / /media/a/DISC ro - udf /dev/sr0 ro\n"
                                  << QStringLiteral("/media/a/DISC");
    QTest::newRow("last line without its line end")
        << root + "420 28 11:0 / /media/a/DISC ro - udf /dev/sr0 ro" << QStringLiteral("/media/a/DISC");
    // Mountinfo writes a blank in a path as the octal escape \040, and the expected result shows
    // it decoded.
    QTest::newRow("escaped blank in the mount point")
        << QByteArray("420 28 11:0 / /media/a/MY\\040DISC ro - iso9660 /dev/sr0 ro\n") << QStringLiteral("/media/a/MY DISC");
    // Device 11:0 is mounted twice, and the first mount in table order is the one returned.
    QTest::newRow("first of two mounts") << root + "420 28 11:0 / /media/a/DISC ro - udf /dev/sr0 ro\n"
                                                   "421 28 11:0 / /mnt/bind ro - udf /dev/sr0 ro\n"
                                         << QStringLiteral("/media/a/DISC");
    // Same major but minor 1, so 11:0 is not found.
    QTest::newRow("another minor") << root + "420 28 11:1 / /media/a/DISC ro - udf /dev/sr1 ro\n" << QString();
    // 11:0 appears as mount ID, root, mount point and source, but the device field is 8:1, so only
    // that field decides a match.
    QTest::newRow("number elsewhere on the line")
        << QByteArray("11:0 28 8:1 /11:0 /mnt/11:0 rw - ext4 11:0 rw\n") << QString();
    // A line cut off after the device field gives no mount point.
    QTest::newRow("truncated line") << QByteArray("420 28 11:0") << QString();
    QTest::newRow("empty table") << QByteArray() << QString();
}

void tst_MountTable::mountPointOfDevice()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, mountPoint);
    const QString found = DiscRecording::mountPointIn(tz::parseMountInfo(table), makedev(11, 0));
    QCOMPARE(found, mountPoint);
    // QString comparison treats null and empty as equal, so whether the result is null is checked
    // on its own.
    QCOMPARE(found.isNull(), mountPoint.isNull());
}

void tst_MountTable::ownTableIsRead()
{
    // The root file system is mounted in every process's table.
    const QList<tz::MountInfoEntry> mounts = tz::readMountInfo();
    const auto root = std::find_if(mounts.cbegin(), mounts.cend(),
                                   [](const tz::MountInfoEntry& e) { return e.mountPoint == u"/"; });
    QVERIFY(root != mounts.cend());
    // The dev_t is rebuilt from the entry's major and minor, so the lookup starts from a device
    // number, as a real query would.
    QVERIFY(!DiscRecording::deviceMountPoint(makedev(root->major, root->minor)).isNull());
}

QTEST_APPLESS_MAIN(tst_MountTable)
#include "tst_MountTable.moc"
