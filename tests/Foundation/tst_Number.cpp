/*
 * Checks tz::Number. It covers which stored type and class name each kind of value gets, how
 * values convert when they fall out of range, equality and hashing across stored types, and the
 * shared boolean instances. The data-driven slots take their cases from the matching _data
 * functions.
 */
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>

#include "support/TzMetaTypes.h"

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_Number : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedTypeAndClassName_data();
    void storedTypeAndClassName();
    void conversions();
    void equalityAcrossTypes_data();
    void equalityAcrossTypes();
    void booleansAreShared();
};

void tst_Number::storedTypeAndClassName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    // A bool is reported under its own class name and prints as 1.
    QTest::newRow("bool") << 0 << u"NSBoolean"_s << u"1"_s;
    QTest::newRow("int32") << 1 << u"NSNumber"_s << u"-7"_s;
    QTest::newRow("int64") << 2 << u"NSNumber"_s << u"9000000000"_s;
    QTest::newRow("uint64") << 4 << u"NSNumber"_s << u"18446744073709551615"_s;
    QTest::newRow("double") << 6 << u"NSNumber"_s << u"0.1"_s;
}

void tst_Number::storedTypeAndClassName()
{
    QFETCH(int, index);
    QFETCH(QString, className);
    QFETCH(QString, text);
    // The row's index picks both the value to store and the expected type(), so this array must
    // follow the order of Number's stored types.
    const Number::Storage values[] = {true,
                                      std::int32_t(-7),
                                      std::int64_t(9000000000),
                                      std::uint32_t(1),
                                      std::numeric_limits<std::uint64_t>::max(),
                                      1.5f,
                                      0.1};
    const auto n = Number::make(values[index]);
    QCOMPARE(int(n->type()), index);
    QCOMPARE(n->className(), className);
    QCOMPARE(n->description(), text);
}

void tst_Number::conversions()
{
    const auto big = Number::make(1e300);
    // Doubles outside the target range clamp. 1e300 gives the int32 maximum, -1.0 gives 0 as
    // unsigned, and NaN gives 0.
    QCOMPARE(*big->intValue(), std::numeric_limits<std::int32_t>::max());
    QCOMPARE(*Number::make(-1.0)->unsignedIntValue(), 0u);
    QCOMPARE(*Number::make(std::nan(""))->longLongValue(), 0);
    // An int32 of -1 converts to uint64 by wrapping around to the maximum.
    QCOMPARE(*Number::make(std::int32_t(-1))->unsignedLongLongValue(), std::numeric_limits<std::uint64_t>::max());
    QCOMPARE(*Number::make(std::int32_t(0))->boolValue(), false);
    // Any nonzero value counts as true, even a fraction.
    QCOMPARE(*Number::make(0.25)->boolValue(), true);
}

void tst_Number::equalityAcrossTypes_data()
{
    QTest::addColumn<Id>("a");
    QTest::addColumn<Id>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("int32 = double") << num(std::int32_t(3)) << num(3.0) << true;
    QTest::newRow("true = 1") << boolean(true) << num(std::int32_t(1)) << true;
    // These two values have the same bits but are different numbers, so they must compare unequal.
    QTest::newRow("-1 != uint64 max") << num(std::int64_t(-1)) << num(std::numeric_limits<std::uint64_t>::max())
                                      << false;
    QTest::newRow("number != string") << num(std::int32_t(1)) << str(u"1"_s) << false;
}

void tst_Number::equalityAcrossTypes()
{
    QFETCH(Id, a);
    QFETCH(Id, b);
    QFETCH(bool, equal);
    // Equality is checked both ways because it must be symmetric across types. Equal values must
    // also hash alike so that they work as keys.
    QCOMPARE(isEqual(a, b), equal);
    QCOMPARE(isEqual(b, a), equal);
    if (equal)
        QCOMPARE(a->hash(), b->hash());
}

void tst_Number::booleansAreShared()
{
    // make(bool) hands back the shared instances rather than new objects, so the pointers compare
    // equal.
    QCOMPARE(Number::make(true), Number::yes());
    QCOMPARE(Number::make(false), Number::no());
    QVERIFY(Number::yes() != Number::no());
}

QTEST_APPLESS_MAIN(tst_Number)
#include "tst_Number.moc"
