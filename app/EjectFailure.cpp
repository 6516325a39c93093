/*
 * Gives the first reason that applies, in this order: the device's own last failure message, a
 * mounted disc in its status, a device node that exists but cannot be read, and a generic
 * busy-or-refused text when none of these fits.
 */
#include "app/EjectFailure.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DRDevice.h"

#include <QFileInfo>

namespace EjectFailure {

QString reason(const DRDevice& device)
{
    if (QString said = device.lastFailure(); !said.isEmpty())
        return said;
    const tz::DictionaryPtr status = device.status();
    const tz::Id mounted = status ? status->objectForKey(DRDeviceMediaIsMountedKey) : tz::Id();
    if (mounted && mounted->boolValue().value_or(false))
        return QStringLiteral("its disc is mounted; unmount it first");
    const QFileInfo node(device.identifier());
    if (device.identifier().startsWith(u'/') && node.exists() && !node.isReadable())
        return QStringLiteral("no permission to use %1").arg(device.identifier());
    return QStringLiteral("the drive is busy or refused");
}

} // namespace EjectFailure
