/*
 * Tests how Event decides that the system is idle or in the background, with the clock and the
 * idle-time source replaced by lambdas that read this object's fields. init restores the active
 * state before each test, and tests move time by assigning _now and _idle. While resigned, the
 * elapsed background time divided by 5 is compared with the threshold; each time the check passes,
 * the resigned date restarts at the current clock. While active, only the idle time is compared.
 * Activation changes arrive through the application's applicationStateChanged signal once
 * myInitialize has connected to it.
 */
#include <tzkit/Functions/EventSystemIdleTime.h>

#include <QGuiApplication>
#include <QTest>

using namespace tz;

class tst_EventSystemIdleTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void backgroundTimeCountsAFifthAndRestarts();
    void activeUsesIdleTime();
    void followsActivationState();

private:
    // Fake wall clock in seconds since 1970 and fake idle seconds; the lambdas read them on every
    // call.
    double _now = 1000;
    double _idle = 0;
};

void tst_EventSystemIdleTime::init()
{
    _now = 1000;
    _idle = 0;
    Event::setClockForTesting([this] { return Date::make(_now); });
    Event::setIdleTimeForTesting([this] { return _idle; });
    // Each test starts active, so any resigned date left by an earlier test is cleared.
    Event::handleDidBecomeActiveNotice();
}

void tst_EventSystemIdleTime::backgroundTimeCountsAFifthAndRestarts()
{
    _idle = 1e6; // never read while in the background
    // Resigning records the current clock, here 1000.
    Event::handleDidResignActiveNotice();
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1000.0);
    _now = 1050;
    // The check passes and restarts the resigned date at the current clock, so the check right
    // after it sees 0 elapsed.
    QVERIFY(Event::systemIdleOrBackgroundTimeGreaterThan(9)); // 50 / 5 = 10
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1050.0);
    QVERIFY(!Event::systemIdleOrBackgroundTimeGreaterThan(9));
    // The comparison is strict: 45 / 5 = 9 is not greater than 9, and a failing check leaves the
    // resigned date where it was.
    _now = 1095; // 45 / 5 = 9 is not greater, and the clock keeps running
    QVERIFY(!Event::systemIdleOrBackgroundTimeGreaterThan(9));
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1050.0);
    _now = 1096;
    // 46 / 5 = 9.2 is greater than 9, so the check passes and the date restarts at 1096.
    QVERIFY(Event::systemIdleOrBackgroundTimeGreaterThan(9));
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1096.0);
}

void tst_EventSystemIdleTime::activeUsesIdleTime()
{
    _idle = 12;
    // Active state compares idle time strictly: 12 > 9 passes, 12 > 12 does not.
    QVERIFY(Event::systemIdleOrBackgroundTimeGreaterThan(9));
    QVERIFY(!Event::systemIdleOrBackgroundTimeGreaterThan(12));
    // The active path never sets a resigned date.
    QVERIFY(!Event::resignedDate());
    _idle = 0;
    // Zero idle still passes a negative threshold, since 0 > -1.
    QVERIFY(Event::systemIdleOrBackgroundTimeGreaterThan(-1));
    QVERIFY(!Event::systemIdleOrBackgroundTimeGreaterThan(0));
}

void tst_EventSystemIdleTime::followsActivationState()
{
    // Connects Event to the application's state signal; emitting the signal directly drives the
    // transitions without changing real window focus.
    Event::myInitialize();
    // The cast needs the GUI application that QTEST_MAIN creates when Qt GUI is linked.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    Q_EMIT application->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(!Event::resignedDate());
    Q_EMIT application->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(Event::resignedDate());
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1000.0);
    // Going further into the background keeps the date of leaving the active state.
    _now = 1010;
    // Hidden after Inactive keeps the first date even though the clock moved to 1010.
    Q_EMIT application->applicationStateChanged(Qt::ApplicationHidden);
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1000.0);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationActive);
    // Becoming active clears the date, so the next Inactive records the new clock, 1010.
    QVERIFY(!Event::resignedDate());
    Q_EMIT application->applicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(Event::resignedDate()->timeIntervalSince1970(), 1010.0);
}

QTEST_MAIN(tst_EventSystemIdleTime)
#include "tst_EventSystemIdleTime.moc"
