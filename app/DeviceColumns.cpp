/*
 * Holds the device tables' column lists as function-local statics, built once on first call and
 * returned by reference, so every caller shares the same lists.
 */
#include "app/DeviceColumns.h"

#include "app/DeviceRows.h"
#include "app/DiscRecording/DRConstants.h"

namespace DeviceColumns {

const QList<DeviceColumn>& connectedColumns()
{
    static const QList<DeviceColumn> columns{{modelKey, QStringLiteral("Model"), {}},
                                             {manufacturerKey, QStringLiteral("Manufacturer"), {}},
                                             {supportedKey, QStringLiteral("Supported"), {}}};
    return columns;
}

const QList<DeviceColumn>& optionalConnectedColumns()
{
    // Both optional columns read INFO and differ only in the INFO key they show.
    static const QList<DeviceColumn> columns{{infoKey, QStringLiteral("Device"), DRDevicePathKey},
                                             {infoKey, QStringLiteral("Serial"), DRDeviceSerialNumberKey}};
    return columns;
}

const QList<DeviceColumn>& supportedColumns()
{
    static const QList<DeviceColumn> columns{{modelKey, QStringLiteral("Model"), {}},
                                             {manufacturerKey, QStringLiteral("Manufacturer"), {}}};
    return columns;
}

QString cellText(const tz::Id& value)
{
    // Any non-nil value, string or not, shows its description.
    return value ? value->description() : QString();
}

} // namespace DeviceColumns
