/*
 * Tests canonical string search. Unless the literal bit is set, text and target are compared in
 * their decomposed forms, so a precomposed letter and its decomposed spelling match each other.
 * Found ranges are still given in the code units of the searched text, and as the rows show, a
 * match that would split a base letter from its mark is rejected. The table rows go through
 * rangeOfStringOptions and stringFromRange; the other tests cover every occurrence, containment,
 * the ranges two strings do or do not share, cluster boundaries inside a window, and
 * CanonicalText's mapping from decomposed indices back to original ones.
 */
#include <tzkit/Foundation/CanonicalText.h>
#include <tzkit/Foundation/StringSearch.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringContains.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesInCommon.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesOfString.h>

#include "support/RangeText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Each constant spells a letter one way; the canonical rows rely on eAcute matching eCombining,
// and on aRing, aCombining and angstrom all matching one another.
const QString eAcute = u"\u00E9"_s;      // é, one code unit
const QString eCombining = u"e\u0301"_s; // e + COMBINING ACUTE ACCENT
const QString aRing = u"\u00C5"_s;       // Å
const QString aCombining = u"A\u030A"_s; // A + COMBINING RING ABOVE
const QString angstrom = u"\u212B"_s;    // ANGSTROM SIGN
} // namespace

class TestStringSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Default (non-literal) searches compare canonically; the literal bit compares code units.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<uint>("options");
        QTest::addColumn<QString>("found");

        const uint none = 0;
        const uint literal = tz::LiteralSearch;
        // Ranges are counted in the searched text: here the target matches the single precomposed
        // unit at 3, giving {3, 1}, while in the next row the two-unit decomposed form gives {3,
        // 2}.
        QTest::newRow("precomposed text, decomposed target") << u"caf"_s + eAcute << eCombining << none << u"{3, 1}"_s;
        QTest::newRow("decomposed text, precomposed target") << u"caf"_s + eCombining << eAcute << none << u"{3, 2}"_s;
        // No match prints as location 2147483647 with length 0.
        QTest::newRow("literal keeps them apart") << u"caf"_s + eAcute << eCombining << literal << u"{2147483647, 0}"_s;
        QTest::newRow("ring above and angstrom sign") << u"x"_s + angstrom + u"y"_s << aRing << none << u"{1, 1}"_s;
        QTest::newRow("combining ring and angstrom") << aCombining << angstrom << none << u"{0, 2}"_s;
        // The e starts a cluster that also holds the combining accent, so a match of the e alone
        // would split it and is rejected; with the literal bit the same search finds {0, 1}.
        QTest::newRow("base letter alone is not the accented one")
            << eCombining << u"e"_s << none << u"{2147483647, 0}"_s;
        QTest::newRow("base letter alone, precomposed") << eAcute << u"e"_s << none << u"{2147483647, 0}"_s;
        QTest::newRow("literal finds the base letter") << eCombining << u"e"_s << literal << u"{0, 1}"_s;
        QTest::newRow("case ignored and canonical")
            << u"CAF"_s + u"\u00C9"_s << u"caf"_s + eCombining << uint(tz::CaseInsensitiveSearch) << u"{0, 4}"_s;
        // Searching backwards gives the later of the two canonical matches, the decomposed form at
        // 2, two units long.
        QTest::newRow("backwards, last of two")
            << eAcute + u"-"_s + eCombining << eAcute << uint(tz::BackwardsSearch) << u"{2, 2}"_s;
        QTest::newRow("anchored at the start")
            << eCombining + u"x"_s << eAcute << uint(tz::AnchoredSearch) << u"{0, 2}"_s;
        QTest::newRow("anchored, not at the start")
            << u"x"_s + eCombining << eAcute << uint(tz::AnchoredSearch) << u"{2147483647, 0}"_s;
        QTest::newRow("plain text unchanged") << u"abcabc"_s << u"ca"_s << none << u"{2, 2}"_s;
        // A mark joins the character before it, also one of no script at the text's start.
        QTest::newRow("mark after a symbol") << u"@@\u102F"_s << u"@@"_s << none << u"{2147483647, 0}"_s;
        QTest::newRow("mark after a letter") << u"g\u102F"_s << u"g"_s << none << u"{2147483647, 0}"_s;
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(uint, options);
        QFETCH(QString, found);
        QCOMPARE(tz::stringFromRange(tz::rangeOfStringOptions(text, target, options)), found);
    }

    void everyOccurrenceIsARangeOfTheOriginal()
    {
        const QString text = eAcute + u"+"_s + eCombining + u"+"_s + eAcute;
        // Canonically, all three letters match, each with its own length; literally, only the
        // decomposed one at 2 does.
        QCOMPARE(rangesText(tz::rangesOfStringOptions(text, eCombining, 0)), u"{0, 1} {2, 2} {5, 1}"_s);
        QCOMPARE(rangesText(tz::rangesOfStringOptions(text, eCombining, tz::LiteralSearch)), u"{2, 2}"_s);
    }

    void containsIsCanonical()
    {
        QVERIFY(tz::contains(u"Caf"_s + eAcute, u"CAF"_s + u"E\u0301"_s));
        QVERIFY(!tz::containsPrecisely(u"Caf"_s + eAcute, u"Caf"_s + eCombining));
    }

    // After the whole texts compare canonically, differing runs compare the code units at the same
    // index, each in its decomposition; the two texts' clusters play no part.
    void rangesNotInCommon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("notInCommon");
        QTest::addColumn<QString>("inCommonLiterally");

        QTest::newRow("e acute both ways") << eAcute << eCombining << u""_s << u""_s;
        QTest::newRow("A ring, three ways") << aRing + angstrom << aCombining + aCombining << u""_s << u""_s;
        // Literally, only the leading x agrees, because index 1 holds e in the receiver and é in
        // the other.
        QTest::newRow("decomposed receiver")
            << u"x"_s + eCombining + u"y"_s << u"x"_s + eAcute + u"z"_s << u"{1, 3}"_s << u"{0, 1}"_s;
        QTest::newRow("one mark differs")
            << eCombining + u"ab"_s << u"e\u0300ab"_s << u"{1, 1}"_s << u"{0, 1} {2, 2}"_s;
        QTest::newRow("other shorter in units") << eAcute + eAcute << eCombining << u"{0, 2}"_s << u""_s;
        // Å and the angstrom sign are equivalent, so only x against y differs; literally the two
        // texts share no unit.
        QTest::newRow("equivalent units agree") << aRing + u"x"_s << angstrom + u"y"_s << u"{1, 1}"_s << u""_s;
        // Index 3 holds U+0085 in both, although the clusters before it differ in length.
        QTest::newRow("clusters of other lengths")
            << u"  @\u0085"_s << u"e\u0301\u00A0\u0085b \r"_s << u"{0, 3}"_s << u"{3, 1}"_s;
    }
    void rangesNotInCommon()
    {
        QFETCH(QString, text);
        QFETCH(QString, other);
        QFETCH(QString, notInCommon);
        QFETCH(QString, inCommonLiterally);
        QCOMPARE(rangesText(tz::rangesNotInCommonWithString(text, other)), notInCommon);
        QCOMPARE(rangesText(tz::rangesInCommonWithString(text, other)), inCommonLiterally);
    }

    // Where the window begins changes no boundary after that: "@" + U+102F is one cluster both
    // after a Han character and at the window's start.
    void clustersDoNotDependOnTheWindowStart()
    {
        const QString text = u"\u4000@@\u102F"_s;
        // The window covers all four units, but only the "@" at 1 is found: the one at 2 forms one
        // cluster with the mark at 3.
        QCOMPARE(rangesText(tz::rangesOfStringOptionsInWindow(text, u"@"_s, 0, tz::Range{0, 4})), u"{1, 1}"_s);
        // Even when the search range starts at 2, the "@" there still shares its cluster with the
        // mark, so nothing is found.
        QCOMPARE(tz::stringFromRange(tz::rangeOfStringOptionsRange(text, u"@"_s, 0, tz::Range{2, 2})),
                 u"{2147483647, 0}"_s);
        for (qsizetype i = 0; i <= text.size(); ++i)
            QCOMPARE(tz::startsClusterAt(text, i), i != 3);
    }

    void decompositionMapsBackToTheOriginal()
    {
        // The original has 5 units (a, é, angstrom, CR, LF) and the decomposed text has 7; the
        // clusters are a, é, Å and CR LF, so cluster 2 starts at original 2 and cluster 3 ends at
        // 5.
        const tz::CanonicalText canonical(u"a"_s + eAcute + angstrom + u"\r\n"_s);
        QCOMPARE(canonical.decomposed(), u"ae\u0301A\u030A\r\n"_s);
        QCOMPARE(canonical.clusterCount(), 4);
        QCOMPARE(canonical.originalStart(2), 2);
        QCOMPARE(canonical.originalEnd(3), 5);
        QCOMPARE(canonical.clusterStartingAt(2), -1); // inside "e" + U+0301
        // clusterStartingAt takes a decomposed index: A begins at 3, which is cluster 2, and the
        // decomposed length maps to the cluster count, 4.
        QCOMPARE(canonical.clusterStartingAt(3), 2);
        QCOMPARE(canonical.clusterStartingAt(canonical.decomposed().size()), 4);
    }
};

QTEST_GUILESS_MAIN(TestStringSearch)
#include "tst_StringSearch.moc"
