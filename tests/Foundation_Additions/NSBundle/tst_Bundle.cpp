/*
 * Checks how the main bundle path is chosen and how the information dictionary and resource
 * lookups follow from it. Each test points the main bundle at a temporary folder with
 * setMainBundlePath, and cleanup puts back the null path afterwards. infoDictionary is tried
 * against a missing file, a file that is not a property list, a property list whose root is a
 * string, and a binary dictionary. resources runs a table of names against one fixed tree and
 * expects the same absolute path, or a null string, from ResourcePath and pathToMyResource.
 */
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Foundation_Additions/NSBundle/ResourcePath.h>

#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Bundle : public QObject
{
    Q_OBJECT

    static bool write(const QString& path, const QByteArray& bytes)
    {
        // The parent folders are made first, and the result is true only when every byte was
        // written, so a short write also fails the calling QVERIFY.
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
            && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    // This runs after every test function, so a path set by a test that failed halfway cannot leak
    // into the next one; the null string brings back the default.
    void cleanup() { tz::bundle::setMainBundlePath(QString()); }

    void mainBundlePath()
    {
        // Until the program names its data folder, the bundle is the executable's folder.
        QCOMPARE(tz::bundle::mainBundlePath(), QCoreApplication::applicationDirPath());
        // Only the text of the path is compared, so this folder does not have to exist.
        tz::bundle::setMainBundlePath(u"/usr/share/burner-catalogue"_s);
        QCOMPARE(tz::bundle::mainBundlePath(), u"/usr/share/burner-catalogue"_s);
        QCOMPARE(tz::bundle::infoDictionaryPath(), u"/usr/share/burner-catalogue/Contents/Info.plist"_s);
        // Setting the null string, not some other path, is what returns the lookup to the
        // executable's folder.
        tz::bundle::setMainBundlePath(QString());
        QCOMPARE(tz::bundle::mainBundlePath(), QCoreApplication::applicationDirPath());
    }

    void infoDictionary()
    {
        QTemporaryDir bundle;
        QVERIFY(bundle.isValid());
        tz::bundle::setMainBundlePath(bundle.path());
        // A fresh temporary folder has no Contents/Info.plist, so no dictionary is returned.
        QVERIFY(!tz::bundle::infoDictionary());
        const QString path = bundle.filePath(u"Contents/Info.plist"_s);
        QVERIFY(write(path, "not a property list"));
        // A file that cannot be parsed also yields no dictionary rather than an empty one.
        QVERIFY(!tz::bundle::infoDictionary());
        QVERIFY(tz::propertyList::writeFile(tz::str(u"a string"_s), path));
        // A valid property list whose root is a string still yields nothing, because only a
        // dictionary counts.
        QVERIFY(!tz::bundle::infoDictionary());
        // Writing the binary form shows that reading is not tied to XML.
        QVERIFY(tz::propertyList::writeFile(tz::Dictionary::make({{u"CFBundleName"_s, tz::str(u"Tool"_s)}}), path,
                                            tz::propertyList::Format::Binary));
        const auto info = tz::bundle::infoDictionary();
        QVERIFY(info);
        QCOMPARE(tz::textOf(info->objectForKey(u"CFBundleName"_s)), u"Tool"_s);
    }

    void resources_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // below the bundle; none when null
        QTest::newRow("in Contents/Resources") << u"help.html"_s << u"Contents/Resources/help.html"_s;
        // both.txt exists at the bundle's top and in Contents/Resources, and the Resources copy is
        // the one returned.
        QTest::newRow("Resources before the top") << u"both.txt"_s << u"Contents/Resources/both.txt"_s;
        // When Contents/Resources lacks the name, the lookup falls back to the bundle's top
        // folder.
        QTest::newRow("at the top of a flat bundle") << u"simulated-drives.plist"_s << u"simulated-drives.plist"_s;
        QTest::newRow("in a folder of Resources") << u"icons/tray.svg"_s << u"Contents/Resources/icons/tray.svg"_s;
        // A folder is found just as a file is.
        QTest::newRow("a folder") << u"icons"_s << u"Contents/Resources/icons"_s;
        QTest::newRow("missing") << u"missing.txt"_s << QString();
        // help.html exists, but "help" without its extension matches nothing.
        QTest::newRow("name and type are one name") << u"help"_s << QString();
        // outside.txt really exists one level above the bundle, so this row and the next show that
        // climbing out is refused, not merely unmatched.
        QTest::newRow("leading out of the bundle") << u"../outside.txt"_s << QString();
        // "Contents/../../outside.txt" starts inside the bundle but resolves to the folder above
        // it.
        QTest::newRow("leading out from a folder") << u"Contents/../../outside.txt"_s << QString();
        QTest::newRow("absolute name") << u"/etc/hostname"_s << QString();
        QTest::newRow("empty name") << u""_s << QString();
    }
    void resources()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The bundle is a subfolder of the temporary folder so that outside.txt can sit beside it.
        const QString bundle = dir.filePath(u"bundle"_s);
        for (const char* item : {"Contents/Resources/help.html", "Contents/Resources/both.txt", "both.txt",
                                 "simulated-drives.plist", "Contents/Resources/icons/tray.svg"})
            QVERIFY(write(bundle + u'/' + QLatin1String(item), "x"));
        QVERIFY(write(dir.filePath(u"outside.txt"_s), "x"));
        tz::bundle::setMainBundlePath(bundle);
        // A found name becomes an absolute path, for example "help.html" gives bundle +
        // "/Contents/Resources/help.html".
        const QString expected = found.isNull() ? QString() : bundle + u'/' + found;
        QCOMPARE(tz::ResourcePath(name), expected);
        // QString equality treats a null string and an empty one as equal, so nullness is checked
        // on its own.
        QCOMPARE(tz::ResourcePath(name).isNull(), found.isNull());
        QCOMPARE(tz::pathToMyResource(name), expected);
    }
};

// The GUI-less main still creates a QCoreApplication, which applicationDirPath needs.
QTEST_GUILESS_MAIN(tst_Bundle)
#include "tst_Bundle.moc"
