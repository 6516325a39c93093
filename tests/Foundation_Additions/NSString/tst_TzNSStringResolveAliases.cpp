/*
 * Checks three forms of link resolution on a fixed temporary tree: tz::resolveAliasFile,
 * tz::resolvedPath and tz::stringByResolvingSymlinksAndAliasesInPath. initTestCase makes one file
 * and one folder, links to each, a relative chain, a dangling link and a two-link loop. Each row
 * gives one input path and the expected result from each function. In the rows where nothing
 * resolves, the first two return null and the third returns its input unchanged.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A folder with a file, a folder, links to both, a chain of links, a broken link and a loop.
class TestResolveAliases : public QObject
{
    Q_OBJECT

    QTemporaryDir _dir;
    QString _root;

    QString at(const QString& name) const { return _root + u'/' + name; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // The canonical root lets expected paths match results whose links, including any in the
        // temporary folder's path, are resolved.
        _root = QDir(_dir.path()).canonicalPath();
        QFile file(at(u"file"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QDir(_root).mkdir(u"folder"_s));
        QVERIFY(QFile::link(at(u"file"_s), at(u"link"_s)));
        // The target "link" is relative, so chain resolves in two steps, through link to file.
        QVERIFY(QFile::link(u"link"_s, at(u"chain"_s)));
        QVERIFY(QFile::link(at(u"folder"_s), at(u"folderLink"_s)));
        QVERIFY(QFile::link(at(u"nowhere"_s), at(u"broken"_s)));
        // loopA and loopB point at each other, so following them never reaches a real file.
        QVERIFY(QFile::link(at(u"loopB"_s), at(u"loopA"_s)));
        QVERIFY(QFile::link(at(u"loopA"_s), at(u"loopB"_s)));
    }

    void resolution_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("aliasFile"); // "<null>" for none
        QTest::addColumn<QString>("resolved");  // "<null>" for none
        QTest::addColumn<QString>("resolving"); // never none

        const QString none = u"<null>"_s;
        const QString file = at(u"file"_s);
        QTest::newRow("plain file") << file << file << file << file;
        // resolveAliasFile returns a non-link path exactly as written, while the other two clean
        // it to the canonical file.
        QTest::newRow("plain file, unstandardised") << _root + u"//./file"_s << _root + u"//./file"_s << file << file;
        QTest::newRow("folder with trailing slash")
            << at(u"folder/"_s) << at(u"folder/"_s) << at(u"folder"_s) << at(u"folder"_s);
        // Builds "/../" followed by the root without its leading slash; ".." at "/" stays at "/",
        // so this still names file.
        const QString aboveRoot = u"/../"_s + _root.sliced(1) + u"/file"_s;
        QTest::newRow("dot-dot above the root") << aboveRoot << aboveRoot << file << file;
        QTest::newRow("link") << at(u"link"_s) << file << file << file;
        QTest::newRow("chain of links") << at(u"chain"_s) << file << file << file;
        QTest::newRow("link to a folder")
            << at(u"folderLink"_s) << at(u"folder"_s) << at(u"folder"_s) << at(u"folder"_s);
        // ".." undoes folder, leaving root/link, which then resolves to file.
        QTest::newRow("dot-dot in an absolute path") << at(u"folder/../link"_s) << file << file << file;
        // A missing, broken or looping path makes the first two functions return null, while the
        // third returns its input unchanged, even when unstandardised.
        QTest::newRow("nothing there") << at(u"missing"_s) << none << none << at(u"missing"_s);
        QTest::newRow("nothing there, unstandardised") << at(u"./missing/"_s) << none << none << at(u"./missing/"_s);
        QTest::newRow("broken link") << at(u"broken"_s) << none << none << at(u"broken"_s);
        QTest::newRow("link loop") << at(u"loopA"_s) << none << none << at(u"loopA"_s);
        // An empty path also gives null from the first two functions.
        QTest::newRow("empty path") << u""_s << none << none << u""_s;
    }
    void resolution()
    {
        QFETCH(QString, path);
        QFETCH(QString, aliasFile);
        QFETCH(QString, resolved);
        QFETCH(QString, resolving);
        // Null is shown as "<null>" so that a null result cannot pass as equal to an empty
        // expected string.
        const auto shown = [](const QString& s) { return s.isNull() ? u"<null>"_s : s; };
        QCOMPARE(shown(tz::resolveAliasFile(path)), aliasFile);
        QCOMPARE(shown(tz::resolvedPath(path)), resolved);
        QCOMPARE(tz::stringByResolvingSymlinksAndAliasesInPath(path), resolving);
    }

    void tildeIsExpanded()
    {
        // HOME is pointed at the root and put back before any check, so a failing comparison
        // cannot leave it changed.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(_root));
        const QString resolved = tz::resolvedPath(u"~/file"_s);
        // A tilde path through a link gets both the tilde and the link resolved.
        const QString linked = tz::resolvedPath(u"~/link"_s);
        qputenv("HOME", home);
        QCOMPARE(resolved, at(u"file"_s));
        QCOMPARE(linked, at(u"file"_s));
    }
};

QTEST_GUILESS_MAIN(TestResolveAliases)
#include "tst_TzNSStringResolveAliases.moc"
