/*
 * Tests the dictionary helpers against a fixed sample of numbers, strings, a boolean and a nested
 * dictionary. The typed getters convert a value when they can and answer the given default when
 * they cannot. The copying setters, removers and mergers return a new dictionary only when
 * something changes; otherwise they return the receiver itself, compared by pointer. Setting a
 * null object or key logs one line and changes nothing.
 */
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSDictionaryAdditions.h>
#include "support/StdErrCapture.h"
#include "support/TzMetaTypes.h"

#include <QRegularExpression>
#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_TzNSDictionaryAdditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getters_data();
    void getters();
    void settingAbsentLogsOnceAndReturnsReceiver();
    void settingReplacesAndKeepsReceiver();
    void allowingNilRemovesSilently();
    void unchangedResultsAreTheReceiver();
    void removingAndAdding();
    void enumerated();
    void inverted();
};

namespace {

// Six entries of different kinds, so each getter meets numbers, text, a boolean and a value it
// cannot convert. Each test builds a fresh copy, so no test sees another's changes.
DictionaryPtr sample()
{
    return Dictionary::make({{u"u"_s, num(std::uint32_t(7))},
                             {u"neg"_s, num(std::int64_t(-5))},
                             {u"text"_s, str(u"  12.5 yes"_s)},
                             {u"yes"_s, str(u"YES"_s)},
                             {u"flag"_s, boolean(true)},
                             {u"dict"_s, Dictionary::make()}});
}

} // namespace

void tst_TzNSDictionaryAdditions::getters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("unsignedValue");
    QTest::addColumn<qlonglong>("longLongValue");
    QTest::addColumn<bool>("boolValue");
    QTest::addColumn<double>("doubleValue");
    // Defaults: 99, -99, false, -1.5.
    QTest::newRow("unsigned number") << u"u"_s << 7u << 7LL << true << 7.0;
    // The negative number is not refused by the unsigned getter: it wraps, so -5 reads as uint(-5)
    // rather than the default 99.
    QTest::newRow("negative number") << u"neg"_s << uint(-5) << -5LL << true << -5.0;
    // "  12.5 yes" gives the defaults for both integer getters, but the double getter skips the
    // leading spaces and ignores the trailing word, giving 12.5. The bool getter answers true.
    QTest::newRow("text: no unsigned conversions") << u"text"_s << 99u << -99LL << true << 12.5;
    // "YES" reads as true, yet the double getter answers 0.0 rather than the default -1.5, so text
    // that does not parse still yields a number.
    QTest::newRow("yes text") << u"yes"_s << 99u << -99LL << true << 0.0;
    QTest::newRow("boolean") << u"flag"_s << 1u << 1LL << true << 1.0;
    // A nested dictionary converts to nothing and gives every default, exactly like the missing
    // key below.
    QTest::newRow("dictionary answers nothing") << u"dict"_s << 99u << -99LL << false << -1.5;
    QTest::newRow("missing key") << u"nope"_s << 99u << -99LL << false << -1.5;
}

void tst_TzNSDictionaryAdditions::getters()
{
    QFETCH(QString, key);
    const auto d = sample();
    QTEST(unsignedForKeyDefaultValue(d, str(key), 99), "unsignedValue");
    QTEST(qlonglong(longLongForKeyDefaultValue(d, str(key), -99)), "longLongValue");
    QTEST(boolForKeyDefaultValue(d, str(key), false), "boolValue");
    QTEST(doubleForKeyDefaultValue(d, str(key), -1.5), "doubleValue");
    const Id fallback = str(u"fallback"_s);
    // The fallback comes back only when the key is absent. A present value, even one that converts
    // to nothing like the nested dictionary, is returned as it is.
    QCOMPARE(objectForKeyDefaultObject(d, str(key), fallback) == fallback, !d->containsKey(str(key)));
}

void tst_TzNSDictionaryAdditions::settingAbsentLogsOnceAndReturnsReceiver()
{
    const auto d = sample();
    StdErrCapture capture;
    // The object argument comes before the key. A null object returns the very same dictionary and
    // logs once.
    QCOMPARE(dictionaryBySettingObjectForKey(d, Id(), str(u"MODEL"_s)), d);
    QCOMPARE(capture.lineCount(), 1);
    const QString text = QString::fromUtf8(capture.text());
    static const QRegularExpression line(
        uR"(\] "TzNSDictionaryAdditions\.cpp",#\d+ \(-\[NSDictionary\(TzNSDictionaryAdditions\) dictionaryBySettingObject:forKey:\]\) Attempt to set object \(null\) for  key MODEL\n$)"_s);
    QVERIFY2(line.match(text).hasMatch(), qPrintable(text));

    // A null key is handled the same way: the receiver comes back, and the second log line prints
    // the key as "(null)".
    QCOMPARE(dictionaryBySettingObjectForKey(d, str(u"v"_s), Id()), d);
    QVERIFY(capture.text().endsWith("Attempt to set object v for  key (null)\n"));
}

