/*
 * Finds recorders by udev enumeration, follows them through a udev monitor read on a socket
 * notifier, and builds the info and status dictionaries from udev values, cdrom ioctls and MMC
 * probes. _known holds the nodes already announced: it is filled in the constructor, changed only
 * by uevents and walked by the tray poll. Uevents and polls emit driveAppeared, driveDisappeared
 * and driveStatusChanged. The per-drive caches _trayOpen, _features and _media are dropped when a
 * drive goes, and the medium cache is also dropped on a media change or when the medium's udev
 * signature no longer matches.
 */
#include "app/DiscRecording/LinuxDriveBackend.h"

#include "app/DiscRecording/CdromIoctl.h"
#include "app/DiscRecording/DriveDictionaries.h"
#include "app/DiscRecording/DriveLog.h"
#include "app/DiscRecording/MmcDevice.h"
#include "app/DiscRecording/MmcProbe.h"
#include "app/DiscRecording/MountTable.h"
#include "app/DiscRecording/UDisksEject.h"
#include "app/DiscRecording/UdevValues.h"

#include <QFile>

#include <libudev.h>
#include <linux/cdrom.h>

#include <algorithm>

using namespace DiscRecording;
using namespace std::chrono_literals;

namespace {

QString node(udev_device* device)
{
    // A device without a node gives an empty string; receiveUevents skips such devices.
    return QString::fromUtf8(udev_device_get_devnode(device));
}

QString udevProperty(udev_device* device, const char* name)
{
    return QString::fromUtf8(udev_device_get_property_value(device, name));
}

QHash<QByteArray, QString> propertiesOf(udev_device* device)
{
    QHash<QByteArray, QString> properties;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(device))
    {
        properties.insert(QByteArray(udev_list_entry_get_name(entry)),
                          QString::fromUtf8(udev_list_entry_get_value(entry)));
    }
    return properties;
}

// What the information and the status read from udev.
UdevValues valuesOf(udev_device* device)
{
    UdevValues values;
    values.properties = propertiesOf(device);
    // Drives without a SCSI parent leave the three INQUIRY fields empty.
    if (udev_device* scsi = udev_device_get_parent_with_subsystem_devtype(device, "scsi", "scsi_device")) {
        values.scsiVendor = QString::fromUtf8(udev_device_get_sysattr_value(scsi, "vendor"));
        values.scsiModel = QString::fromUtf8(udev_device_get_sysattr_value(scsi, "model"));
        values.scsiRevision = QString::fromUtf8(udev_device_get_sysattr_value(scsi, "rev"));
    }
    // Records the subsystems from the nearest parent up to the root, in that order.
    for (udev_device* p = udev_device_get_parent(device); p; p = udev_device_get_parent(p))
        values.parentSubsystems.append(QString::fromUtf8(udev_device_get_subsystem(p)));
    values.syspath = QString::fromUtf8(udev_device_get_syspath(device));
    return values;
}

bool isRecorder(udev_device* device)
{
    // Only whole disks that have a device node qualify, never their partitions.
    if (qstrcmp(udev_device_get_devtype(device), "disk") != 0 || !udev_device_get_devnode(device))
        return false;
    // Only the properties are gathered for this test, without the parent walk that valuesOf does.
    UdevValues values;
    values.properties = propertiesOf(device);
    return writesAnyKind(values);
}

// What udev knows of the medium in a drive: when it changes, so may the medium.
QString mediaSignature(const UdevValues& values)
{
    QStringList parts;
    for (auto it = values.properties.cbegin(); it != values.properties.cend(); ++it) {
        if (it.key().startsWith("ID_CDROM_MEDIA") || it.key().startsWith("ID_FS_"))
            parts.append(QString::fromLatin1(it.key()) + u'=' + it.value());
    }
    // Sorted because QHash order is unspecified; the same properties then always give the same
    // text, for example "ID_CDROM_MEDIA_DVD=1\nID_FS_TYPE=iso9660".
    parts.sort();
    return parts.join(u'\n');
}

