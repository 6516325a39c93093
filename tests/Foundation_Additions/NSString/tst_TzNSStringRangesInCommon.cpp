/*
 * Checks tz::rangesInCommonWithString and tz::rangesNotInCommonWithString, which compare two
 * strings position by position and return the runs where characters match or differ. rangesText
 * from the support code renders a list of ranges as "{location, length}" items for comparison. The
 * ranged form takes the in/not-in choice as a flag, plus search options and a range. A range past
 * the text's end is logged to stderr, and StdErrCapture collects that log here.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesInCommon.h>

#include <tzkit/Foundation/RangeFunctions.h>
#include "support/StdErrCapture.h"

#include "support/RangeText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRangesInCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("inCommon");
        QTest::addColumn<QString>("notInCommon");

        // Characters are compared index by index: only position 0 differs, giving {1, 2} in common
        // and {0, 1} not in common.
        QTest::newRow("first differs") << u"abc"_s << u"xbc"_s << u"{1, 2}"_s << u"{0, 1}"_s;
        // Positions the other string lacks count as not in common, like "c" at 2; the longer-other
        // row shows that extra length in the other string adds nothing.
        QTest::newRow("other shorter") << u"abc"_s << u"ab"_s << u"{0, 2}"_s << u"{2, 1}"_s;
        QTest::newRow("equal") << u"abc"_s << u"abc"_s << u"{0, 3}"_s << u""_s;
        QTest::newRow("alternating") << u"abcde"_s << u"aXcYe"_s << u"{0, 1} {2, 1} {4, 1}"_s << u"{1, 1} {3, 1}"_s;
        QTest::newRow("other longer") << u"ab"_s << u"abc"_s << u"{0, 2}"_s << u""_s;
        QTest::newRow("literal sees case") << u"aB"_s << u"ab"_s << u"{0, 1}"_s << u"{1, 1}"_s;
        // Two empty strings yield one empty common range rather than none.
        QTest::newRow("both empty") << u""_s << u""_s << u"{0, 0}"_s << u""_s;
    }
    void wholeStrings()
    {
        QFETCH(QString, text);
        QFETCH(QString, other);
        QFETCH(QString, inCommon);
        QFETCH(QString, notInCommon);
        QCOMPARE(rangesText(tz::rangesInCommonWithString(text, other)), inCommon);
        QCOMPARE(rangesText(tz::rangesNotInCommonWithString(text, other)), notInCommon);
    }

    void caseInsensitiveInsideRange()
    {
        // With the flag true, common runs are returned. Inside {1, 3} case is ignored, so B/b and
        // D/d match while c/X differ, giving {1, 1} and {3, 1}.
        QCOMPARE(rangesText(tz::rangesInOrNotInCommonWithStringOptionsRange(
                     u"aBcD"_s, true, u"AbXd"_s, tz::CaseInsensitiveSearch, tz::Range{1, 3})),
                 u"{1, 1} {3, 1}"_s);
    }

    void rangeBeyondTheTextIsLoggedAndCut()
    {
        StdErrCapture capture;
        const QList<tz::Range> ranges =
            tz::rangesInOrNotInCommonWithStringOptionsRange(u"abcdef"_s, false, u"abXdef"_s, 0, tz::Range{3, 4});
        const QString log = QString::fromUtf8(capture.text());
        QCOMPARE(rangesText(ranges), u""_s);
        QVERIFY2(log.contains(u"(-[NSString(RangesInCommon) rangesInOrNotIn:commonWithString:options:range:]) "
                              u"Range requested: {3, 4} exceeds max range {0, 6} of abcdef"_s),
                 qPrintable(log));
        // The log line also names the source file, with a line number after the #.
        QVERIFY(log.contains(u"\"TzNSStringRangesInCommon.cpp\",#"_s));
    }
};

QTEST_GUILESS_MAIN(TestRangesInCommon)
#include "tst_TzNSStringRangesInCommon.moc"
