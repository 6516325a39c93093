/*
 * Checks autoreleasedCopy and autoreleasedMutableCopy, which put a copy into the current
 * AutoreleaseScope. One test watches a copy through a weak pointer to show that the scope alone
 * keeps it alive until the scope closes. The other shows that copies do not share contents with
 * the source, and covers a string and a null input.
 */
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/AutoreleaseScope.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzAutoreleasedCopy.h>

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_TzAutoreleasedCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiesLiveUntilTheScopeEnds();
    void copiesAreIndependent();
};

void tst_TzAutoreleasedCopy::copiesLiveUntilTheScopeEnds()
{
    std::weak_ptr<const Object> watched;
    {
        AutoreleaseScope scope;
        watched = autoreleasedMutableCopy(Array::make({str(u"a"_s)}));
        QVERIFY(!watched.expired()); // held by the scope alone
        // The copy is the only object waiting in the scope.
        QCOMPARE(scope.pendingCount(), std::size_t(1));
    }
    // Closing the scope released the last owner.
    QVERIFY(watched.expired());
}

void tst_TzAutoreleasedCopy::copiesAreIndependent()
{
    AutoreleaseScope scope;
    const auto source = MutableArray::make({str(u"a"_s)});
    const Id frozen = autoreleasedCopy(source);
    const auto mutableCopy = autoreleasedMutableCopy(source);
    source->addObject(str(u"b"_s));
    mutableCopy->addObject(str(u"c"_s));
    // The frozen copy keeps its one element after "b" is added to the source.
    QCOMPARE(as<Array>(frozen)->count(), 1);
    QCOMPARE(textOf(mutableCopy->objectAtIndex(1)), u"c"_s);
    // Adding "c" to the mutable copy left the source with "a" and "b" only.
    QCOMPARE(source->count(), 2);
    const Id text = str(u"t"_s);
    QCOMPARE(autoreleasedCopy(text), text); // immutable kinds are their own copy
    // A string has no mutable array copy, so the result is a null pointer.
    QCOMPARE(autoreleasedMutableCopy(text), MutableArrayPtr());
    QCOMPARE(autoreleasedCopy(Id()), Id());
}

QTEST_APPLESS_MAIN(tst_TzAutoreleasedCopy)
#include "tst_TzAutoreleasedCopy.moc"
