/*
 * Checks tz::uniquedPath, which returns a path that names nothing yet, built from the given name
 * with " copy" and a number. Each row sets up a fresh temporary folder holding the listed names: a
 * trailing "/" makes a folder, a trailing ">" makes a link to nothing, and anything else makes an
 * empty file. The expected paths show that the extension stays after the copy number. They also
 * show that an existing copy suffix is cut back before numbering.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringUniquedPath.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Free copy names in a real folder holding the names a row lists.
class TestUniquedPath : public QObject
{
    Q_OBJECT

    static bool touch(const QString& path)
    {
        QFile file(path);
        // Opening for writing creates an empty file, which closes when the QFile goes out of
        // scope.
        return file.open(QIODevice::WriteOnly);
    }

private Q_SLOTS:
    void freeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // A name that is free comes back unchanged.
        QTest::newRow("nothing there") << QStringList{} << u"a.txt"_s << u"a.txt"_s;
        QTest::newRow("first copy") << QStringList{u"a.txt"_s} << u"a.txt"_s << u"a copy 1.txt"_s;
        QTest::newRow("first copy taken")
            << QStringList{u"a.txt"_s, u"a copy 1.txt"_s} << u"a.txt"_s << u"a copy 2.txt"_s;
        // The lowest free number wins, even when a higher one is taken.
        QTest::newRow("gap in the numbers")
            << QStringList{u"a.txt"_s, u"a copy 2.txt"_s} << u"a.txt"_s << u"a copy 1.txt"_s;
        // A trailing " copy" is removed first, so the plain name is tried before any number.
        QTest::newRow("a copy's name goes back to the original")
            << QStringList{u"report copy.txt"_s} << u"report copy.txt"_s << u"report.txt"_s;
        QTest::newRow("a copy's name, original taken")
            << QStringList{u"report copy.txt"_s, u"report.txt"_s} << u"report copy.txt"_s << u"report copy 1.txt"_s;
        // Suffixes come off one at a time: "a copy 2 copy" becomes "a copy 2", which is taken,
        // then "a", also taken, and numbering finds 1 and 2 taken and gives 3.
        QTest::newRow("copies of copies cut back one at a time")
            << QStringList{u"a copy 2 copy.txt"_s, u"a copy 2.txt"_s, u"a.txt"_s, u"a copy 1.txt"_s}
            << u"a copy 2 copy.txt"_s << u"a copy 3.txt"_s;
        // Cutting " copy" leaves ".txt", which is taken; that name is then treated like a hidden
        // file with no extension, so the number goes after it whole.
        QTest::newRow("a name that is all copy loses its extension")
            << QStringList{u" copy.txt"_s, u".txt"_s} << u" copy.txt"_s << u".txt copy 1"_s;
        // The copy suffix is matched in any case but written back in lower case, and its old
        // number 3 is dropped.
        QTest::newRow("copy in another case")
            << QStringList{u"Notes COPY 3.md"_s, u"Notes.md"_s} << u"Notes COPY 3.md"_s << u"Notes copy 1.md"_s;
        QTest::newRow("no extension, no dot") << QStringList{u"README"_s} << u"README"_s << u"README copy 1"_s;
        QTest::newRow("hidden file keeps its name whole")
            << QStringList{u".profile"_s} << u".profile"_s << u".profile copy 1"_s;
        // Only the part after the last dot is kept as the extension.
        QTest::newRow("two extensions: the last one kept")
            << QStringList{u"a.tar.gz"_s} << u"a.tar.gz"_s << u"a.tar copy 1.gz"_s;
        QTest::newRow("folder") << QStringList{u"Folder/"_s} << u"Folder"_s << u"Folder copy 1"_s;
        // A dangling link counts as taken, so the check looks at the link itself rather than its
        // target.
        QTest::newRow("a link to nothing is taken")
            << QStringList{u"dangling>"_s} << u"dangling"_s << u"dangling copy 1"_s;
    }
    void freeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString& item : existing) {
            // The trailing marker picks the kind of entry to make and is chopped off the name.
            if (item.endsWith(u'/'))
                QVERIFY(QDir(dir.path()).mkdir(item.chopped(1)));
            else if (item.endsWith(u'>'))
                QVERIFY(QFile::link(dir.filePath(u"nowhere"_s), dir.filePath(item.chopped(1))));
            else
                QVERIFY(touch(dir.filePath(item)));
        }
        // dir.filePath makes absolute paths, so the whole expected path, folder included, is
        // compared.
        QCOMPARE(tz::uniquedPath(dir.filePath(name)), dir.filePath(expected));
    }

    // Every number is tried once: a thousand copies need about two thousand existence tests.
    void thousandCopies()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(touch(dir.filePath(u"f.txt"_s)));
        for (int n = 1; n <= 1000; ++n)
            QVERIFY(touch(dir.filePath(u"f copy %1.txt"_s.arg(n))));
        // Copies 1 to 1000 all exist, so the first free number is 1001.
        QCOMPARE(tz::uniquedPath(dir.filePath(u"f.txt"_s)), dir.filePath(u"f copy 1001.txt"_s));
        // Starting from a numbered copy gives the same answer: its number is dropped and counting
        // restarts from the base name.
        QCOMPARE(tz::uniquedPath(dir.filePath(u"f copy 500.txt"_s)), dir.filePath(u"f copy 1001.txt"_s));
    }
};

QTEST_GUILESS_MAIN(TestUniquedPath)
#include "tst_TzNSStringUniquedPath.moc"