// sr2 before sr10.
bool nodeLess(const QString& a, const QString& b)
{
    // Length first: "/dev/sr2" has 8 characters and "/dev/sr10" has 9, whereas a plain string
    // comparison would put sr10 first.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

void LinuxDriveBackend::UdevDeviceUnref::operator()(udev_device* device) const
{
    udev_device_unref(device);
}

LinuxDriveBackend::LinuxDriveBackend(QObject* parent) : DriveBackend(parent), _udev(udev_new())
{
    // The timer is set up even without udev, but it only runs while setObserved(true) is in force.
    _poll.setInterval(2s);
    connect(&_poll, &QTimer::timeout, this, &LinuxDriveBackend::pollTrays);
    if (!_udev) {
        qCWarning(lcDrives) << "udev is not available: no drives";
        return;
    }
    // Without udev the constructor returns early, leaving _monitor and _notifier null and _known
    // empty.
    _monitor = udev_monitor_new_from_netlink(_udev, "udev");
    if (_monitor && udev_monitor_filter_add_match_subsystem_devtype(_monitor, "block", "disk") >= 0
        && udev_monitor_enable_receiving(_monitor) >= 0) {
        _notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(_monitor), QSocketNotifier::Read);
        connect(_notifier.get(), &QSocketNotifier::activated, this, &LinuxDriveBackend::receiveUevents);
    } else {
        qCWarning(lcDrives) << "cannot watch udev events: drives are listed but not followed";
    }
    // Drives present now count as known, so no driveAppeared is emitted for them.
    _known = drives();
}

LinuxDriveBackend::~LinuxDriveBackend()
{
    // The notifier watches the monitor's descriptor, so it goes before the monitor is released.
    _notifier.reset();
    udev_monitor_unref(_monitor);
    udev_unref(_udev);
}

std::vector<LinuxDriveBackend::UdevDevice> LinuxDriveBackend::recorders() const
{
    std::vector<UdevDevice> list;
    if (!_udev)
        return list;
    udev_enumerate* enumerate = udev_enumerate_new(_udev);
    udev_enumerate_add_match_subsystem(enumerate, "block");
    // ID_CDROM=1 narrows the scan; isRecorder then keeps only those that can write something.
    udev_enumerate_add_match_property(enumerate, "ID_CDROM", "1");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        // Devices that fail the test are released when this iteration's UdevDevice goes out of
        // scope.
        UdevDevice device(udev_device_new_from_syspath(_udev, udev_list_entry_get_name(entry)));
        if (device && isRecorder(device.get()))
            list.push_back(std::move(device));
    }
    udev_enumerate_unref(enumerate);
    std::sort(list.begin(), list.end(),
              [](const UdevDevice& a, const UdevDevice& b) { return nodeLess(node(a.get()), node(b.get())); });
    return list;
}

LinuxDriveBackend::UdevDevice LinuxDriveBackend::recorder(const QString& drive) const
{
    // Straight to the node's sysfs entry: no enumeration per request.
    if (!_udev || !drive.startsWith(QStringLiteral("/dev/")))
        return nullptr;
    // Strips "/dev/", so "/dev/sr0" asks for sysname "sr0"; the node check below rejects any name
    // whose device node differs from the path given.
    const QByteArray name = QFile::encodeName(drive.mid(5));
    UdevDevice device(udev_device_new_from_subsystem_sysname(_udev, "block", name.constData()));
    if (!device || !isRecorder(device.get()) || node(device.get()) != drive)
        return nullptr;
    return device;
}

QStringList LinuxDriveBackend::drives()
{
    QStringList list;
    for (const UdevDevice& device : recorders())
        list.append(node(device.get()));
    return list;
}

tz::DictionaryPtr LinuxDriveBackend::info(const QString& drive)
{
    const UdevDevice device = recorder(drive);
    if (!device)
        return nullptr;
    DriveInfo info = driveInfo(valuesOf(device.get()), drive);
    // Without probing the info carries udev's view only, and no features are cached.
    if (!_probing)
        return infoDictionary(info);
    // Features are probed once per drive and kept until the drive is removed or setMmcProbing
    // runs.
    auto features = _features.constFind(drive);
    if (features == _features.cend()) {
        mmc::MmcDevice mmc(drive);
        features = _features.insert(drive, mmc::probeDrive(mmc));
    }
    info.features = *features;
    return infoDictionary(info);
}

MediaDetails LinuxDriveBackend::mediaDetails(const QString& drive, const UdevValues& values)
{
    const QString signature = mediaSignature(values);
    auto cached = _media.constFind(drive);
    // The medium is probed again whenever udev's record of it differs from the one cached.
    if (cached == _media.cend() || cached->signature != signature) {
        mmc::MmcDevice mmc(drive);
        cached = _media.insert(drive, {signature, mmc::probeMedia(mmc)});
    }
    return cached->details;
}

