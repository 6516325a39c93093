/*
 * Tests DeviceSupportProfile's path choice and file reading. chosenPath is expected to prefer a
 * given override, then the disc-recording service's own profile files, and then the built-in path.
 * readProfile is checked on the built-in profile, through a symbolic link, on XML holding a NUL
 * byte, and on missing or corrupt files, where it must return a null id. All files are written
 * into one temporary directory that the test object owns.
 */
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_DeviceSupportProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosesOverrideElseServicePathsElseBuiltIn();
    void builtInProfileListsDrives();
    void readsThroughSymbolicLinks();
    void textHoldingNulReads();
    void unreadableFilesGiveNil_data();
    void unreadableFilesGiveNil();

private:
    // Created once with the test object and shared by every test function. Files are named per
    // test or per data tag so that they do not collide.
    QTemporaryDir _dir;
};

void tst_DeviceSupportProfile::choosesOverrideElseServicePathsElseBuiltIn()
{
    // If either service profile exists, chosenPath would return it instead of the built-in path,
    // so the test cannot run here.
    if (QFileInfo::exists(DeviceSupportProfile::pathToFile)
        || QFileInfo::exists(DeviceSupportProfile::leopardPathToFile))
        QSKIP("this machine has the disc-recording service's own profile");
    QCOMPARE(DeviceSupportProfile::chosenPath(), DeviceSupportProfile::builtInPath);
    const QString mine = _dir.filePath(QStringLiteral("mine.drprofile"));
    QCOMPARE(DeviceSupportProfile::chosenPath(mine), mine);
    // A null override string behaves like no override.
    QCOMPARE(DeviceSupportProfile::chosenPath(QString()), DeviceSupportProfile::builtInPath);
}

void tst_DeviceSupportProfile::builtInProfileListsDrives()
{
    const tz::Id root = DeviceSupportProfile::readProfile(DeviceSupportProfile::builtInPath);
    const auto* entries = tz::as<tz::Array>(root);
    QVERIFY(entries);
    QVERIFY(entries->count() > 0);
    const QList<tz::Id> rows = DeviceRows::supportedRowsFromProfile(root);
    // Each built-in entry is expected to give at least one row, and an entry with several
    // personalities gives more.
    QVERIFY(rows.size() >= entries->count());
    for (const tz::Id& row : rows) {
        const auto* dict = tz::as<tz::Dictionary>(row);
        QVERIFY(!tz::textOf(dict->objectForKey(modelKey)).isEmpty());
        QVERIFY(tz::as<tz::Dictionary>(dict->objectForKey(infoKey)));
    }
}

void tst_DeviceSupportProfile::readsThroughSymbolicLinks()
{
    const QString target = _dir.filePath(QStringLiteral("real.drprofile"));
    // A minimal root, one entry with an empty personalities dictionary, is enough to compare after
    // the round trip.
    const auto root = tz::Array::make({tz::Dictionary::make({{DRPersonalitiesKey, tz::Dictionary::make()}})});
    QVERIFY(tz::propertyList::writeFile(root, target));
    const QString link = _dir.filePath(QStringLiteral("link.drprofile"));
    QVERIFY(QFile::link(target, link));
    // isEqual compares the read data with the written data by value, so reading through the link
    // must give identical content.
    QVERIFY(tz::isEqual(DeviceSupportProfile::readProfile(link), root));
}

void tst_DeviceSupportProfile::textHoldingNulReads()
{
    const QString path = _dir.filePath(QStringLiteral("nul.drprofile"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the bytes after the embedded NUL. Without it the constructor would
    // stop at the NUL and write truncated XML instead.
    file.write(
        QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>A\0B</string></array></plist>", 85));
    file.close();
    const tz::Id profile = DeviceSupportProfile::readProfile(path);
    const auto* root = tz::as<tz::Array>(profile);
    QVERIFY(root);
    // Whatever the parser makes of the NUL, the file is read, not aborted on.
    QCOMPARE(root->count(), 1);
}

void tst_DeviceSupportProfile::unreadableFilesGiveNil_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not a property list") << QByteArray("DRDevicePersonalities = yes; this is no plist");
    QTest::newRow("truncated xml") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict><key>");
    QTest::newRow("truncated binary") << QByteArray("bplist00\xd1\x01\x02", 11);
}

void tst_DeviceSupportProfile::unreadableFilesGiveNil()
{
    QFETCH(QByteArray, contents);
    // The data tag becomes the file name, so each row gets its own file, and the "missing" row
    // refers to a file that is never written.
    const QString path = _dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
    if (!contents.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Each case, from a missing file to truncated binary data, must give a null id.
    QVERIFY(!DeviceSupportProfile::readProfile(path));
}

QTEST_APPLESS_MAIN(tst_DeviceSupportProfile)
#include "tst_DeviceSupportProfile.moc"
