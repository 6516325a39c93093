// Test helper: a umockdev testbed with four SATA recorders whose SG_IO the MmcIoctlHandler
// answers: sr0 a DVD±RW writer with a blank DVD+R, sr1 the same model with a pressed audio CD,
// sr2 a BD-RE writer with a half-written BD-R (labelled "Backup 2026"), sr3 a DVD±RW writer
// that refuses every MMC command. Needs libumockdev-preload in LD_PRELOAD.
#pragma once

#include "support/MmcIoctlHandler.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

namespace mmcreplies {

// The udev record of a SATA recorder srN (its block device and SCSI parent) with extra
// properties.
inline QByteArray sataRecorder(int n, const char* vendor, const char* model, const QByteArray& properties)
{
    const QByteArray sr = "sr" + QByteArray::number(n);
    const QByteArray host = QByteArray::number(n + 1);
    const QByteArray parent = "/devices/pci0000:00/0000:00:17.0/ata" + host + "/host" + host + "/target" + host
        + ":0:0/" + host + ":0:0:0";
    return "P: " + parent + "/block/" + sr + "\nN: " + sr + "\nE: DEVNAME=/dev/" + sr
        + "\nE: DEVTYPE=disk\nE: SUBSYSTEM=block\nE: MAJOR=11\nE: MINOR=" + QByteArray::number(n)
        + "\nA: dev=11:" + QByteArray::number(n) + "\nE: ID_CDROM=1\nE: ID_BUS=ata\nE: ID_ATA_SATA=1\n" + properties
        + "\nP: " + parent + "\nE: SUBSYSTEM=scsi\nE: DEVTYPE=scsi_device\nA: vendor=" + vendor + "\nA: model=" + model
        + "\nA: rev=1.00\n";
}

inline const QByteArray dvdWriterUdev = "E: ID_CDROM_CD=1\nE: ID_CDROM_CD_R=1\nE: ID_CDROM_CD_RW=1\n"
                                        "E: ID_CDROM_DVD=1\nE: ID_CDROM_DVD_R=1\nE: ID_CDROM_DVD_RW=1\n"
                                        "E: ID_CDROM_DVD_PLUS_R=1\nE: ID_CDROM_DVD_PLUS_RW=1\n"
                                        "E: ID_CDROM_DVD_PLUS_R_DL=1\nE: ID_CDROM_MEDIA=1\n";

inline const QByteArray blankDvdPlusRUdev = "E: ID_CDROM_MEDIA_DVD_PLUS_R=1\nE: ID_CDROM_MEDIA_STATE=blank\n"
                                            "E: ID_CDROM_MEDIA_SESSION_COUNT=1\nE: ID_CDROM_MEDIA_TRACK_COUNT=1\n";

inline const QByteArray audioCdUdev = "E: ID_CDROM_MEDIA_CD=1\nE: ID_CDROM_MEDIA_STATE=complete\n"
                                      "E: ID_CDROM_MEDIA_SESSION_COUNT=1\nE: ID_CDROM_MEDIA_TRACK_COUNT=3\n"
                                      "E: ID_CDROM_MEDIA_TRACK_COUNT_AUDIO=3\n";

class MmcTestbed
{
public:
    static constexpr int driveCount = 4;

    MmcTestbed()
    {
        _testbed = umockdev_testbed_new();
        const QByteArray bdWriter = "E: ID_CDROM_CD=1\nE: ID_CDROM_CD_R=1\nE: ID_CDROM_CD_RW=1\nE: ID_CDROM_DVD=1\n"
                                    "E: ID_CDROM_DVD_R=1\nE: ID_CDROM_DVD_PLUS_R=1\nE: ID_CDROM_BD=1\n"
                                    "E: ID_CDROM_BD_R=1\nE: ID_CDROM_BD_RE=1\nE: ID_CDROM_MEDIA=1\n"
                                    "E: ID_CDROM_MEDIA_BD_R=1\nE: ID_CDROM_MEDIA_STATE=appendable\n"
                                    "E: ID_CDROM_MEDIA_SESSION_COUNT=3\nE: ID_CDROM_MEDIA_TRACK_COUNT=3\n"
                                    "E: ID_FS_TYPE=udf\nE: ID_FS_LABEL=Backup_2026\nE: ID_FS_LABEL_ENC=Backup\\x202026\n";
        const std::array<QByteArray, driveCount> records{
            sataRecorder(0, "HL-DT-ST", "DVDRAM GH24NSD1", dvdWriterUdev + blankDvdPlusRUdev),
            sataRecorder(1, "HL-DT-ST", "DVDRAM GH24NSD1", dvdWriterUdev + audioCdUdev),
            sataRecorder(2, "PIONEER", "BD-RW BDR-209D", bdWriter),
            sataRecorder(3, "OLDCO", "DVD RW 1000", dvdWriterUdev + blankDvdPlusRUdev),
        };
        const std::array<Replies, driveCount> replies{dvdWriterWithBlankDvdPlusR(), dvdWriterWithAudioCd(),
                                                      bdWriterWithHalfWrittenBdR(), refusingDrive()};
        for (int i = 0; i < driveCount; ++i) {
            GError* error = nullptr;
            if (!umockdev_testbed_add_from_string(_testbed, records.at(i).constData(), &error))
                qFatal("umockdev cannot add drive %d: %s", i, error ? error->message : "");
            _drives.at(i) = std::make_unique<IoctlDrive>(replies.at(i));
            _handlers.at(i) = umockdev_ioctl_base_new();
            g_signal_connect(_handlers.at(i), "handle-ioctl", G_CALLBACK(answerIoctl), _drives.at(i).get());
            if (!umockdev_testbed_attach_ioctl(_testbed, node(i).constData(), _handlers.at(i), &error))
                qFatal("umockdev cannot answer %s: %s", node(i).constData(), error ? error->message : "");
        }
    }

    ~MmcTestbed()
    {
        for (int i = 0; i < driveCount; ++i) {
            umockdev_testbed_detach_ioctl(_testbed, node(i).constData(), nullptr);
            g_object_unref(_handlers.at(i));
        }
        g_object_unref(_testbed);
    }
    MmcTestbed(const MmcTestbed&) = delete;
    MmcTestbed& operator=(const MmcTestbed&) = delete;

    [[nodiscard]] static QByteArray node(int i) { return "/dev/sr" + QByteArray::number(i); }
    [[nodiscard]] static QByteArray sysPath(int i)
    {
        const QByteArray host = QByteArray::number(i + 1);
        return "/sys/devices/pci0000:00/0000:00:17.0/ata" + host + "/host" + host + "/target" + host + ":0:0/" + host
            + ":0:0:0/block/sr" + QByteArray::number(i);
    }

    [[nodiscard]] IoctlDrive& drive(int i) { return *_drives.at(i); }
    [[nodiscard]] UMockdevTestbed* testbed() const { return _testbed; }

private:
    UMockdevTestbed* _testbed = nullptr;
    std::array<std::unique_ptr<IoctlDrive>, driveCount> _drives;
    std::array<UMockdevIoctlBase*, driveCount> _handlers{};
};

} // namespace mmcreplies