tz::DictionaryPtr LinuxDriveBackend::status(const QString& drive)
{
    const UdevDevice device = recorder(drive);
    if (!device)
        return nullptr;
    udev_device* d = device.get();
    const UdevValues values = valuesOf(d);
    DriveState state = driveState(values, cdromIoctl(drive, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_TRAY_OPEN);
    if (state.mediaPresent) {
        // The mount point is looked up by device number; a null string means not mounted.
        state.mountPoint = deviceMountPoint(udev_device_get_devnum(d));
        state.mounted = !state.mountPoint.isNull();
        if (_probing) {
            // The label from driveState is kept over the label in the probed details.
            const QString label = state.details.label;
            state.details = mediaDetails(drive, values);
            state.details.label = label;
        }
    } else {
        // With no medium the cache is dropped, so the next disc is probed even if udev's record of
        // it matches.
        _media.remove(drive);
    }
    return statusDictionary(state);
}

bool LinuxDriveBackend::trayIsOpen(const QString& drive)
{
    return cdromIoctl(drive, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_TRAY_OPEN;
}

bool LinuxDriveBackend::closeTray(const QString& drive)
{
    // No ioctl is issued for a node that is not a recorder.
    return recorder(drive) && cdromIoctl(drive, CDROMCLOSETRAY) >= 0;
}

bool LinuxDriveBackend::ejectMedia(const QString& drive)
{
    // Cleared first so that lastFailure only describes this call; it is set only when UDisks2
    // refuses.
    _failure.clear();
    if (!recorder(drive))
        return false;
    const UDisksAnswer answer = ejectThroughUDisks(drive);
    if (answer.outcome == UDisksAnswer::Outcome::Refused) {
        qCInfo(lcDrives) << "UDisks2 did not eject" << drive << ":" << answer.reason;
        _failure = answer.reason;
        return false;
    }
    // Any outcome other than Refused or Ejected falls through to the ioctl path.
    if (answer.outcome == UDisksAnswer::Outcome::Ejected)
        return true;
    // A failed unlock is no reason not to try: the eject reports what matters.
    (void)cdromIoctl(drive, CDROM_LOCKDOOR, 0);
    const int result = cdromIoctl(drive, CDROMEJECT);
    // A negative result carries the error number, which is negated for the message.
    if (result < 0)
        qCInfo(lcDrives) << "eject of" << drive << "failed:" << qt_error_string(-result);
    return result >= 0;
}

void LinuxDriveBackend::receiveUevents()
{
    // Drains every queued event per activation; the loop ends when the monitor returns none, and
    // each device is released at the end of its iteration.
    while (UdevDevice device{udev_monitor_receive_device(_monitor)}) {
        udev_device* d = device.get();
        const QByteArray action = udev_device_get_action(d);
        const QString drive = node(d);
        if (drive.isEmpty())
            continue;
        const bool known = _known.contains(drive);
        if (action == "remove") {
            // A remove for an unknown node is ignored; a known one loses all its cached state
            // before the signal.
            if (known) {
                _known.removeAll(drive);
                _trayOpen.remove(drive);
                _features.remove(drive);
                _media.remove(drive);
                Q_EMIT driveDisappeared(drive);
            }
        } else if (!known) {
            // A change event can also announce a drive not yet known, as long as it now passes
            // isRecorder.
            if ((action == "add" || action == "change") && isRecorder(d)) {
                _known.append(drive);
                Q_EMIT driveAppeared(drive);
            }
        } else if (action == "change"
                   && (udevProperty(d, "DISK_MEDIA_CHANGE") == u"1" || udevProperty(d, "DISK_EJECT_REQUEST") == u"1")) {
            // A media change or an eject request invalidates the cached medium, so the next status
            // call probes again.
            _media.remove(drive);
            Q_EMIT driveStatusChanged(drive);
        }
    }
}

void LinuxDriveBackend::setMmcProbing(bool on)
{
    _probing = on;
    // Both caches are cleared even when the setting is unchanged.
    _features.clear();
    _media.clear();
}

void LinuxDriveBackend::setObserved(bool observed)
{
    // The timer's activity is the observed state, so repeating the current value does nothing.
    if (observed == _poll.isActive())
        return;
    // Cleared so that the first poll only records a baseline: a drive first seen open is stored
    // without a signal, and only a later poll that finds it closed emits.
    _trayOpen.clear();
    if (observed) {
        pollTrays();
        _poll.start();
    } else {
        _poll.stop();
    }
}

void LinuxDriveBackend::pollTrays()
{
    // Only drives already announced are polled, one ioctl each.
    for (const QString& drive : std::as_const(_known)) {
        const bool open = cdromIoctl(drive, CDROM_DRIVE_STATUS, CDSL_CURRENT) == CDS_TRAY_OPEN;
        const auto last = _trayOpen.constFind(drive);
        const bool changed = last != _trayOpen.cend() && *last != open;
        _trayOpen.insert(drive, open);
        if (changed)
            Q_EMIT driveStatusChanged(drive);
    }
}
