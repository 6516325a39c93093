/*
 * Keeps process-wide state in one function-local static: whether activation is being followed, the
 * date the application went to the background, and optional test replacements for the clock and
 * the idle source. systemIdleOrBackgroundTimeGreaterThan calls myInitialize on first use, which
 * connects to applicationStateChanged so the resign and become-active handlers set or clear that
 * date. The check then measures background time when a date is set, and system idle time
 * otherwise.
 */
#include <tzkit/Functions/EventSystemIdleTime.h>

#include <tzkit/Functions/SystemIdleTime.h>

#include <QGuiApplication>

namespace tz {

namespace {

struct Tracking
{
    bool initialised = false;
    std::shared_ptr<const Date> resignedDate;
    Event::Clock clock;
    std::function<double()> idleTime;
};

Tracking& tracking()
{
    // Built on first use and shared by every Event function.
    static Tracking state;
    return state;
}

std::shared_ptr<const Date> now()
{
    // An empty std::function tests false, so clearing a test clock restores Date::now.
    return tracking().clock ? tracking().clock() : Date::now();
}

} // namespace

double Event::systemIdleTime()
{
    return tracking().idleTime ? tracking().idleTime() : SystemIdleTime();
}

bool Event::systemIdleOrBackgroundTimeGreaterThan(double seconds)
{
    if (!tracking().initialised)
        myInitialize();
    double measured = 0;
    if (const std::shared_ptr<const Date> resigned = resignedDate()) {
        // Example: resigned 100 s ago and asked about 15: 100 / 5 = 20 > 15, so the date moves to
        // now and the next call starts again from 0.
        measured = (now()->timeIntervalSince1970() - resigned->timeIntervalSince1970()) / 5.0;
        if (measured > seconds)
            setResignedDate(now());
    } else {
        measured = systemIdleTime();
    }
    return measured > seconds;
}

void Event::myInitialize()
{
    Tracking& state = tracking();
    if (state.initialised)
        return;
    // Set before the application check, so a process without QGuiApplication does not retry on
    // every call.
    state.initialised = true;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // Qt may pass through several inactive states on the way out; only leaving the active one resigns.
    auto wasActive = std::make_shared<bool>(QGuiApplication::applicationState() == Qt::ApplicationActive);
    // The application is the context object, so the connection ends with it; the lambda's copy of
    // wasActive keeps the flag alive.
    QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                     [wasActive](Qt::ApplicationState applicationState) {
                         const bool active = applicationState == Qt::ApplicationActive;
                         if (active && !*wasActive)
                             handleDidBecomeActiveNotice();
                         else if (!active && *wasActive)
                             handleDidResignActiveNotice();
                         *wasActive = active;
                     });
}

void Event::handleDidResignActiveNotice()
{
    setResignedDate(now());
}

void Event::handleDidBecomeActiveNotice()
{
    setResignedDate({});
}

std::shared_ptr<const Date> Event::resignedDate()
{
    return tracking().resignedDate;
}

void Event::setResignedDate(std::shared_ptr<const Date> date)
{
    // Compares pointer identity, not date values.
    if (tracking().resignedDate != date)
        tracking().resignedDate = std::move(date);
}

void Event::setClockForTesting(Clock clock)
{
    tracking().clock = std::move(clock);
}

void Event::setIdleTimeForTesting(std::function<double()> idleTime)
{
    tracking().idleTime = std::move(idleTime);
}

} // namespace tz
