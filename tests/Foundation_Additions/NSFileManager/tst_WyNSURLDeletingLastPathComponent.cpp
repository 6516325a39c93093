/*
 * Checks URLByDeletingLastPathComponent on file, web, relative and empty URLs. The rows show that
 * every non-empty result ends in "/", doubled and trailing slashes are collapsed, the root stays
 * the root, ".." counts as an ordinary name, percent escapes survive, query and fragment are
 * dropped, and a lone relative name yields "./".
 */
#include <tzkit/Foundation_Additions/NSFileManager/WyNSURLDeletingLastPathComponent.h>

#include <QTest>

using namespace Qt::StringLiterals;

class TestURLByDeletingLastPathComponent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cases_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");

        QTest::newRow("file") << u"file:///a/b/c"_s << u"file:///a/b/"_s;
        QTest::newRow("folder") << u"file:///a/b/c/"_s << u"file:///a/b/"_s;
        QTest::newRow("doubled slashes") << u"file:///a/b//c//"_s << u"file:///a/b/"_s;
        QTest::newRow("top-level item") << u"file:///a"_s << u"file:///"_s;
        QTest::newRow("root stays") << u"file:///"_s << u"file:///"_s;
        QTest::newRow("dot-dot is a name") << u"file:///a/.."_s << u"file:///a/"_s;
        QTest::newRow("escapes kept") << u"file:///a%20b/c%2Fd/e"_s << u"file:///a%20b/c%2Fd/"_s;
        QTest::newRow("encoded slash stays in its name") << u"file:///a/b%2Fc"_s << u"file:///a/"_s;
        QTest::newRow("web, query and fragment dropped")
            << u"https://h.example/a/b?q=1#f"_s << u"https://h.example/a/"_s;
        QTest::newRow("web, no path") << u"https://h.example"_s << u"https://h.example/"_s;
        QTest::newRow("relative, two components") << u"a/b"_s << u"a/"_s;
        QTest::newRow("relative, one component") << u"a"_s << u"./"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void cases()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        // Comparing the FullyEncoded form keeps escapes such as "%2F" visible, so "b%2Fc" is seen
        // to be removed as one name.
        QCOMPARE(tz::URLByDeletingLastPathComponent(QUrl(url)).toString(QUrl::FullyEncoded), expected);
    }
};

QTEST_GUILESS_MAIN(TestURLByDeletingLastPathComponent)
#include "tst_WyNSURLDeletingLastPathComponent.moc"
