/*
 * Ejects a disc drive through UDisks2 on the system bus, given its device node. ejectThroughUDisks
 * lists the UDisks2 objects once and finds the drive object behind the node. It unmounts each
 * mounted file system whose block device is on that drive, then ejects the drive. Each D-Bus call
 * blocks until it gets an answer or times out. The default answer, Unavailable, means there is no
 * bus, no usable reply from UDisks2 or no drive for the node. A failed unmount or eject returns
 * Refused with the error message.
 */
#include "app/DiscRecording/UDisksEject.h"

#include <tzkit/Foundation/StringConstant.h>
#include "app/DiscRecording/DriveLog.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>

namespace DiscRecording {

namespace {

constexpr tz::StringConstant udisks = u"org.freedesktop.UDisks2";
constexpr tz::StringConstant root = u"/org/freedesktop/UDisks2";
constexpr tz::StringConstant blockInterface = u"org.freedesktop.UDisks2.Block";
constexpr tz::StringConstant filesystemInterface = u"org.freedesktop.UDisks2.Filesystem";
constexpr tz::StringConstant driveInterface = u"org.freedesktop.UDisks2.Drive";
// Listing objects asks nothing of the user, so it gets a short timeout.
constexpr int listTimeoutMs = 5000;
// An unmount or eject may wait for the user to answer polkit's authentication dialog.
constexpr int actionTimeoutMs = 120000;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// A byte-string property ("ay", NUL-terminated) as a path.
QString pathOf(const QVariant& value)
{
    // UDisks sends paths as NUL-terminated byte arrays; dropping the trailing NUL lets the result
    // compare equal to node.
    QByteArray bytes = value.toByteArray();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromLocal8Bit(bytes);
}

bool hasMountPoints(const QVariant& value)
{
    // MountPoints arrives as a D-Bus array of byte arrays; a value that is not a QDBusArgument
    // counts as not mounted.
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    QList<QByteArray> points;
    argument >> points;
    return !points.isEmpty();
}

QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments, int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(udisks, path, interface, method);
    message.setArguments(arguments);
    // Allowing interactive authorization lets polkit ask the user instead of refusing at once.
    message.setInteractiveAuthorizationAllowed(true);
    return bus.call(message, QDBus::Block, timeoutMs);
}

} // namespace

UDisksAnswer ejectThroughUDisks(const QString& node)
{
    using Outcome = UDisksAnswer::Outcome;
    const QDBusConnection bus = QDBusConnection::systemBus();
    // Returning the default answer reports Unavailable, so the caller can try another way.
    if (!bus.isConnected())
        return {};
    const QDBusMessage listed = call(bus, root, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                     QStringLiteral("GetManagedObjects"), {}, listTimeoutMs);
    if (listed.type() != QDBusMessage::ReplyMessage || listed.arguments().isEmpty()) {
        qCInfo(lcDrives) << "UDisks2 is not there:" << listed.errorMessage();
        return {};
    }
    ManagedObjects objects;
    // The first argument of the reply holds GetManagedObjects' map of object paths to interfaces
    // and their properties, read into ManagedObjects.
    listed.arguments().constFirst().value<QDBusArgument>() >> objects;

    // The drive object behind the node, then every block device on that drive.
    QDBusObjectPath drive;
    // Either Device or PreferredDevice may equal node, for example /dev/sr0. The loop does not
    // stop at a match, so the Drive of the last matching block wins.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QVariantMap block = it->value(blockInterface);
        if (pathOf(block.value(QStringLiteral("Device"))) == node
            || pathOf(block.value(QStringLiteral("PreferredDevice"))) == node)
            drive = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>();
    }
    // An empty path means no block matched, and "/" means the matching block names no drive.
    if (drive.path().isEmpty() || drive.path() == u"/") {
        qCInfo(lcDrives) << "UDisks2 knows no drive behind" << node;
        return {};
    }

    // Polkit may ask the user, as for the desktop's disk tools.
    const QVariantMap options{{QStringLiteral("auth.no_user_interaction"), false}};
    // Only objects that have a Filesystem interface, sit on the same drive and have at least one
    // mount point are unmounted, in map order.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto filesystem = it->constFind(filesystemInterface);
        if (filesystem == it->cend()
            || it->value(blockInterface).value(QStringLiteral("Drive")).value<QDBusObjectPath>() != drive
            || !hasMountPoints(filesystem->value(QStringLiteral("MountPoints"))))
            continue;
        const QDBusMessage unmounted =
            call(bus, it.key().path(), filesystemInterface, QStringLiteral("Unmount"), {options}, actionTimeoutMs);
        // The first refused unmount ends the loop and skips the eject; file systems already
        // unmounted stay unmounted.
        if (unmounted.type() != QDBusMessage::ReplyMessage)
            return {Outcome::Refused, unmounted.errorMessage()};
    }
    // Eject goes to the drive object, not to the block device that node names.
    const QDBusMessage ejected =
        call(bus, drive.path(), driveInterface, QStringLiteral("Eject"), {options}, actionTimeoutMs);
    if (ejected.type() != QDBusMessage::ReplyMessage)
        return {Outcome::Refused, ejected.errorMessage()};
    return {Outcome::Ejected, {}};
}

} // namespace DiscRecording
