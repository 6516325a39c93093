/*
 * Tests the conversions between a null Id and the shared Null placeholder: ifNil turns null into
 * the placeholder, ifNull turns the placeholder back into null, and any other object passes
 * through both unchanged.
 */
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSNullIfNil.h>

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_TzNSNullIfNil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholderRoundTrip();
    void placeholderSortsFirst();
};

void tst_TzNSNullIfNil::placeholderRoundTrip()
{
    const Id text = str(u"x"_s);
    QCOMPARE(ifNil(Id()), Id(Null::null()));
    QCOMPARE(ifNil(text), text);
    QCOMPARE(ifNull(Null::null()), Id());
    QCOMPARE(ifNull(text), text);
    // The two conversions undo each other for a null Id.
    QCOMPARE(ifNull(ifNil(Id())), Id());
}

void tst_TzNSNullIfNil::placeholderSortsFirst()
{
    QCOMPARE(nullCompare(Null::null()), ComparisonResult::Same);
    // The placeholder compares as Same only with itself. Anything else, even an empty string or a
    // null Id, sorts after it.
    QCOMPARE(nullCompare(str(u""_s)), ComparisonResult::Ascending);
    QCOMPARE(nullCompare(Id()), ComparisonResult::Ascending);
}

QTEST_APPLESS_MAIN(tst_TzNSNullIfNil)
#include "tst_TzNSNullIfNil.moc"
