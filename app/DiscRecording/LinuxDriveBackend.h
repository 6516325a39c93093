// The machine's optical recorders through libudev and the kernel's cdrom ioctls.
//
// A recorder is a block disk with ID_CDROM=1 that cdrom_id says can write at least one medium
// kind; drives are named by their device node and listed in node order (sr0, sr1, ..., sr10).
// Vendor, product and revision come from the SCSI device's INQUIRY attributes in sysfs (ATA
// drives have no ID_VENDOR), falling back to udev's ID_VENDOR, ID_MODEL and ID_REVISION.
// Interconnect and location: a USB or FireWire parent gives USB or FireWire, External; a libata
// port gives SATA where ata_id saw a SATA link (ID_ATA_SATA=1), else ATAPI, Internal; anything
// else is SCSI at an Unknown location.
// A udev monitor on the event loop reports add, remove and media change/eject-request
// uevents; opening or closing an empty tray sends no uevent, so while anyone observes, the
// tray state of each drive is polled (one ioctl per drive per interval).
// What udev does not publish (speeds, write modes, buffer, the medium's space and tracks) is
// asked of the drive over MMC (MmcProbe.h): its features once per arrival, the medium's details
// once per medium (again after a media change uevent or when udev's record of the medium
// changes), each kept until then.
#pragma once

#include "app/DiscRecording/DriveBackend.h"
#include "app/DiscRecording/DriveDictionaries.h"

#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

struct udev;
struct udev_device;
struct udev_monitor;

namespace DiscRecording {
struct UdevValues;
}

class LinuxDriveBackend final : public DriveBackend
{
    Q_OBJECT
public:
    explicit LinuxDriveBackend(QObject* parent = nullptr);
    ~LinuxDriveBackend() override;

    [[nodiscard]] QStringList drives() override;
    [[nodiscard]] tz::DictionaryPtr info(const QString& drive) override;
    [[nodiscard]] tz::DictionaryPtr status(const QString& drive) override;
    [[nodiscard]] bool trayIsOpen(const QString& drive) override;
    bool closeTray(const QString& drive) override;
    // Through UDisks2 where it serves the drive: unmounts the disc's file systems, then ejects
    // (UDisksEject.h). Elsewhere by ioctl: unlocks the door first (udev locks it while a disc is
    // in); busy or gone gives false.
    bool ejectMedia(const QString& drive) override;
    [[nodiscard]] QString lastFailure() const override { return _failure; }
    void setObserved(bool observed) override;

    // 2 s unless changed.
    void setPollInterval(std::chrono::milliseconds interval) { _poll.setInterval(interval); }
    // Whether drives are asked over MMC; on unless turned off. Either way forgets what they said.
    void setMmcProbing(bool on);

private:
    struct UdevDeviceUnref
    {
        void operator()(udev_device* device) const;
    };
    using UdevDevice = std::unique_ptr<udev_device, UdevDeviceUnref>;

    [[nodiscard]] std::vector<UdevDevice> recorders() const;
    [[nodiscard]] UdevDevice recorder(const QString& node) const;
    struct CachedMedia
    {
        QString signature; // udev's record of the medium it was read for
        DiscRecording::MediaDetails details;
    };

    void receiveUevents();
    void pollTrays();
    [[nodiscard]] DiscRecording::MediaDetails mediaDetails(const QString& drive, const DiscRecording::UdevValues& values);

    udev* _udev = nullptr;
    udev_monitor* _monitor = nullptr;
    std::unique_ptr<QSocketNotifier> _notifier;
    QStringList _known; // nodes announced to observers
    QTimer _poll;
    QHash<QString, bool> _trayOpen; // last polled state of each drive
    QHash<QString, DiscRecording::DriveFeatures> _features; // per attached drive, read on arrival
    QHash<QString, CachedMedia> _media;                     // per drive with a medium
    bool _probing = true;
    QString _failure;               // why the last eject failed, when UDisks2 said
};
