/*
 * Measures user idle time in seconds: under Wayland it asks an idle monitor on the session bus,
 * and otherwise the X screen saver extension on DISPLAY. Every failure path logs and returns 0, so
 * callers cannot tell a failure from zero idle time. Monitors are tried in a fixed order, and the
 * first one that is running answers even when its reply then fails.
 */
#include <tzkit/Functions/SystemIdleTime.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Functions/ProbeBus.h>

#include <QDBusVariant>
#include <QMetaType>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <memory>

namespace tz {

namespace {

void logIdle(const char* message)
{
    logText(QString::fromLatin1(message));
}

double failedQuery()
{
    // A failed query writes both log lines.
    logIdle("Couldn't grab properties of system\n");
    logIdle("Can't find idle time\n");
    return 0;
}

// The idle count of a D-Bus answer in its own unit; 0 with a log entry when it is not a number.
double countOfReply(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        return failedQuery();
    if (reply.arguments().isEmpty()) {
        logIdle("Can't find idle time\n");
        return 0;
    }
    QVariant value = reply.arguments().constFirst();
    // The value may arrive wrapped in a D-Bus variant or as a plain integer; both are handled.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    // Unsigned types are read through toULongLong, so values above the signed maximum keep their
    // magnitude; the conversion to double rounds above 2^53.
    case QMetaType::ULongLong: return double(value.toULongLong());
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: return double(value.toLongLong());
    default:
        // Any other type, such as a double or a string, yields 0 and logs its type name.
        logMessage(QStringLiteral("%@: unsupported type\n"), QString::fromLatin1(value.metaType().name()));
        return 0;
    }
}

double busIdleTime()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logIdle("Error accessing IOHIDSystem\n");
        return 0;
    }
    struct Monitor
    {
        const char* service;
        const char* path;
        // Multiplier into seconds: Mutter answers in milliseconds, so 2500 becomes 2.5;
        // ScreenSaver answers in seconds.
        double secondsPerUnit;
        const char* method;
    };
    static constexpr Monitor monitors[] = {
        {"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", 1e-3, "GetIdletime"},
        {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", 1.0, "GetSessionIdleTime"},
    };
    // The return inside the loop means a failed Mutter reply is not retried with ScreenSaver.
    for (const Monitor& monitor : monitors) {
        const QString service = QString::fromLatin1(monitor.service);
        if (!probeServiceRunning(bus, service))
            continue;
        const QDBusMessage call = QDBusMessage::createMethodCall(service, QString::fromLatin1(monitor.path), service,
                                                                 QString::fromLatin1(monitor.method));
        return countOfReply(probeCall(bus, call)) * monitor.secondsPerUnit;
    }
    logIdle("Iterator's empty!\n");
    return 0;
}

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct XFreer
{
    void operator()(void* data) const { XFree(data); }
};

// A connection of its own per call: Xlib connections are not shared between threads.
double x11IdleTime(const QByteArray& displayName)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName.constData()));
    if (!display) {
        logIdle("Error accessing IOHIDSystem\n");
        return 0;
    }
    int eventBase = 0;
    int errorBase = 0;
    // Without the extension there is no idle counter to ask.
    if (!XScreenSaverQueryExtension(display.get(), &eventBase, &errorBase)) {
        logIdle("Iterator's empty!\n");
        return 0;
    }
    const std::unique_ptr<XScreenSaverInfo, XFreer> info(XScreenSaverAllocInfo());
    if (!info || !XScreenSaverQueryInfo(display.get(), DefaultRootWindow(display.get()), info.get()))
        return failedQuery();
    // idle is in milliseconds: 90000 becomes 90.0 seconds.
    return double(info->idle) / 1000.0;
}

} // namespace

double SystemIdleTime()
{
    // A non-empty WAYLAND_DISPLAY takes precedence even when DISPLAY is also set.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return busIdleTime();
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        logIdle("Error accessing IOHIDSystem\n");
        return 0;
    }
    return x11IdleTime(display);
}

} // namespace tz
