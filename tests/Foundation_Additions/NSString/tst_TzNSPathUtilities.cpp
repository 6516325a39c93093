/*
 * Drives the text path operations from one data table. Each row names an operation, a path, an
 * argument and the expected result, and apply sends the operation name to the matching function.
 * Two relative-path functions are set side by side. The global pathRelativeTo matches text at
 * component boundaries, and for a path outside its base it answers a null string and logs one
 * line. tz::pathRelativeTo compares standardised components and answers the standardised path
 * itself when the base does not contain it. Null results are written "<null>" so they fit the
 * string column, and each row checks that only a null result logged a line.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSPathUtilities.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringDataForkPath.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringPathRelativeTo.h>

#include "support/StdErrCapture.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The text-only path operations: one table, one row per example.
class TestPathUtilities : public QObject
{
    Q_OBJECT

    static QString shown(const QString& s) { return s.isNull() ? u"<null>"_s : s; }

    // Maps an operation name to its function; the "<null>" argument is turned into a null QString
    // so the no-prefix case can be written in the table.
    static QString apply(const QString& operation, const QString& path, const QString& argument)
    {
        if (operation == u"pathRelativeTo")
            return ::pathRelativeTo(path, argument);
        if (operation == u"pathRelativeTo:")
            return tz::pathRelativeTo(path, argument);
        if (operation == u"firstPathComponent")
            return tz::firstPathComponent(path);
        if (operation == u"stringByDeletingFirstPathComponent")
            return tz::stringByDeletingFirstPathComponent(path);
        if (operation == u"stringByPrependingPathComponent:")
            return tz::stringByPrependingPathComponent(path, argument == u"<null>" ? QString() : argument);
        if (operation == u"dataForkPath")
            return tz::dataForkPath(path);
        // A mistyped operation name gives text that no expected value matches, so its row fails.
        return u"unknown operation"_s;
    }

private Q_SLOTS:
    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected"); // "<null>" for none

        const auto row = [](const char* name, const char* operation, const QString& path, const QString& argument,
                            const QString& expected) {
            QTest::newRow(name) << QString::fromLatin1(operation) << path << argument << expected;
        };
        // The base ends where a component ends: "/a" holds "/a" and "/a/b", never "/ab".
        row("text: below the base", "pathRelativeTo", u"/a/b/c"_s, u"/a"_s, u"b/c"_s);
        // "/ab/c" starts with the text "/a", but not at a component boundary, so it is outside the
        // base.
        row("text: base is a name prefix", "pathRelativeTo", u"/ab/c"_s, u"/a"_s, u"<null>"_s);
        row("text: base is a name prefix of the last name", "pathRelativeTo", u"/abc"_s, u"/a"_s, u"<null>"_s);
        row("text: base with trailing slash", "pathRelativeTo", u"/a/b"_s, u"/a/"_s, u"b"_s);
        // When the path equals the base, the text version returns the path unchanged, while the
        // component version gives an empty string.
        row("text: equal to the base", "pathRelativeTo", u"/a/b"_s, u"/a/b"_s, u"/a/b"_s);
        row("text: the root as base", "pathRelativeTo", u"/a/b"_s, u"/"_s, u"a/b"_s);
        row("text: relative below the base", "pathRelativeTo", u"a/b"_s, u"a"_s, u"b"_s);
        row("text: relative name prefix", "pathRelativeTo", u"ab/c"_s, u"a"_s, u"<null>"_s);
        // An empty base contains every path, and the leading slash is dropped: "/a/b" gives "a/b".
        row("text: empty base", "pathRelativeTo", u"/a/b"_s, u""_s, u"a/b"_s);
        row("text: outside the base", "pathRelativeTo", u"/x/y"_s, u"/a"_s, u"<null>"_s);

        row("components: below the base", "pathRelativeTo:", u"/a/b/c"_s, u"/a"_s, u"b/c"_s);
        row("components: equal to the base", "pathRelativeTo:", u"/a/b"_s, u"/a/b/"_s, u""_s);
        // "/a/./x/../b//c/" standardises to "/a/b/c" and "/a//" to "/a", so the result is "b/c".
        row("components: both standardised", "pathRelativeTo:", u"/a/./x/../b//c/"_s, u"/a//"_s, u"b/c"_s);
        // A relative base never contains an absolute path, so the standardised path "/a/b" comes
        // back.
        row("components: relative base", "pathRelativeTo:", u"/a/./b"_s, u"a"_s, u"/a/b"_s);
        row("components: outside the base", "pathRelativeTo:", u"/x//y"_s, u"/a"_s, u"/x/y"_s);
        row("components: base is a name prefix", "pathRelativeTo:", u"/ab/c"_s, u"/a"_s, u"/ab/c"_s);
        row("components: base is a name prefix of the last name", "pathRelativeTo:", u"/abc"_s, u"/a"_s, u"/abc"_s);
        // A base below the path does not contain it, so the path comes back unchanged.
        row("components: base below the receiver", "pathRelativeTo:", u"/a"_s, u"/a/b"_s, u"/a"_s);
        // The path standardises to "/abc/d" and the base to "/a"; that is a name prefix, not a
        // containing folder, so the path is returned.
        row("components: standardised into a name prefix", "pathRelativeTo:", u"/a/../abc/d"_s, u"/x/../a/"_s,
            u"/abc/d"_s);
        row("components: the root as base", "pathRelativeTo:", u"/a/b"_s, u"/"_s, u"a/b"_s);
        // The leading tilde is expanded to the home folder before comparing, so the home folder as
        // base leaves "docs/x".
        row("components: tilde", "pathRelativeTo:", u"~/docs/x"_s, QDir::homePath(), u"docs/x"_s);

        // For an absolute path the first component is the root "/".
        row("first: absolute", "firstPathComponent", u"/a/b"_s, {}, u"/"_s);
        row("first: relative", "firstPathComponent", u"a/b"_s, {}, u"a"_s);
        row("first: empty", "firstPathComponent", u""_s, {}, u""_s);
        row("deleting first: absolute", "stringByDeletingFirstPathComponent", u"/a/b"_s, {}, u"a/b"_s);
        row("deleting first: relative", "stringByDeletingFirstPathComponent", u"a/b/c"_s, {}, u"b/c"_s);
        // Removing the only component, the root, leaves an empty string.
        row("deleting first: one component", "stringByDeletingFirstPathComponent", u"/"_s, {}, u""_s);
        row("deleting first: empty", "stringByDeletingFirstPathComponent", u""_s, {}, u""_s);
        row("prepending: folder", "stringByPrependingPathComponent:", u"b/c"_s, u"/a"_s, u"/a/b/c"_s);
        // A trailing slash on the prefix does not double the separator.
        row("prepending: folder with slash", "stringByPrependingPathComponent:", u"b"_s, u"/a/"_s, u"/a/b"_s);
        row("prepending: no prefix", "stringByPrependingPathComponent:", u"b"_s, u"<null>"_s, u"b"_s);

        // A "._" prefix is removed from the last component only; a "._" folder higher up stays.
        row("data fork: companion", "dataForkPath", u"/x/._foo"_s, {}, u"/x/foo"_s);
        row("data fork: plain file", "dataForkPath", u"/x/foo"_s, {}, u"/x/foo"_s);
        row("data fork: companion folder above", "dataForkPath", u"/._x/foo"_s, {}, u"/._x/foo"_s);
        row("data fork: relative companion", "dataForkPath", u"._foo"_s, {}, u"foo"_s);
    }
    void operations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        StdErrCapture capture;
        QCOMPARE(shown(apply(operation, path, argument)), expected);
        // Only the textual relative path of a path outside its base says anything.
        QCOMPARE(capture.lineCount(), expected == u"<null>" ? 1 : 0);
    }

    void outsideTheBaseIsLoggedOnce()
    {
        StdErrCapture capture;
        // A path outside its base gives a null string.
        QVERIFY(::pathRelativeTo(u"/x/y"_s, u"/a"_s).isNull());
        const QByteArray text = capture.text();
        QCOMPARE(capture.lineCount(), 1);
        // The message ends with "pathRelativeTo Error: <path> does not contain <base>"; only the
        // text after the closing bracket is fixed.
        QVERIFY2(text.endsWith("] pathRelativeTo Error: /x/y does not contain /a\n"), text.constData());
    }
};

QTEST_GUILESS_MAIN(TestPathUtilities)
#include "tst_TzNSPathUtilities.moc"