void tst_TzNSDictionaryAdditions::settingReplacesAndKeepsReceiver()
{
    const auto d = sample();
    const auto e = dictionaryBySettingObjectForKey(d, str(u"new"_s), str(u"u"_s));
    QCOMPARE(textOf(e->objectForKey(u"u"_s)), u"new"_s);
    QCOMPARE(e->count(), d->count());
    // Replacing an existing key keeps its position: "u" is still the first key of the copy.
    QCOMPARE(textOf(e->allKeys().first()), u"u"_s); // replaced in place
    // The receiver still holds 7, so setting produced a separate dictionary.
    QCOMPARE(unsignedForKeyDefaultValue(d, str(u"u"_s), 0), 7u);
    const auto f = dictionaryBySettingObjectForKey(d, num(1), str(u"added"_s));
    // A key not yet present is appended after all existing keys.
    QCOMPARE(textOf(f->allKeys().last()), u"added"_s);
}

void tst_TzNSDictionaryAdditions::allowingNilRemovesSilently()
{
    const auto d = sample();
    StdErrCapture capture;
    // With the allowing-nil variant a null object removes the key instead of logging.
    const auto e = dictionaryBySettingObjectAllowingNilForKey(d, Id(), str(u"u"_s));
    QVERIFY(!e->containsKey(str(u"u"_s)));
    // A null key changes nothing and returns the receiver. Neither call writes to the log.
    QCOMPARE(dictionaryBySettingObjectAllowingNilForKey(d, num(1), Id()), d);
    QCOMPARE(capture.text(), QByteArray());
}

void tst_TzNSDictionaryAdditions::unchangedResultsAreTheReceiver()
{
    const auto d = sample();
    // Each of these calls would leave the contents unchanged, so each must return the receiver
    // pointer rather than an equal copy.
    QCOMPARE(dictionaryByRemovingObjectForKey(d, str(u"absent"_s)), d);
    QCOMPARE(dictionaryByRemovingObjectsForKeys(d, Array::make()), d);
    QCOMPARE(dictionaryByRemovingObjectsForKeys(d, nullptr), d);
    QCOMPARE(dictionaryByAddingEntriesFromDictionary(d, Dictionary::make()), d);
    QCOMPARE(dictionaryByAddingEntriesFromDictionary(d, nullptr), d);
    // A null receiver gives a null result even when the object and key are valid.
    QCOMPARE(dictionaryBySettingObjectForKey(nullptr, num(1), str(u"k"_s)), DictionaryPtr());
}

void tst_TzNSDictionaryAdditions::removingAndAdding()
{
    const auto d = sample();
    // "zz" is absent and is ignored, so only two entries go.
    const auto fewer = dictionaryByRemovingObjectsForKeys(d, Array::make({str(u"u"_s), str(u"flag"_s), str(u"zz"_s)}));
    QCOMPARE(fewer->count(), d->count() - 2);
    const auto other = Dictionary::make({{u"u"_s, str(u"winner"_s)}, {u"extra"_s, num(1)}});
    const auto merged = dictionaryByAddingEntriesFromDictionary(d, other);
    QCOMPARE(textOf(merged->objectForKey(u"u"_s)), u"winner"_s);
    // "u" is overwritten by the argument's value and "extra" is new, so the count rises by one.
    QCOMPARE(merged->count(), d->count() + 1);
    // Objects come first and keys second, paired by index: 1 with "a", 2 with "b".
    const auto paired = dictionaryBySettingObjectsForKeys(Dictionary::make(), Array::make({num(1), num(2)}),
                                                          Array::make({str(u"a"_s), str(u"b"_s)}));
    QVERIFY(isEqual(paired, Dictionary::make({{u"a"_s, num(1)}, {u"b"_s, num(2)}})));
}

void tst_TzNSDictionaryAdditions::enumerated()
{
    // Keys are the decimal strings of each object's index: "0", "1", "2".
    const auto d = enumeratedDictionaryWithObjects(Array::make({str(u"x"_s), str(u"y"_s), str(u"z"_s)}));
    QVERIFY(isEqual(d, Dictionary::make({{u"0"_s, str(u"x"_s)}, {u"1"_s, str(u"y"_s)}, {u"2"_s, str(u"z"_s)}})));
    // A null array gives an empty dictionary, not null.
    QCOMPARE(enumeratedDictionaryWithObjects(nullptr)->count(), 0);
    QCOMPARE(enumeratedDictionaryWithObjects(Array::make())->count(), 0);
}

void tst_TzNSDictionaryAdditions::inverted()
{
    const auto d = Dictionary::make({{u"a"_s, num(1)}, {u"b"_s, num(2)}, {u"c"_s, num(1)}});
    // Values become keys. Two keys sharing a value collapse into one entry, so three entries give
    // two.
    const auto r = reversedDictionary(d);
    QCOMPARE(r->count(), 2);
    QCOMPARE(textOf(r->objectForKey(num(2))), u"b"_s);
    // "a" and "c" share 1: the last of them wins.
    QCOMPARE(textOf(r->objectForKey(num(1))), u"c"_s);
    // tzInvertedDictionary must give the same result as reversedDictionary.
    QVERIFY(isEqual(tzInvertedDictionary(d), r));
}

QTEST_APPLESS_MAIN(tst_TzNSDictionaryAdditions)
#include "tst_TzNSDictionaryAdditions.moc"
