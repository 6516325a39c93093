/*
 * Tests the nesting of AutoreleaseScope. An autoreleased object lives until the innermost scope
 * ends, and current() walks back to the enclosing scope and then to null. atEnd callbacks run in
 * the order added when the scope ends, including one added while they run. With no scope open,
 * both autorelease and atEnd report false.
 */
#include <tzkit/Foundation/AutoreleaseScope.h>
#include <tzkit/Foundation/String.h>

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_AutoreleaseScope : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void objectsLiveUntilInnermostScopeEnds();
    void callbacksRunInOrderAtEnd();
    void nothingWithoutScope();
};

void tst_AutoreleaseScope::objectsLiveUntilInnermostScopeEnds()
{
    std::weak_ptr<const Object> weak;
    {
        AutoreleaseScope outer;
        {
            AutoreleaseScope inner;
            Id object = str(u"temporary"_s);
            // The weak pointer observes the object's lifetime without keeping it alive.
            weak = object;
            QVERIFY(AutoreleaseScope::autorelease(object));
            // After the reset, only the scope keeps the object alive.
            object.reset();
            QVERIFY(!weak.expired());
            QCOMPARE(AutoreleaseScope::current(), &inner);
        }
        // Ending the inner scope released the object, and the outer scope did not keep it.
        QVERIFY(weak.expired());
        QCOMPARE(AutoreleaseScope::current(), &outer);
    }
    QCOMPARE(AutoreleaseScope::current(), nullptr);
}

void tst_AutoreleaseScope::callbacksRunInOrderAtEnd()
{
    QStringList calls;
    {
        AutoreleaseScope scope;
        AutoreleaseScope::atEnd([&] {
            calls << u"first"_s;
            // Added while ending: still runs in this scope.
            AutoreleaseScope::atEnd([&] { calls << u"late"_s; });
        });
        AutoreleaseScope::atEnd([&] { calls << u"second"_s; });
        QVERIFY(calls.isEmpty());
    }
    QCOMPARE(calls, (QStringList{u"first"_s, u"second"_s, u"late"_s}));
}

void tst_AutoreleaseScope::nothingWithoutScope()
{
    // With no scope open, the object is refused, not held.
    QVERIFY(!AutoreleaseScope::autorelease(str(u"x"_s)));
    QVERIFY(!AutoreleaseScope::atEnd([] {}));
}

QTEST_APPLESS_MAIN(tst_AutoreleaseScope)
#include "tst_AutoreleaseScope.moc"
