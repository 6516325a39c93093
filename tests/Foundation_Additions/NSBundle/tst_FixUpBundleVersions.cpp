/*
 * Checks FixUpBundleVersions against an Info.plist written into a temporary Tool.app that stays
 * the main bundle for the whole test case. writeInfo builds a dictionary of string entries and
 * saves it in the chosen format, and valueInFile reads the file back, so each check sees only what
 * reached the disk. The table covers a version added before each sign in the get-info string, a
 * short version copied from CFBundleVersion, and rows where nothing changes. Later tests show that
 * a write into a locked folder leaves the file as it was, and that a missing file is not created.
 */
#include <tzkit/Foundation_Additions/NSBundle/FixUpBundleVersions.h>

#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>

#include "support/LockedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Registering the enum lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(tz::propertyList::Format)

// The short version filled in on a real temporary bundle set as the main bundle.
class TestFixUpBundleVersions : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;

    // Every helper uses this one path inside _dir, which lives as long as the test object.
    QString infoPath() const { return _dir.filePath(u"Tool.app/Contents/Info.plist"_s); }

    bool writeInfo(const QList<std::pair<QString, QString>>& entries, tz::propertyList::Format format)
    {
        QList<tz::Dictionary::Entry> pairs;
        for (const auto& [key, value] : entries)
            pairs.append({tz::str(key), tz::str(value)});
        // The first call creates Tool.app/Contents, and later rows overwrite the same file.
        return QDir().mkpath(QFileInfo(infoPath()).path())
            && tz::propertyList::writeFile(tz::Dictionary::make(pairs), infoPath(), format);
    }

    QString valueInFile(const QString& key) const
    {
        const auto info = tz::cast<tz::Dictionary>(tz::propertyList::readFile(infoPath()));
        // "<unreadable>" tells a file that could not be read apart from a missing key, which comes
        // back as the null string the table uses for none.
        return info ? tz::textOf(info->objectForKey(key)) : u"<unreadable>"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // The bundle is set once here because every row uses the same file; cleanupTestCase resets
        // it.
        tz::bundle::setMainBundlePath(_dir.filePath(u"Tool.app"_s));
    }
    void cleanupTestCase() { tz::bundle::setMainBundlePath(QString()); }

    void fixUp_data()
    {
        QTest::addColumn<QString>("version");    // none: no CFBundleVersion
        QTest::addColumn<QString>("getInfo");    // none: no CFBundleGetInfoString
        QTest::addColumn<QString>("shortGiven"); // none: no CFBundleShortVersionString
        QTest::addColumn<tz::propertyList::Format>("format");
        QTest::addColumn<QString>("getInfoAfter");
        QTest::addColumn<QString>("shortAfter");
        const QString sign = QString(QChar(0x00A9));
        const auto xml = tz::propertyList::Format::Xml;
        const auto binary = tz::propertyList::Format::Binary;
        // Worked example: version 1.2 and "Tool <sign> 2005" give "Tool 1.2 <sign> 2005", so the
        // version and a space go in before the sign.
        QTest::newRow("sign gets the version") << u"1.2"_s << u"Tool "_s + sign + u" 2005"_s << QString() << xml
                                               << u"Tool 1.2 "_s + sign + u" 2005"_s << u"1.2"_s;
        // Each of the two signs gets "3 " in front of it, and the file must still be binary
        // afterwards.
        QTest::newRow("every sign, binary file kept binary")
            << u"3"_s << sign + u"a"_s + sign << QString() << binary << u"3 "_s + sign + u"a3 "_s + sign << u"3"_s;
        QTest::newRow("no sign: unchanged")
            << u"1.2"_s << u"Tool 2005"_s << QString() << xml << u"Tool 2005"_s << u"1.2"_s;
        // An existing short version stops every change, the get-info string included.
        QTest::newRow("short version present: nothing")
            << u"1.2"_s << u"Tool "_s + sign << u"0.9"_s << xml << u"Tool "_s + sign << u"0.9"_s;
        // With no get-info string, only the short version is added, copied from CFBundleVersion.
        QTest::newRow("no get-info string: short version only")
            << u"1.2"_s << QString() << QString() << xml << QString() << u"1.2"_s;
        // Without CFBundleVersion there is nothing to copy or insert.
        QTest::newRow("no version: nothing")
            << QString() << u"Tool "_s + sign << QString() << xml << u"Tool "_s + sign << QString();
    }
    void fixUp()
    {
        QFETCH(QString, version);
        QFETCH(QString, getInfo);
        QFETCH(QString, shortGiven);
        QFETCH(tz::propertyList::Format, format);
        QFETCH(QString, getInfoAfter);
        QFETCH(QString, shortAfter);
        // CFBundleName is always written so that the check below can show that unrelated keys
        // survive the rewrite.
        QList<std::pair<QString, QString>> entries{{u"CFBundleName"_s, u"Tool"_s}};
        if (!version.isNull())
            entries.append({u"CFBundleVersion"_s, version});
        if (!getInfo.isNull())
            entries.append({u"CFBundleGetInfoString"_s, getInfo});
        if (!shortGiven.isNull())
            entries.append({u"CFBundleShortVersionString"_s, shortGiven});
        QVERIFY(writeInfo(entries, format));

        // The call takes no arguments and works on the main bundle's Info.plist set in
        // initTestCase.
        tz::FixUpBundleVersions();

        QCOMPARE(valueInFile(u"CFBundleGetInfoString"_s), getInfoAfter);
        QCOMPARE(valueInFile(u"CFBundleShortVersionString"_s), shortAfter);
        QCOMPARE(valueInFile(u"CFBundleName"_s), u"Tool"_s);
        QFile file(infoPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Binary property lists begin with the bytes "bplist", so the first six bytes show whether
        // the rewrite kept the original format.
        QCOMPARE(file.read(6) == "bplist", format == tz::propertyList::Format::Binary);
    }

    void failedWriteIsIgnored()
    {
        // No short version is written, so a write that succeeded would add one.
        QVERIFY(writeInfo({{u"CFBundleVersion"_s, u"1.2"_s}}, tz::propertyList::Format::Xml));
        {
            // If the folder cannot be locked on this system, the test is skipped rather than
            // failed.
            const LockedFolder locked(QFileInfo(infoPath()).path());
            if (!locked.isLocked())
                QSKIP(qPrintable(u"cannot lock the folder: "_s + locked.error()));
            // Calling inside this block ends the LockedFolder's lifetime before the file is read
            // back.
            tz::FixUpBundleVersions();
        }
        // No short version reached the file, and the failed write did not stop the test.
        QVERIFY(valueInFile(u"CFBundleShortVersionString"_s).isNull());
        QCOMPARE(valueInFile(u"CFBundleVersion"_s), u"1.2"_s);
    }

    void missingFileChangesNothing()
    {
        // Test functions run in declaration order, so the file written by earlier tests is still
        // here to be removed.
        QVERIFY(QFile::remove(infoPath()));
        tz::FixUpBundleVersions();
        // A missing Info.plist is not recreated by the fix-up.
        QVERIFY(!QFileInfo::exists(infoPath()));
    }
};

QTEST_GUILESS_MAIN(TestFixUpBundleVersions)
#include "tst_FixUpBundleVersions.moc"
