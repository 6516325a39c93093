/*
 * Tests how text is split into lines and tab-separated columns and then into an ordered
 * dictionary. filledColumnsFromRow trims each field and drops blank ones.
 * dictionaryFromTabSeparatedList stores each line with exactly two filled columns as key and
 * value. Other lines are logged to standard error, but their first two columns are still used when
 * there are at least two.
 */
#include <tzkit/Foundation_Additions/NSCollection/TzNSStringDictionaryFromTabSeparatedList.h>

#include <tzkit/Foundation/String.h>
#include "support/StdErrCapture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDictionaryFromTabSeparatedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filledColumns_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("columns");

        QTest::newRow("two") << u"k\tv"_s << QStringList{u"k"_s, u"v"_s};
        QTest::newRow("empty field dropped") << u"k2\t\tw"_s << QStringList{u"k2"_s, u"w"_s};
        // The trailing U+00A0 no-break space is trimmed as well as the ASCII spaces.
        QTest::newRow("fields trimmed") << u" a \t b\u00A0"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("blank field dropped") << u"a\t  \tb\tc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // An empty row gives no columns, not one empty column.
        QTest::newRow("empty row") << u""_s << QStringList{};
    }
    void filledColumns()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, columns);
        QCOMPARE(tz::filledColumnsFromRow(row), columns);
    }

    void list_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");  // key, value, key, value... in order
        QTest::addColumn<QStringList>("logged"); // the lines logged, with their counts

        // "lone" has one filled column: it is logged and stored nowhere. The blank middle field of
        // "k2" is dropped, leaving two columns.
        QTest::newRow("pairs and a lone key")
            << u"k\tv\nk2\t\tw\nlone"_s << QStringList{u"k"_s, u"v"_s, u"k2"_s, u"w"_s}
            << QStringList{u"line \"lone\" has 1 filled columns: should be 2"_s};
        // CR LF line ends split like LF. The third line has three columns, so it is logged, yet
        // its first two still set "a" to 3. The key keeps its first position, ahead of "b".
        QTest::newRow("later key wins, extra columns ignored")
            << u"a\t1\r\nb\t2\r\na\t3\tx"_s << QStringList{u"a"_s, u"3"_s, u"b"_s, u"2"_s}
            << QStringList{u"line \"a\t3\tx\" has 3 filled columns: should be 2"_s};
        // The empty line between two pairs is logged with 0 columns.
        QTest::newRow("empty line is logged") << u"a\tb\n\nc\td"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
                                              << QStringList{u"line \"\" has 0 filled columns: should be 2"_s};
        // Empty text yields an empty dictionary with nothing logged, so it does not count as one
        // empty line.
        QTest::newRow("empty text") << u""_s << QStringList{} << QStringList{};
    }
    void list()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, logged);
        StdErrCapture capture;
        const tz::DictionaryPtr dict = tz::dictionaryFromTabSeparatedList(text);
        const QString log = QString::fromUtf8(capture.text());
        QVERIFY(dict);
        // pairs alternates key and value, so half its size is the expected entry count.
        QCOMPARE(dict->count(), pairs.size() / 2);
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            // entries() is read by position, so this checks key order as well as values.
            QCOMPARE(tz::textOf(dict->entries().at(i / 2).first), pairs.at(i));
            QCOMPARE(tz::textOf(dict->objectForKey(pairs.at(i))), pairs.at(i + 1));
        }
        // %1 stands for the source line number, which the test does not fix. Only the part before
        // '%' is matched below.
        const QString prefix =
            u"\"TzNSStringDictionaryFromTabSeparatedList.cpp\",#%1 (-[NSString(DictionaryFromTabSeparatedList) "
            u"dictionaryFromTabSeparatedList]) "_s;
        // Every logged line carries this method tag once, so counting the tag counts the lines.
        QCOMPARE(log.count(u"(-[NSString(DictionaryFromTabSeparatedList) dictionaryFromTabSeparatedList]) "_s),
                 logged.size());
        for (const QString& message : logged)
            QVERIFY2(log.contains(u") "_s + message + u'\n'), qPrintable(log));
        if (!logged.isEmpty())
            QVERIFY2(log.contains(prefix.section(u'%', 0, 0)), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryFromTabSeparatedList)
#include "tst_TzNSStringDictionaryFromTabSeparatedList.moc"
