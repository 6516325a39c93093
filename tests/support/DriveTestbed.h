// Test helper: a umockdev testbed built drive by drive. Each drive is a cdrom block device srN
// (major 11) with its udev properties below a SCSI device with its sysfs attributes; the ioctls
// of /dev/srN are answered from an IoctlDrive (MmcIoctlHandler.h). The code under test sees the
// testbed only with libumockdev-preload in LD_PRELOAD (ctest sets it, as umockdev-wrapper does).
#pragma once

#include "support/MmcIoctlHandler.h"

#include <umockdev.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// One drive's udev record.
struct CdromRecord
{
    int number = 0;          // srN
    QByteArray parent{};     // the SCSI device's path below /sys; empty for the SATA port of srN
    QByteArray properties{}; // more udev properties of the block device, "E: KEY=value" lines
    QByteArray vendor{};     // the SCSI device's inquiry attributes; each left out when empty
    QByteArray model{};
    QByteArray revision{};
    QByteArray attributes{}; // more attributes of the SCSI device, "A: name=value" lines
    QByteArray ancestors{};  // records of devices above it (a USB device), each after a blank line
};

// The SCSI device of a drive on the SATA port behind host adapter `host`.
inline QByteArray sataParent(int host)
{
    const QByteArray h = QByteArray::number(host);
    return "/devices/pci0000:00/0000:00:17.0/ata" + QByteArray::number(host + 1) + "/host" + h + "/target" + h
        + ":0:0/" + h + ":0:0:0";
}

class DriveTestbed
{
public:
    DriveTestbed() : _testbed(umockdev_testbed_new()) {}
    ~DriveTestbed()
    {
        for (const auto& [device, handler] : _handlers) {
            umockdev_testbed_detach_ioctl(_testbed, device.constData(), nullptr);
            g_object_unref(handler);
        }
        g_object_unref(_testbed);
    }
    DriveTestbed(const DriveTestbed&) = delete;
    DriveTestbed& operator=(const DriveTestbed&) = delete;

    // Whether the code under test sees the testbed; without it every case would pass on nothing.
    [[nodiscard]] static bool isVisible()
    {
        return qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("umockdev-preload"));
    }
    static constexpr const char* notVisible =
        "needs libumockdev-preload in LD_PRELOAD: run it through ctest or umockdev-wrapper";

    [[nodiscard]] static QByteArray node(int number) { return "/dev/sr" + QByteArray::number(number); }

    // The record as umockdev reads it.
    [[nodiscard]] static QByteArray recordText(const CdromRecord& drive)
    {
        const QByteArray n = QByteArray::number(drive.number);
        const QByteArray parent = parentOf(drive);
        QByteArray text = "P: " + parent + "/block/sr" + n + "\nN: sr" + n + "\nE: DEVNAME=/dev/sr" + n
            + "\nE: DEVTYPE=disk\nE: SUBSYSTEM=block\nE: MAJOR=11\nE: MINOR=" + n + "\nA: dev=11:" + n
            + "\nE: ID_CDROM=1\n" + lines(drive.properties) + "\nP: " + parent
            + "\nE: SUBSYSTEM=scsi\nE: DEVTYPE=scsi_device\n";
        for (const auto& [name, value] : {std::pair{"vendor", drive.vendor}, std::pair{"model", drive.model},
                                          std::pair{"rev", drive.revision}}) {
            if (!value.isEmpty())
                text += QByteArray("A: ") + name + '=' + value + '\n';
        }
        text += lines(drive.attributes);
        if (!drive.ancestors.isEmpty())
            text += '\n' + lines(drive.ancestors);
        return text;
    }

    // Adds the drive; false with umockdev's reason in error().
    [[nodiscard]] bool addDrive(const CdromRecord& drive)
    {
        GError* failure = nullptr;
        if (!umockdev_testbed_add_from_string(_testbed, recordText(drive).constData(), &failure))
            return failed(failure);
        _sysPaths.insert(drive.number, "/sys" + parentOf(drive) + "/block/sr" + QByteArray::number(drive.number));
        return true;
    }

    // Answers the ioctls of /dev/srN from drive, which must outlive the testbed.
    [[nodiscard]] bool answerIoctls(int number, mmcreplies::IoctlDrive& drive)
    {
        UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(mmcreplies::answerIoctl), &drive);
        GError* failure = nullptr;
        if (!umockdev_testbed_attach_ioctl(_testbed, node(number).constData(), handler, &failure)) {
            g_object_unref(handler);
            return failed(failure);
        }
        _handlers.emplace_back(node(number), handler);
        return true;
    }

    // The block device's path in sysfs, for uevents and changed properties.
    [[nodiscard]] QByteArray sysPath(int number) const { return _sysPaths.value(number); }

    // Sends the uevent ("add", "change", "remove") for the drive.
    void uevent(int number, const char* action) { umockdev_testbed_uevent(_testbed, sysPath(number).constData(), action); }

    void setProperty(int number, const char* name, const char* value)
    {
        umockdev_testbed_set_property(_testbed, sysPath(number).constData(), name, value);
    }

    // The drive's device goes from sysfs (with no uevent).
    void removeDevice(int number) { umockdev_testbed_remove_device(_testbed, sysPath(number).constData()); }

    [[nodiscard]] QString error() const { return _error; }
    [[nodiscard]] UMockdevTestbed* testbed() const { return _testbed; }

private:
    static QByteArray parentOf(const CdromRecord& drive)
    {
        return drive.parent.isEmpty() ? sataParent(drive.number + 1) : drive.parent;
    }
    static QByteArray lines(const QByteArray& text)
    {
        return text.isEmpty() || text.endsWith('\n') ? text : text + '\n';
    }
    bool failed(GError* failure)
    {
        _error = QString::fromUtf8(failure ? failure->message : "umockdev failed");
        if (failure)
            g_error_free(failure);
        return false;
    }

    UMockdevTestbed* _testbed;
    QString _error;
    QHash<int, QByteArray> _sysPaths;
    std::vector<std::pair<QByteArray, UMockdevIoctlBase*>> _handlers;
};
