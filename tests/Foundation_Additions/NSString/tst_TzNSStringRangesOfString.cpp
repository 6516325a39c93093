/*
 * Checks tz::rangesOfStringOptionsRange and its shorter forms, which list every match of a target
 * inside a range of the text. Each row gives the text, the target, the search option bits, the
 * range and the expected ranges as rangesText renders them. The shorter forms are checked on one
 * text: they search the whole string, and they match case-sensitively unless options say
 * otherwise.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesOfString.h>

#include <tzkit/Foundation/RangeFunctions.h>

#include "support/RangeText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRangesOfString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ranges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<tz::Range>("range");
        QTest::addColumn<QString>("ranges");

        // Length 1000 exceeds every text here, so once clipped this range stands for the whole
        // text.
        const tz::Range all{0, 1000};
        // The search resumes after each match, so "aaa" gives one "aa", not two overlapping ones.
        QTest::newRow("non-overlapping") << u"aaa"_s << u"aa"_s << quint32(tz::LiteralSearch) << all << u"{0, 2}"_s;
        QTest::newRow("several") << u"abcabcab"_s << u"ab"_s << quint32(tz::LiteralSearch) << all
                                 << u"{0, 2} {3, 2} {6, 2}"_s;
        // The backwards bit makes no difference; matches still come first to last.
        QTest::newRow("backwards bit ignored")
            << u"abcabcab"_s << u"ab"_s << quint32(tz::LiteralSearch | tz::BackwardsSearch) << all
            << u"{0, 2} {3, 2} {6, 2}"_s;
        QTest::newRow("case-insensitive")
            << u"Ab aB ab"_s << u"AB"_s << quint32(tz::CaseInsensitiveSearch) << all << u"{0, 2} {3, 2} {6, 2}"_s;
        // Options 0 compares case, so "AB" matches nothing.
        QTest::newRow("case-sensitive") << u"Ab aB ab"_s << u"AB"_s << quint32(0) << all << u""_s;
        // {1, 5} covers indices 1 to 5: the "xa" at 0 starts outside it and the one at 6 ends
        // outside it, leaving {2, 2} and {4, 2}.
        QTest::newRow("inside a range") << u"xaxaxaxa"_s << u"xa"_s << quint32(tz::LiteralSearch) << tz::Range{1, 5}
                                        << u"{2, 2} {4, 2}"_s;
        // A match must lie wholly inside the range: the second "xa" at {2, 2} ends at 4, past the
        // range end at 3.
        QTest::newRow("occurrence crossing range end")
            << u"xaxa"_s << u"xa"_s << quint32(tz::LiteralSearch) << tz::Range{0, 3} << u"{0, 2}"_s;
        // Anchored matches must follow on from each other from the range start: "ab" at 0 and 2,
        // then the "x" at 4 stops the search before the "ab" at 5.
        QTest::newRow("anchored") << u"ababxab"_s << u"ab"_s << quint32(tz::AnchoredSearch) << all
                                  << u"{0, 2} {2, 2}"_s;
        // An empty target finds nothing, rather than matching at every position.
        QTest::newRow("empty target") << u"abc"_s << u""_s << quint32(tz::LiteralSearch) << all << u""_s;
        // The range is cut at the text's end, so only the match at 2 remains.
        QTest::newRow("range beyond the text is clipped")
            << u"abab"_s << u"ab"_s << quint32(tz::LiteralSearch) << tz::Range{2, 0xFFFFFFFF} << u"{2, 2}"_s;
        // A range that starts past the end gives no matches.
        QTest::newRow("range starting beyond the text")
            << u"abab"_s << u"ab"_s << quint32(tz::LiteralSearch) << tz::Range{9, 3} << u""_s;
    }
    void ranges()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(quint32, options);
        QFETCH(tz::Range, range);
        QFETCH(QString, ranges);
        QCOMPARE(rangesText(tz::rangesOfStringOptionsRange(text, target, options, range)), ranges);
    }

    void wholeTextForms()
    {
        QCOMPARE(rangesText(tz::rangesOfString(u"aXa"_s, u"a"_s)), u"{0, 1} {2, 1}"_s);
        QCOMPARE(rangesText(tz::rangesOfString(u"aXa"_s, u"x"_s)), u""_s);
        // The case-insensitive option lets "x" match the "X" at 1.
        QCOMPARE(rangesText(tz::rangesOfStringOptions(u"aXa"_s, u"x"_s, tz::CaseInsensitiveSearch)), u"{1, 1}"_s);
    }
};

QTEST_GUILESS_MAIN(TestRangesOfString)
#include "tst_TzNSStringRangesOfString.moc"
