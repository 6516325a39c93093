/*
 * Checks tz::TzAutoNuller, which nulls the variable whose address it was made for once the nuller
 * itself goes away. The tests cover three ways this happens: the scope alive at creation ending, a
 * holder keeping the nuller past that scope and then dropping it, and no scope at all, where the
 * last shared_ptr holder decides. Variables of tz::Id, raw pointer and shared_ptr type are
 * covered.
 */
#include <tzkit/Graphics/TzAutoNuller.h>

#include <tzkit/Foundation/AutoreleaseScope.h>
#include <tzkit/Foundation/String.h>

#include <QTest>

using namespace Qt::StringLiterals;

class TestAutoNuller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearedWhenItsScopeEnds()
    {
        tz::Id watched = tz::String::make(u"kept"_s);
        // A raw pointer to the same object; it is watched as well, and it does not own the object.
        const tz::Object* raw = watched.get();
        {
            tz::AutoreleaseScope outer;
            {
                tz::AutoreleaseScope inner;
                (void)tz::TzAutoNuller::autoNullerForID(&watched);
                (void)tz::TzAutoNuller::autoNullerForID(&raw);
                QVERIFY(watched);
                QVERIFY(raw);
            }
            QVERIFY(!watched);
            QCOMPARE(raw, nullptr);
            watched = tz::String::make(u"again"_s);
        }
        // Only the scope the nuller was made in clears the variable.
        QVERIFY(watched);
    }

    void heldPastItsScopeClearsWhenReleased()
    {
        std::shared_ptr<const tz::String> watched = tz::String::make(u"x"_s);
        std::shared_ptr<const tz::TzAutoNuller> held;
        {
            tz::AutoreleaseScope scope;
            held = tz::TzAutoNuller::autoNullerForID(&watched);
            // nilTarget is the address of the watched variable, not of the object it points to.
            QCOMPARE(held->nilTarget(), static_cast<const void*>(&watched));
        }
        // The scope has ended, but held still owns the nuller, so the variable survives until held
        // is reset.
        QVERIFY(watched);
        held.reset();
        QVERIFY(!watched);
    }

    void withoutScopeTheLastHolderDecides()
    {
        QCOMPARE(tz::AutoreleaseScope::current(), nullptr);
        tz::Id watched = tz::String::make(u"x"_s);
        auto nuller = tz::TzAutoNuller::autoNullerForID(&watched);
        QVERIFY(watched);
        nuller.reset();
        QVERIFY(!watched);
    }
};

QTEST_GUILESS_MAIN(TestAutoNuller)
#include "tst_TzAutoNuller.moc"
