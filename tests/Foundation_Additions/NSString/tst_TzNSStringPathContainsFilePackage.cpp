/*
 * Checks how tz::containingFilePackage, tz::outermostContainingFilePackage and
 * tz::pathContainsFilePackage find package folders at or above a path, and how tz::displayPath
 * names a file. initTestCase builds a fixed tree once in a temporary folder. Every row names paths
 * relative to that root, and at() makes them absolute while keeping null as null, so a row can
 * expect no package. The display-name rows write their own files into the same tree as they run.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDisplayPath.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringPathContainsFilePackage.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Packages nested in packages, a link into one, and a desktop entry.
class TestPathContainsFilePackage : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    QString _root;

    // A null relative path stays null instead of becoming the root plus a slash, so rows expecting
    // no package compare against a null string.
    QString at(const QString& relative) const { return relative.isNull() ? QString() : _root + u'/' + relative; }

    bool write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(at(relative));
        // Parent folders are made first, and the write counts only if every byte was written.
        return QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly)
            && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // The canonical root is kept so expected paths match results in which links, including any
        // in the temporary folder's own path, have been resolved.
        _root = QDir(_dir.path()).canonicalPath();
        QVERIFY(write(u"Outer.app/Contents/Frameworks/Inner.framework/Resources/file"_s, "x"));
        QVERIFY(write(u"Bundle/Contents/Info.plist"_s, "<plist/>"));
        QVERIFY(write(u"plain/file"_s, "x"));
        // plain/innerLink points at the inner framework; the link-resolution row needs it.
        QVERIFY(QFile::link(at(u"Outer.app/Contents/Frameworks/Inner.framework"_s), at(u"plain/innerLink"_s)));
    }

    void packages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("nearest"); // none when null
        QTest::addColumn<QString>("outermost");
        const QString inner = u"Outer.app/Contents/Frameworks/Inner.framework"_s;
        QTest::newRow("file in a bundle in a bundle") << inner + u"/Resources/file"_s << inner << u"Outer.app"_s;
        QTest::newRow("the inner bundle itself") << inner << inner << u"Outer.app"_s;
        // Neither Outer.app nor Inner.framework holds an Info.plist, so something other than that
        // file must mark them; Bundle is found only through Contents/Info.plist.
        QTest::newRow("inside the outer bundle only") << u"Outer.app/Contents"_s << u"Outer.app"_s << u"Outer.app"_s;
        QTest::newRow("bundle known by its Info.plist")
            << u"Bundle/Contents/Info.plist"_s << u"Bundle"_s << u"Bundle"_s;
        QTest::newRow("link to a package resolved") << u"plain/innerLink"_s << inner << u"Outer.app"_s;
        QTest::newRow("no package") << u"plain/file"_s << QString() << QString();
        // A missing path yields no package, even though it sits inside Outer.app.
        QTest::newRow("nothing there") << u"Outer.app/missing"_s << QString() << QString();
    }
    void packages()
    {
        QFETCH(QString, path);
        QFETCH(QString, nearest);
        QFETCH(QString, outermost);
        QCOMPARE(tz::containingFilePackage(at(path)), at(nearest));
        // This null check is separate because QCOMPARE treats a null and an empty QString as
        // equal.
        QCOMPARE(tz::containingFilePackage(at(path)).isNull(), nearest.isNull());
        QCOMPARE(tz::outermostContainingFilePackage(at(path)), at(outermost));
        // The boolean form must agree with whether a nearest package exists.
        QCOMPARE(tz::pathContainsFilePackage(at(path)), !nearest.isNull());
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // none: nothing is written
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain file") << u"notes.txt"_s << QByteArray("x") << u"notes.txt"_s;
        QTest::newRow("nothing there") << u"missing.txt"_s << QByteArray() << u"missing.txt"_s;
        // Only the untagged Name in the [Desktop Entry] group counts: Name[de] is skipped, spaces
        // around key and value are trimmed, and the first Name wins over the later one.
        QTest::newRow("desktop entry") << u"tool.desktop"_s
                                       << QByteArray("[Desktop Entry]\nType=Application\nName[de]=Werkzeug\n"
                                                     "Name = My Tool \nName=Second\n")
                                       << u"My Tool"_s;
        // A Name found only in another group is ignored, so the file name is shown.
        QTest::newRow("desktop entry, name in another group")
            << u"other.desktop"_s << QByteArray("[Desktop Action x]\nName=Action\n[Desktop Entry]\nType=Link\n")
            << u"other.desktop"_s;
    }
    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, shown);
        // Null contents means nothing is written, so the missing-file row checks a path that does
        // not exist.
        if (!contents.isNull())
            QVERIFY(write(name, contents));
        QCOMPARE(tz::displayPath(at(name)), shown);
    }
};

QTEST_GUILESS_MAIN(TestPathContainsFilePackage)
#include "tst_TzNSStringPathContainsFilePackage.moc"
