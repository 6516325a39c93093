// Test helper: a umockdev testbed with four SATA recorders whose SG_IO the MmcIoctlHandler
// answers: sr0 a DVD±RW writer with a blank DVD+R, sr1 the same model with a pressed audio CD,
// sr2 a BD-RE writer with a half-written BD-R (labelled "Backup 2026"), sr3 a DVD±RW writer
// that refuses every MMC command. Needs libumockdev-preload in LD_PRELOAD.
#pragma once

#include "support/DriveTestbed.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

namespace mmcreplies {

// A SATA recorder srN with these udev properties.
inline CdromRecord sataRecorder(int n, const char* vendor, const char* model, const QByteArray& properties)
{
    return {.number = n,
            .properties = "E: ID_BUS=ata\nE: ID_ATA_SATA=1\n" + properties,
            .vendor = vendor,
            .model = model,
            .revision = "1.00"};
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
        const QByteArray bdWriter = "E: ID_CDROM_CD=1\nE: ID_CDROM_CD_R=1\nE: ID_CDROM_CD_RW=1\nE: ID_CDROM_DVD=1\n"
                                    "E: ID_CDROM_DVD_R=1\nE: ID_CDROM_DVD_PLUS_R=1\nE: ID_CDROM_BD=1\n"
                                    "E: ID_CDROM_BD_R=1\nE: ID_CDROM_BD_RE=1\nE: ID_CDROM_MEDIA=1\n"
                                    "E: ID_CDROM_MEDIA_BD_R=1\nE: ID_CDROM_MEDIA_STATE=appendable\n"
                                    "E: ID_CDROM_MEDIA_SESSION_COUNT=3\nE: ID_CDROM_MEDIA_TRACK_COUNT=3\n"
                                    "E: ID_FS_TYPE=udf\nE: ID_FS_LABEL=Backup_2026\nE: ID_FS_LABEL_ENC=Backup\\x202026\n";
        const std::array<CdromRecord, driveCount> records{
            sataRecorder(0, "HL-DT-ST", "DVDRAM GH24NSD1", dvdWriterUdev + blankDvdPlusRUdev),
            sataRecorder(1, "HL-DT-ST", "DVDRAM GH24NSD1", dvdWriterUdev + audioCdUdev),
            sataRecorder(2, "PIONEER", "BD-RW BDR-209D", bdWriter),
            sataRecorder(3, "OLDCO", "DVD RW 1000", dvdWriterUdev + blankDvdPlusRUdev),
        };
        const std::array<Replies, driveCount> replies{dvdWriterWithBlankDvdPlusR(), dvdWriterWithAudioCd(),
                                                      bdWriterWithHalfWrittenBdR(), refusingDrive()};
        for (int i = 0; i < driveCount; ++i) {
            _drives.at(i) = std::make_unique<IoctlDrive>(replies.at(i));
            if (!_testbed.addDrive(records.at(i)) || !_testbed.answerIoctls(i, *_drives.at(i)))
                qFatal("umockdev cannot add drive %d: %s", i, qPrintable(_testbed.error()));
        }
    }
    MmcTestbed(const MmcTestbed&) = delete;
    MmcTestbed& operator=(const MmcTestbed&) = delete;

    [[nodiscard]] IoctlDrive& drive(int i) { return *_drives.at(i); }
    [[nodiscard]] DriveTestbed& testbed() { return _testbed; }

private:
    // Declared first, so the drives outlive the handlers that answer from them.
    std::array<std::unique_ptr<IoctlDrive>, driveCount> _drives;
    DriveTestbed _testbed;
};

} // namespace mmcreplies
