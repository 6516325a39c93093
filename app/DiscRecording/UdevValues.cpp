/*
 * Turns one device's udev properties and INQUIRY attributes into the drive information and media
 * state that the disc-recording code reports. Small helpers read a property by name and treat only
 * the text "1" as a set flag. writesAnyKind and driveInfo test the ID_CDROM_ flags named by
 * writeCapabilities(), and driveState tests the ID_CDROM_MEDIA_ flags named by mediaProfiles().
 * busOf chooses the interconnect and the location, and labelOf undoes blkid's escapes in the file
 * system's label.
 */
#include "app/DiscRecording/UdevValues.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/MediaKinds.h"

#include <algorithm>
#include <cctype>

namespace DiscRecording {

namespace {

QString property(const UdevValues& values, const QByteArray& name)
{
    // An absent property yields an empty value, so a flag reads as false and a count parses to 0.
    return values.properties.value(name);
}

bool flag(const UdevValues& values, const QString& name)
{
    // Only the exact text "1" counts; "0", "yes" and an absent property are all false.
    return property(values, name.toLatin1()) == u"1";
}

// An INQUIRY attribute, trimmed; else the udev property with its underscores turned back into
// blanks.
QString inquiryText(const UdevValues& values, const QString& attribute, const char* fallback)
{
    const QString text = attribute.trimmed();
    // The fallback turns every underscore into a blank, so "DVDRAM_GH24NSD1" becomes "DVDRAM
    // GH24NSD1"; underscores that were really in the name become blanks too.
    return text.isEmpty() ? property(values, fallback).replace(u'_', u' ').trimmed() : text;
}

// "usb", "ieee1394", "ata" or "scsi". A USB or FireWire parent decides first; a drive behind a
// libata port is "ata" even when udev's ID_BUS says "scsi" (ata_id skips older ATAPI drives).
QString busOf(const UdevValues& values)
{
    // The checks run in priority order: an ID_BUS of usb or ieee1394, then the first usb or
    // firewire parent subsystem, then an ata ID_BUS or "/ata" anywhere in syspath, and scsi
    // otherwise.
    const QString bus = property(values, "ID_BUS");
    if (bus == u"usb" || bus == u"ieee1394")
        return bus;
    for (const QString& subsystem : values.parentSubsystems) {
        if (subsystem == u"usb")
            return QStringLiteral("usb");
        if (subsystem == u"firewire" || subsystem == u"ieee1394")
            return QStringLiteral("ieee1394");
    }
    if (bus == u"ata" || values.syspath.contains(QStringLiteral("/ata")))
        return QStringLiteral("ata");
    return QStringLiteral("scsi");
}

QString mediaState(const QString& udevState)
{
    // Any other state, including an empty or missing one, maps to Other.
    if (udevState == u"blank")
        return DRDeviceMediaStateBlank;
    if (udevState == u"appendable")
        return DRDeviceMediaStateAppendable;
    if (udevState == u"complete")
        return DRDeviceMediaStateComplete;
    return DRDeviceMediaStateOther;
}

// The label as blkid read it: ID_FS_LABEL_ENC keeps blanks and other bytes as \xNN escapes,
// which ID_FS_LABEL replaces with underscores.
QString labelOf(const UdevValues& values)
{
    // Without the encoded form, the plain label is used as it is, underscores included.
    const QString encoded = property(values, "ID_FS_LABEL_ENC");
    if (encoded.isEmpty())
        return property(values, "ID_FS_LABEL");
    const QByteArray text = encoded.toUtf8();
    QByteArray bytes;
    // hex checks the bounds first, so a truncated escape such as a trailing "\x4" is copied
    // literally.
    const auto hex = [&text](qsizetype at) { return at < text.size() && std::isxdigit(std::uint8_t(text.at(at))); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each complete \xNN escape becomes one byte, so "My\x20Disc" gives "My Disc". Adding 3
        // here, together with the loop's ++i, skips the escape's four characters.
        if (text.at(i) == '\\' && i + 1 < text.size() && text.at(i + 1) == 'x' && hex(i + 2) && hex(i + 3)) {
            bytes.append(char(text.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            bytes.append(text.at(i));
        }
    }
    // Decoding only after all bytes are collected lets several escaped bytes form one multi-byte
    // UTF-8 character.
    return QString::fromUtf8(bytes);
}

} // namespace

bool writesAnyKind(const UdevValues& values)
{
    // A device that udev does not mark as a CD-ROM writes nothing, whatever capability flags it
    // has.
    if (!flag(values, QStringLiteral("ID_CDROM")))
        return false;
    return std::any_of(writeCapabilities().cbegin(), writeCapabilities().cend(), [&](const WriteCapability& c) {
        return flag(values, QStringLiteral("ID_CDROM_") + c.udevFlag);
    });
}

DriveInfo driveInfo(const UdevValues& values, const QString& path)
{
    DriveInfo info;
    info.vendor = inquiryText(values, values.scsiVendor, "ID_VENDOR");
    info.product = inquiryText(values, values.scsiModel, "ID_MODEL");
    info.firmwareRevision = inquiryText(values, values.scsiRevision, "ID_REVISION");
    info.serialNumber = property(values, "ID_SERIAL_SHORT");
    // ID_SERIAL_SHORT is preferred; ID_SCSI_SERIAL is used only when the first is absent or empty.
    if (info.serialNumber.isEmpty())
        info.serialNumber = property(values, "ID_SCSI_SERIAL");
    info.path = path;
    const QString bus = busOf(values);
    if (bus == u"usb") {
        info.interconnect = DRDevicePhysicalInterconnectUSB;
        info.location = DRDevicePhysicalInterconnectLocationExternal;
    } else if (bus == u"ieee1394") {
        info.interconnect = DRDevicePhysicalInterconnectFireWire;
        info.location = DRDevicePhysicalInterconnectLocationExternal;
    } else if (bus == u"ata") {
        // ID_ATA_SATA chooses SATA over ATAPI, and both are placed Internal; a scsi drive's
        // location stays Unknown.
        info.interconnect = flag(values, QStringLiteral("ID_ATA_SATA")) ? DRDevicePhysicalInterconnectSATA
                                                                        : DRDevicePhysicalInterconnectATAPI;
        info.location = DRDevicePhysicalInterconnectLocationInternal;
    } else {
        info.interconnect = DRDevicePhysicalInterconnectSCSI;
        info.location = DRDevicePhysicalInterconnectLocationUnknown;
    }
    for (const WriteCapability& capability : writeCapabilities()) {
        if (flag(values, QStringLiteral("ID_CDROM_") + capability.udevFlag))
            info.writes.insert(capability.key);
    }
    return info;
}

DriveState driveState(const UdevValues& values, bool trayOpen)
{
    DriveState state;
    state.trayOpen = trayOpen;
    // An open tray reports no medium, even when udev still has ID_CDROM_MEDIA set.
    state.mediaPresent = !trayOpen && flag(values, QStringLiteral("ID_CDROM_MEDIA"));
    if (state.mediaPresent) {
        // Every profile flag is tested, and the last set one in mediaProfiles() order wins, so the
        // order of that list decides between several set flags.
        for (const MediaProfile& profile : mediaProfiles()) {
            if (flag(values, QStringLiteral("ID_CDROM_MEDIA_") + profile.udevProfile))
                state.mediaType = profile.type;
        }
        state.mediaState = mediaState(property(values, "ID_CDROM_MEDIA_STATE"));
        // toLongLong gives 0 for an absent or non-numeric count.
        state.sessions = property(values, "ID_CDROM_MEDIA_SESSION_COUNT").toLongLong();
        state.tracks = property(values, "ID_CDROM_MEDIA_TRACK_COUNT").toLongLong();
        // cdrom_id counts audio and data tracks apart; a pressed CD of audio only is an audio CD.
        if (state.mediaType == DRDeviceMediaTypeCDROM
            && property(values, "ID_CDROM_MEDIA_TRACK_COUNT_AUDIO").toLongLong() > 0
            && property(values, "ID_CDROM_MEDIA_TRACK_COUNT_DATA").toLongLong() == 0)
            state.mediaType = DRDeviceMediaTypeAudioCD;
        // Of the media details, only the label is filled in here.
        state.details.label = labelOf(values);
    }
    return state;
}

} // namespace DiscRecording
