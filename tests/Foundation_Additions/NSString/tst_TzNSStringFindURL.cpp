/*
 * Checks the URL and e-mail finders that work over a string. They test whether a range likely
 * holds a URL, list the ranges of URL markers, grow a found marker into the surrounding address,
 * cut runs delimited by a character set, and find or extract e-mail addresses. Ranges are
 * {location, length} pairs in UTF-16 code units. Several tables use a null QString for "not found"
 * and compare lists through rangesText, written as space-separated "{location, length}" pairs. A
 * final slot checks the shared character sets and the marker list these finders use.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringFindURL.h>

#include <tzkit/Foundation/RangeFunctions.h>
#include <tzkit/Foundation/StringSearch.h>

#include "support/RangeText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using tz::Range;

namespace {

// This range is far longer than any test text and stands for the whole string, so the finders must
// clip it to the text's length.
constexpr Range all{0, 100000};
// Results that must report no match are compared against this value.
constexpr Range none = tz::notFoundRange;

} // namespace

class TestFindURL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void likely_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Range>("range");
        QTest::addColumn<bool>("likely");
        // Marker search ignores case, and a single marker inside the range is enough.
        QTest::newRow("capital marker") << u"visit WWW.EXAMPLE now"_s << all << true;
        QTest::newRow("last marker") << u"me@home"_s << all << true;
        QTest::newRow("no marker") << u"plain words, nothing else"_s << all << false;
        QTest::newRow("marker outside the range") << u"abc.com"_s << Range{0, 4} << false;
        // A marker must lie wholly inside the range. {0, 6} of "abc.com" covers ".co" but not the
        // final 'm', so ".com" does not count.
        QTest::newRow("marker crossing the range's end") << u"abc.com"_s << Range{0, 6} << false;
        // A range running past the text's end is clipped, so ".org" at 1 is still found.
        QTest::newRow("range beyond the text") << u"x.org"_s << Range{1, 0xFFFFFFFF} << true;
        QTest::newRow("empty text") << u""_s << all << false;
    }
    void likely()
    {
        QFETCH(QString, text);
        QFETCH(Range, range);
        QFETCH(bool, likely);
        QCOMPARE(tz::isLikelyURLInRange(text, range), likely);
    }

    void markers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("ranges"); // null: none
        QTest::newRow("none") << u"nothing to see"_s << all << QString();
        // Results are grouped by the marker list's order, not by text order. "://" at 12 is listed
        // before ".com" at 1.
        QTest::newRow("list order, not text order") << u"a.com then x://y"_s << all << u"{12, 3} {1, 4}"_s;
        QTest::newRow("overlapping markers") << u"www.a.com"_s << all << u"{0, 4} {5, 4}"_s;
        // Within one marker, matches come in text order: ".net" at 2 and 8 (case ignored), then
        // "@" at 0 and 13.
        QTest::newRow("repeats in text order, any case")
            << u"@x.NET y.net @"_s << all << u"{2, 4} {8, 4} {0, 1} {13, 1}"_s;
        QTest::newRow("adjacent repeats") << u"@@"_s << all << u"{0, 1} {1, 1}"_s;
        QTest::newRow("overlapping repeats of one marker") << u"wwww."_s << all << u"{1, 4}"_s;
        QTest::newRow("case folding beyond ASCII") << u"NEW\u017f.x"_s << all << u"{0, 5}"_s;
        // Markers match whole grapheme clusters, as the caseless search does.
        QTest::newRow("combining mark after a marker") << u"x.org\u102Fy www.z"_s << all << u"{8, 4}"_s;
        // With the range ending before the mark at 5, ".org" matches, because only the text inside
        // the range is judged.
        QTest::newRow("combining mark outside the range") << u"x.org\u102F"_s << Range{0, 5} << u"{1, 4}"_s;
        // The "@" at 2 forms a cluster with the mark at 3, so only the "@" at 1 and the one at 5
        // match.
        QTest::newRow("combining mark after a run of markers")
            << u"\u4000@@\u102F @"_s << all << u"{1, 1} {5, 1}"_s;
        // The prepended mark at 0 joins the following "@" into one cluster, so no marker is found.
        QTest::newRow("prepended mark before a marker") << u"\u0600@x"_s << all << QString();
        // In "a@b c@d" the range {2, 5} covers units 2 to 6, which excludes the "@" at 1 and keeps
        // the one at 5.
        QTest::newRow("only inside the range") << u"a@b c@d"_s << Range{2, 5} << u"{5, 1}"_s;
        QTest::newRow("empty range") << u"a@b"_s << Range{1, 0} << QString();
    }
    void markers()
    {
        QFETCH(QString, text);
        QFETCH(Range, range);
        QFETCH(QString, ranges);
        const auto found = tz::rangesOfURLMarkersInRange(text, range);
        QCOMPARE(found.has_value(), !ranges.isNull());
        if (found) {
            QVERIFY(!found->isEmpty());
            QCOMPARE(rangesText(*found), ranges);
        }
    }

    void aroundMarker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("address"); // null: not found
        QTest::newRow(".com in a sentence")
            << u"see http://www.example.com/a?b=c now"_s << u".com"_s << all << u"http://www.example.com/a?b=c"_s;
        QTest::newRow("quotation marks end it")
            << u"x=\"ftp.example.org/f\";"_s << u"ftp."_s << all << u"ftp.example.org/f"_s;
        QTest::newRow("angle brackets end it") << u"<http://a.net>"_s << u"://"_s << all << u"http://a.net"_s;
        QTest::newRow("comma ends an e-mail address")
            << u"mail joe@example.com, then"_s << u"@"_s << all << u"joe@example.com"_s;
        QTest::newRow("comma does not end a URL") << u"go www.a.com,b now"_s << u"www."_s << all << u"www.a.com,b"_s;
        // A lone "@" between spaces gives no address, so the result is its own delimited run.
        QTest::newRow("lone @: its own legal text") << u"a @ b"_s << u"@"_s << all << u"@"_s;
        QTest::newRow("address in parentheses after a colon")
            << u"to:(joe@ex.com)"_s << u"@"_s << all << u"joe@ex.com"_s;
        // "ab@cd" has no dot, so it is no valid address. The result is the legal text around the
        // marker.
        QTest::newRow("invalid address: the legal text") << u"x ab@cd y"_s << u"@"_s << all << u"ab@cd"_s;
        QTest::newRow("cut at the range") << u"http://a.com/long"_s << u".com"_s << Range{3, 10} << u"p://a.com/"_s;
        QTest::newRow("@ outside the range") << u"joe@example.com"_s << u"@"_s << Range{5, 10} << QString();
        QTest::newRow("marker outside the range") << u"www.a.com"_s << u".com"_s << Range{0, 4} << QString();
        QTest::newRow("empty range") << u"joe@example.com"_s << u"@"_s << Range{3, 0} << QString();
    }
    void aroundMarker()
    {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(Range, range);
        QFETCH(QString, address);
        // The marker's own range is found first with a literal search, so each row's marker must
        // occur in its text.
        const Range at = tz::rangeOfStringOptions(text, marker, tz::LiteralSearch);
        QVERIFY(at.found());
        const Range found = tz::rangeOfURLAroundMarkerAtRangeInRange(text, at, range);
        if (address.isNull()) {
            QCOMPARE(found, none);
        } else {
            // rangeLiesWithin is checked before mid, so a result running past the text fails the
            // test instead of being silently cut by mid.
            QVERIFY(tz::rangeLiesWithin(found, text.size()));
            QCOMPARE(text.mid(found.location, found.length), address);
        }
    }

    // The address around the marker, not the first one of its legal text.
    void aroundLaterAtMarker()
    {
        const QString text = u"x:a@b.cc;joe@ex.com and y@z"_s;
        const Range second{12, 1};
        QCOMPARE(text.at(12), u'@');
        QCOMPARE(tz::rangeOfURLAroundMarkerAtRangeInRange(text, second, all), (Range{9, 10}));
        QCOMPARE(tz::rangeOfURLAroundMarkerAtRangeInRange(text, Range{3, 1}, all), (Range{2, 6}));
        // Two "@" with no delimiter between them: no address, the legal text.
        QCOMPARE(tz::rangeOfURLAroundMarkerAtRangeInRange(u"a@b@c.de"_s, Range{3, 1}, all), (Range{0, 8}));
    }

    void aroundMarkerNotFound()
    {
        // A not-found marker range and one beyond the text's end both give the not-found range.
        QCOMPARE(tz::rangeOfURLAroundMarkerAtRangeInRange(u"a@b.cd"_s, none, all), none);
        QCOMPARE(tz::rangeOfURLAroundMarkerAtRangeInRange(u"a@b.cd"_s, Range{40, 1}, all), none);
    }

    void aroundIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<Range>("range");
        QTest::addColumn<Range>("run");
        const QString t = u"ab cd,ef gh"_s; // members of the set: " " and ","
        // The result is the run of non-members holding the index, or the lone member when the
        // index is on one. Index 4 lies in "cd", giving {3, 2}.
        QTest::newRow("inside a run") << t << 4u << all << Range{3, 2};
        QTest::newRow("at a run's start") << t << 3u << all << Range{3, 2};
        QTest::newRow("first unit of the text") << t << 0u << all << Range{0, 2};
        QTest::newRow("last unit of the text") << t << 10u << all << Range{9, 2};
        QTest::newRow("at a member") << t << 5u << all << Range{5, 1};
        // Index 7 lies in "ef" {6, 2}, but the run is cut to the range, giving {7, 1}.
        QTest::newRow("cut at the range's ends") << t << 7u << Range{7, 1} << Range{7, 1};
        QTest::newRow("index before the range") << t << 1u << Range{2, 5} << none;
        // The range {2, 5} ends at 7 exclusive, so index 7 lies outside it and nothing is found.
        QTest::newRow("index at the range's end") << t << 7u << Range{2, 5} << none;
        QTest::newRow("range of length 0") << t << 3u << Range{3, 0} << none;
        QTest::newRow("not-found range") << t << 3u << none << none;
        // The oversized range is clipped at the text's end, so index 9 still gives "gh" {9, 2}.
        QTest::newRow("range beyond the text") << t << 9u << Range{6, 0xFFFFFFF0} << Range{9, 2};
        // Index 11 equals the text's length, so it names no unit and nothing is found.
        QTest::newRow("index beyond the text") << t << 11u << all << none;
    }
    void aroundIndex()
    {
        QFETCH(QString, text);
        QFETCH(quint32, index);
        QFETCH(Range, range);
        QFETCH(Range, run);
        const tz::CharacterSet set = tz::CharacterSet::fromCharacters(u" ,");
        QCOMPARE(tz::rangeOfCharactersDelimitedBySetAroundIndexInRange(text, set, index, range), run);
    }

    void delimitedPart_data()
    {
        QTest::addColumn<Range>("range");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<Range>("part");
        // "ab cd ef"
        QTest::newRow("forwards: before the first member") << Range{0, 8} << quint32(tz::LiteralSearch) << Range{0, 2};
        QTest::newRow("backwards: after the last member") << Range{0, 8} << quint32(tz::BackwardsSearch) << Range{6, 2};
        QTest::newRow("no member: the whole range") << Range{3, 2} << quint32(0) << Range{3, 2};
        // Searching backwards over {0, 6}, the last unit is a space, so the part is empty at 6.
        QTest::newRow("member at the end, backwards") << Range{0, 6} << quint32(tz::BackwardsSearch) << Range{6, 0};
        QTest::newRow("clipped to the text") << Range{6, 50} << quint32(0) << Range{6, 2};
        // Anchored means only a member right at the search's starting end counts. Otherwise the
        // whole range comes back.
        QTest::newRow("anchored, no member at the start") << Range{0, 8} << quint32(tz::AnchoredSearch) << Range{0, 8};
        QTest::newRow("anchored, member at the start") << Range{2, 6} << quint32(tz::AnchoredSearch) << Range{2, 0};
        QTest::newRow("anchored backwards, member at the end")
            << Range{0, 3} << quint32(tz::AnchoredSearch | tz::BackwardsSearch) << Range{3, 0};
        QTest::newRow("anchored backwards, none at the end")
            << Range{0, 8} << quint32(tz::AnchoredSearch | tz::BackwardsSearch) << Range{0, 8};
    }
    void delimitedPart()
    {
        QFETCH(Range, range);
        QFETCH(quint32, options);
        QFETCH(Range, part);
        const tz::CharacterSet set = tz::CharacterSet::fromCharacters(u" ");
        QCOMPARE(tz::rangeOfCharactersDelimitedBySetInRangeOptions(u"ab cd ef"_s, set, range, options), part);
    }

    void emailAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address"); // null: not found
        // The rows probe the address rules one at a time: overall length, '@' not first, no
        // trailing '.', a '.' after the '@', and a single '@'.
        QTest::newRow("6 units") << u"a@b.cc"_s << u"a@b.cc"_s;
        QTest::newRow("5 units") << u"a@b.c"_s << u"a@b.c"_s;
        QTest::newRow("4 units") << u"a@.b"_s << QString();
        QTest::newRow("begins with @") << u"@bc.de"_s << QString();
        QTest::newRow("ends with .") << u"ab@cd."_s << QString();
        QTest::newRow("only dot before @") << u"a.b@cde"_s << QString();
        QTest::newRow("no dot") << u"abc@def"_s << QString();
        QTest::newRow("two @") << u"ab@c@d.ef"_s << QString();
        QTest::newRow("no @") << u"abc.def"_s << QString();
        QTest::newRow("cut at delimiters") << u"to:(joe@ex.com);x"_s << u"joe@ex.com"_s;
        QTest::newRow("slash before, comma after") << u"a/b@c.de,f"_s << u"b@c.de"_s;
        // This function does not cut at spaces, so the whole text comes back.
        QTest::newRow("spaces are no delimiter") << u"mail joe@ex.com"_s << u"mail joe@ex.com"_s;
    }
    void emailAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        const Range found = tz::rangeOfEmailAddressInRange(text, all);
        QCOMPARE(found.found(), !address.isNull());
        if (found.found())
            QCOMPARE(text.mid(found.location, found.length), address);
    }

    void nextCandidate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Range>("range");
        QTest::addColumn<Range>("email");
        QTest::addColumn<Range>("url");
        // The next-candidate finders test no dot, only length: 7 and 6 units pass, 5 do not.
        QTest::newRow("7 units, no dot") << u"ab@cdef"_s << all << Range{0, 7} << Range{0, 7};
        QTest::newRow("5 units") << u"a@b.c"_s << all << none << none;
        QTest::newRow("6 units") << u"a@b.cd"_s << all << Range{0, 6} << Range{0, 6};
        QTest::newRow("angle brackets") << u"x <joe@ex.com> y"_s << all << Range{3, 10} << Range{3, 10};
        // The e-mail finder stops at the spaces, while the URL finder returns the whole 18-unit
        // text.
        QTest::newRow("spaces bound e-mail, not URL") << u"see joe@ex.com now"_s << all << Range{4, 10} << Range{0, 18};
        QTest::newRow("NUL bounds e-mail")
            << (u"ab"_s + QChar(u'\0') + u"c@host.org"_s) << all << Range{3, 10} << Range{0, 13};
        // Both finders clip to the range, dropping the leading "xx" and trailing "yy".
        QTest::newRow("inside the range only") << u"xxjoe@ex.comyy"_s << Range{2, 10} << Range{2, 10} << Range{2, 10};
        QTest::newRow("no @") << u"nothing here"_s << all << none << none;
        // The only "@" is at 6, just past the range {0, 6}, so neither finder finds anything.
        QTest::newRow("@ beyond the range") << u"abcdef@ghij"_s << Range{0, 6} << none << none;
    }
    void nextCandidate()
    {
        QFETCH(QString, text);
        QFETCH(Range, range);
        QFETCH(Range, email);
        QFETCH(Range, url);
        QCOMPARE(tz::rangeOfNextEmailAddressInRange(text, range), email);
        QCOMPARE(tz::rangeOfNextURLInRange(text, range), url);
    }

    void extract_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("two, text order") << u"a@bc.de x@yz.com"_s << all << u"{0, 7} {8, 8}"_s;
        QTest::newRow("none") << u"no addresses"_s << all << u""_s;
        // With range {0, 7}, the address at 8 is still found, because after the first candidate
        // the window runs to the text's end rather than the range's.
        QTest::newRow("later windows run to the text's end")
            << u"a@bc.de x@yz.com"_s << Range{0, 7} << u"{0, 7} {8, 8}"_s;
        // The first candidate "a@b" is too short, so extraction stops there, and the valid address
        // after it is never reached.
        QTest::newRow("stops at the first short candidate") << u"a@b x@yz.com"_s << all << u""_s;
        QTest::newRow("range beyond the text") << u"  a@bc.de"_s << Range{1, 0xFFFFFFFF} << u"{2, 7}"_s;
        // A text made only of "@" is one run, {0, 1000}.
        QTest::newRow("only @") << QString(1000, u'@') << all << u"{0, 1000}"_s;
    }
    void extract()
    {
        QFETCH(QString, text);
        QFETCH(Range, range);
        QFETCH(QString, ranges);
        QCOMPARE(rangesText(tz::extractEmailAddressRangesFromRange(text, range)), ranges);
    }

    void sets()
    {
        const tz::CharacterSet& illegal = tz::URLIllegalSet();
        // buildBoundaryCharacterSets returns the very object URLIllegalSet returns.
        QCOMPARE(&tz::buildBoundaryCharacterSets(), &illegal);
        for (const char16_t c : {u'"', u'<', u'>', u'[', u']', u'{', u'}', u'|', u'\\', u'^', u'`', u' ', u'\t', u'\n',
                                 u'\0', char16_t(0x00A0), char16_t(0x200B)}) {
            QVERIFY(illegal.contains(c));
            QVERIFY(tz::URLIllegalSetPlusComma().contains(c));
        }
        // The comma is the one unit checked here that separates URLIllegalSet from
        // URLIllegalSetPlusComma.
        QVERIFY(!illegal.contains(u','));
        QVERIFY(tz::URLIllegalSetPlusComma().contains(u','));
        for (const char16_t c : {u'a', u'/', u':', u'%', u'#', u'@', u'~', char16_t(0x00E9)})
            QVERIFY(!tz::URLIllegalSetPlusComma().contains(c));
        // The loop runs over the whole array, including its terminating NUL, so emailIllegals must
        // contain '\0' too.
        for (const char16_t c : u"()<>[],;:\\/\" \t\r\n")
            QVERIFY(tz::emailIllegals().contains(c));
        QVERIFY(!tz::emailIllegals().contains(u'@'));
        QVERIFY(!tz::emailIllegals().contains(u'.'));
        // The marker list holds 17 entries, so adding or removing one changes this count.
        QCOMPARE(tz::URLMarkers().size(), 17);
    }
};

QTEST_GUILESS_MAIN(TestFindURL)
#include "tst_TzNSStringFindURL.moc"
