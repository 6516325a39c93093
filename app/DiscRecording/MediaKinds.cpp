/*
 * Holds two static lookup tables for medium kinds and a search over one of them. writeCapabilities
 * pairs each short medium name with a DRDeviceCanWrite key and a second name. mediaProfiles maps
 * profile names to DRDeviceMediaType constants, and several profile names share one constant.
 * mediaTypeNamed turns a short name into one of these media type strings or an empty string.
 */
#include "app/DiscRecording/MediaKinds.h"

#include "app/DiscRecording/DRConstants.h"

namespace DiscRecording {

const QList<WriteCapability>& writeCapabilities()
{
    // Built on first use: the constants live in another translation unit.
    static const QList<WriteCapability> table{
        {QStringLiteral("CD_R"), DRDeviceCanWriteCDRKey, QStringLiteral("CDR")},
        {QStringLiteral("CD_RW"), DRDeviceCanWriteCDRWKey, QStringLiteral("CDRW")},
        {QStringLiteral("DVD_R"), DRDeviceCanWriteDVDRKey, QStringLiteral("DVDR")},
        {QStringLiteral("DVD_RW"), DRDeviceCanWriteDVDRWKey, QStringLiteral("DVDRW")},
        {QStringLiteral("DVD_RAM"), DRDeviceCanWriteDVDRAMKey, QStringLiteral("DVDRAM")},
        {QStringLiteral("DVD_PLUS_R"), DRDeviceCanWriteDVDPlusRKey, QStringLiteral("DVDPlusR")},
        {QStringLiteral("DVD_PLUS_RW"), DRDeviceCanWriteDVDPlusRWKey, QStringLiteral("DVDPlusRW")},
        {QStringLiteral("DVD_PLUS_R_DL"), DRDeviceCanWriteDVDPlusRDoubleLayerKey,
         QStringLiteral("DVDPlusRDoubleLayer")},
        {QStringLiteral("DVD_PLUS_RW_DL"), DRDeviceCanWriteDVDPlusRWDoubleLayerKey,
         QStringLiteral("DVDPlusRWDoubleLayer")},
        {QStringLiteral("BD_R"), DRDeviceCanWriteBDRKey, QStringLiteral("BDR")},
        {QStringLiteral("BD_RE"), DRDeviceCanWriteBDREKey, QStringLiteral("BDRE")},
    };
    return table;
}

const QList<MediaProfile>& mediaProfiles()
{
    // Many names to one type: DVD_R_DL, DVD_R_DL_SEQ and DVD_R_DL_JR all give the double-layer
    // DVD-R type, so a type does not lead back to a single name.
    static const QList<MediaProfile> table{
        {QStringLiteral("CD"), DRDeviceMediaTypeCDROM},
        {QStringLiteral("CD_R"), DRDeviceMediaTypeCDR},
        {QStringLiteral("CD_RW"), DRDeviceMediaTypeCDRW},
        {QStringLiteral("DVD"), DRDeviceMediaTypeDVDROM},
        {QStringLiteral("DVD_R"), DRDeviceMediaTypeDVDR},
        {QStringLiteral("DVD_R_DL"), DRDeviceMediaTypeDVDRDoubleLayer},
        {QStringLiteral("DVD_R_DL_SEQ"), DRDeviceMediaTypeDVDRDoubleLayer},
        {QStringLiteral("DVD_R_DL_JR"), DRDeviceMediaTypeDVDRDoubleLayer},
        {QStringLiteral("DVD_RW"), DRDeviceMediaTypeDVDRW},
        {QStringLiteral("DVD_RW_RO"), DRDeviceMediaTypeDVDRW},
        {QStringLiteral("DVD_RW_SEQ"), DRDeviceMediaTypeDVDRW},
        {QStringLiteral("DVD_RAM"), DRDeviceMediaTypeDVDRAM},
        {QStringLiteral("DVD_PLUS_R"), DRDeviceMediaTypeDVDPlusR},
        {QStringLiteral("DVD_PLUS_RW"), DRDeviceMediaTypeDVDPlusRW},
        {QStringLiteral("DVD_PLUS_R_DL"), DRDeviceMediaTypeDVDPlusRDoubleLayer},
        {QStringLiteral("DVD_PLUS_RW_DL"), DRDeviceMediaTypeDVDPlusRWDoubleLayer},
        {QStringLiteral("BD"), DRDeviceMediaTypeBDROM},
        {QStringLiteral("BD_R"), DRDeviceMediaTypeBDR},
        {QStringLiteral("BD_R_SRM"), DRDeviceMediaTypeBDR},
        {QStringLiteral("BD_R_RRM"), DRDeviceMediaTypeBDR},
        {QStringLiteral("BD_RE"), DRDeviceMediaTypeBDRE},
    };
    return table;
}

QString mediaTypeNamed(const QString& shortName)
{
    static const QString prefix = QStringLiteral("DRDeviceMediaType");
    // For example "BDR" becomes "DRDeviceMediaTypeBDR", which is returned only if some profile's
    // type string is equal to it.
    const QString type = prefix + shortName;
    // A linear search that returns the table's string at the first match.
    for (const MediaProfile& profile : mediaProfiles()) {
        if (profile.type == type)
            return profile.type;
    }
    // These two types are accepted although no profile names them.
    if (type == DRDeviceMediaTypeAudioCD || type == DRDeviceMediaTypeUnknown)
        return type;
    // Any other name gives an empty string.
    return {};
}

} // namespace DiscRecording
