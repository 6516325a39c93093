/*
 * Sends D-Bus calls for the probes so that each blocks for at most busTimeoutMs and never
 * auto-starts a service; probeServiceRunning asks the bus daemon NameHasOwner through probeCall.
 */
#include <tzkit/Functions/ProbeBus.h>

namespace tz {

bool probeServiceRunning(const QDBusConnection& bus, const QString& service)
{
    // An unconnected bus answers false without sending anything.
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << service;
    const QDBusMessage reply = probeCall(bus, call);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

QDBusMessage probeCall(const QDBusConnection& bus, QDBusMessage call)
{
    // The message is taken by value, so disabling auto-start leaves the caller's copy unchanged.
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, busTimeoutMs);
}

} // namespace tz
