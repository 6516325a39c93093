/*
 * Builds the MMC command blocks for a drive probe and a medium probe, sends them through one
 * MmcDevice, and fills DriveFeatures or MediaDetails from whatever replies parse. Each command is
 * independent: a missing or unparsable reply only leaves its fields unset. Once the device has
 * closed itself after a failure, every later command returns nothing. The medium probe runs in a
 * fixed order, because the disc information decides both how space is measured and whether the
 * table of contents is asked for.
 */
#include "app/DiscRecording/MmcProbe.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/MmcCapabilitiesPage.h"
#include "app/DiscRecording/MmcCapacity.h"
#include "app/DiscRecording/MmcConfiguration.h"
#include "app/DiscRecording/MmcDevice.h"
#include "app/DiscRecording/MmcDiscInformation.h"
#include "app/DiscRecording/MmcToc.h"
#include "app/DiscRecording/MmcWriteSpeeds.h"

#include <algorithm>
#include <initializer_list>

namespace DiscRecording::mmc {

namespace {

// Free and used space and track starts are counted in blocks, and each block is taken as 2048
// bytes.
constexpr std::int64_t dataBlock = 2048;

// A command descriptor block with the allocation length at its usual place, bytes 7 and 8.
QByteArray cdb(std::initializer_list<unsigned char> bytes, int allocation)
{
    // The block is as long as the byte list given, ten bytes in each call here, so it must be at
    // least nine bytes long for bytes 7 and 8 to exist.
    QByteArray block(bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), block.begin());
    // Whatever the list had in bytes 7 and 8 is overwritten: 8192 becomes 20h and 00h, and 0
    // leaves them zero.
    block[7] = char(allocation >> 8);
    block[8] = char(allocation & 0xFF);
    return block;
}

// The allocation length in the CDB and the buffer size passed to read are the same number, so the
// drive never sends more than the buffer holds.
std::optional<Configuration> configuration(MmcDevice& device, unsigned char requestType, int length)
{
    const std::optional<QByteArray> reply =
        device.read("GET CONFIGURATION", cdb({0x46, requestType, 0, 0, 0, 0, 0, 0, 0, 0}, length), length);
    return reply ? parseConfiguration(*reply) : std::nullopt;
}

QString stateOf(DiscInformation::Status status)
{
    switch (status) {
    case DiscInformation::Status::Blank: return DRDeviceMediaStateBlank;
    case DiscInformation::Status::Appendable: return DRDeviceMediaStateAppendable;
    case DiscInformation::Status::Complete: return DRDeviceMediaStateComplete;
    case DiscInformation::Status::Other: break;
    }
    return DRDeviceMediaStateOther;
}

// Capacity, free and used space: the open track of a disc still being written tells where
// writing would go on and how much room is left; a finished disc is as large as its last block.
void readSpace(MmcDevice& device, const std::optional<DiscInformation>& disc, MediaDetails& details)
{
    // No disc information counts as neither open nor complete, so only the capacity from READ
    // CAPACITY can be set.
    const bool open = disc
        && (disc->status == DiscInformation::Status::Blank || disc->status == DiscInformation::Status::Appendable);
    const bool complete = disc && disc->status == DiscInformation::Status::Complete;
    if (open) {
        const int track = disc->lastTrackInLastSession;
        const int length = 48;
        // Byte 1 set to 1 with the track number in bytes 4 and 5 asks about the last session's
        // last track, which on a blank or appendable disc is the one still open.
        const std::optional<QByteArray> reply = device.read(
            "READ TRACK INFORMATION",
            cdb({0x52, 0x01, 0, 0, static_cast<unsigned char>(track >> 8), static_cast<unsigned char>(track), 0, 0, 0,
                 0},
                length),
            length);
        if (const std::optional<TrackInformation> info = reply ? parseTrackInformation(*reply) : std::nullopt) {
            // A start of 1000 blocks and 359000 free blocks gives 2,048,000 bytes used,
            // 735,232,000 free and a capacity equal to their sum.
            details.usedSpace = std::int64_t(info->start) * dataBlock;
            details.freeSpace = std::int64_t(info->freeBlocks) * dataBlock;
            details.capacity = *details.usedSpace + *details.freeSpace;
        }
        // An open disc never falls back to READ CAPACITY, even when the track information failed.
        return;
    }
    // The reply is 8 bytes. A zero allocation length leaves CDB bytes 7 and 8 clear.
    const std::optional<QByteArray> reply =
        device.read("READ CAPACITY", cdb({0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0), 8);
    const std::optional<Capacity> capacity = reply ? parseCapacity(*reply) : std::nullopt;
    if (!capacity || !capacity->blockLength)
        return;
    // The last block is counted inclusively: last block 359,999 with 2048-byte blocks gives
    // 360,000 × 2048 = 737,280,000 bytes.
    details.capacity = (std::int64_t(capacity->lastBlock) + 1) * capacity->blockLength;
    // Only a complete disc is known to be full. For status Other, free and used space stay unset.
    if (complete) {
        details.usedSpace = details.capacity;
        details.freeSpace = 0;
    }
}

} // namespace

// Profiles that share a media type, such as 13h and 14h, fall through to one constant; any number
// not listed gives a null QString.
QString mediaTypeOfProfile(int profile)
{
    switch (profile) {
    case 0x08: return DRDeviceMediaTypeCDROM;
    case 0x09: return DRDeviceMediaTypeCDR;
    case 0x0A: return DRDeviceMediaTypeCDRW;
    case 0x10: return DRDeviceMediaTypeDVDROM;
    case 0x11: return DRDeviceMediaTypeDVDR;
    case 0x12: return DRDeviceMediaTypeDVDRAM;
    case 0x13:
    case 0x14: return DRDeviceMediaTypeDVDRW;
    case 0x15:
    case 0x16: return DRDeviceMediaTypeDVDRDoubleLayer;
    case 0x1A: return DRDeviceMediaTypeDVDPlusRW;
    case 0x1B: return DRDeviceMediaTypeDVDPlusR;
    case 0x2A: return DRDeviceMediaTypeDVDPlusRWDoubleLayer;
    case 0x2B: return DRDeviceMediaTypeDVDPlusRDoubleLayer;
    case 0x40: return DRDeviceMediaTypeBDROM;
    case 0x41:
    case 0x42: return DRDeviceMediaTypeBDR;
    case 0x43: return DRDeviceMediaTypeBDRE;
    default: return {};
    }
}

DriveFeatures probeDrive(MmcDevice& device)
{
    DriveFeatures features;
    if (!device.isOpen())
        return features;
    // Request type 0 with an 8192-byte allocation asks for every feature the drive has, not just
    // the current ones.
    if (const std::optional<Configuration> c = configuration(device, 0x00, 8192)) {
        features.writeModes = c->writeModes;
        // Without any write feature the BUF bit was never read, so protection stays unset rather
        // than false.
        if (c->hasWriteFeature)
            features.bufferUnderrunProtection = c->bufferUnderrunProtection;
    }
    const int length = 512;
    // Byte 2 selects page 2Ah, and the reply is capped at 512 bytes.
    const std::optional<QByteArray> reply =
        device.read("MODE SENSE(10)", cdb({0x5A, 0x08, 0x2A, 0, 0, 0, 0, 0, 0, 0}, length), length);
    if (const std::optional<CapabilitiesPage> page = reply ? parseCapabilitiesPage(*reply) : std::nullopt) {
        features.maxReadSpeed = page->maxReadSpeed;
        features.maxWriteSpeed = page->maxWriteSpeed;
        features.bufferSize = page->bufferSize;
        // The parsed name is prefixed to form the constant's text. An empty name leaves the
        // mechanism unset.
        if (!page->loadingMechanism.isEmpty())
            features.loadingMechanism = QStringLiteral("DRDeviceLoadingMechanism") + page->loadingMechanism;
    }
    return features;
}

MediaDetails probeMedia(MmcDevice& device)
{
    MediaDetails details;
    if (!device.isOpen())
        return details;
    // The header alone names the current profile.
    const std::optional<Configuration> current = configuration(device, 0x01, 8);
    if (current)
        details.mediaType = mediaTypeOfProfile(current->currentProfile);

    // 34 bytes covers the 12 bytes the parser needs with room to spare.
    const int discLength = 34;
    const std::optional<QByteArray> discReply =
        device.read("READ DISC INFORMATION", cdb({0x51, 0, 0, 0, 0, 0, 0, 0, 0, 0}, discLength), discLength);
    const std::optional<DiscInformation> disc = discReply ? parseDiscInformation(*discReply) : std::nullopt;
    if (disc) {
        details.mediaState = stateOf(disc->status);
        details.erasable = disc->erasable;
        details.sessions = disc->sessions;
    }
    // Without disc information the disc is not taken as blank, so the TOC is still asked for.
    const bool blank = disc && disc->status == DiscInformation::Status::Blank;
    readSpace(device, disc, details);

    // A blank disc has no table of contents to ask for.
    if (!blank) {
        // 4 + 8 × 100 = 804 bytes: a 4-byte header and one 8-byte entry for each of 99 tracks plus
        // the lead-out.
        const int tocLength = 4 + 8 * 100; // 99 tracks and the lead-out
        const std::optional<QByteArray> reply =
            device.read("READ TOC", cdb({0x43, 0, 0, 0, 0, 0, 1, 0, 0, 0}, tocLength), tocLength);
        if (const std::optional<QList<TocTrack>> toc = reply ? parseToc(*reply) : std::nullopt) {
            QList<MediaTrack> tracks;
            for (const TocTrack& t : *toc)
                tracks.append({t.number, t.audio, t.start, t.length});
            // An empty track list is not all-audio. Only a medium already typed as CD-ROM is
            // retyped, so recordable discs keep their type.
            const bool allAudio = !tracks.isEmpty()
                && std::all_of(tracks.cbegin(), tracks.cend(), [](const MediaTrack& t) { return t.audio; });
            if (allAudio && details.mediaType == DRDeviceMediaTypeCDROM)
                details.mediaType = DRDeviceMediaTypeAudioCD;
            details.tracks = tracks;
        }
    }

    // Type 03h, write speed descriptors: their count goes in bytes 8 and 9.
    const int descriptors = 32;
    // GET PERFORMANCE uses a 12-byte CDB whose length field is not at bytes 7 and 8, so it is
    // built by hand rather than with `cdb`.
    QByteArray performance(12, '\0');
    performance[0] = char(0xAC);
    // With 32 descriptors the count fits in byte 9 alone, and byte 8 stays zero.
    performance[9] = char(descriptors);
    performance[10] = 0x03;
    // 8 + 16 × 32 = 520 bytes: an 8-byte header and 32 descriptors of 16 bytes.
    const std::optional<QByteArray> reply = device.read("GET PERFORMANCE", performance, 8 + 16 * descriptors);
    const std::optional<QList<int>> speeds = reply ? parseWriteSpeeds(*reply) : std::nullopt;
    // An empty speed list leaves `writeSpeeds` unset rather than set to an empty list.
    if (speeds && !speeds->isEmpty()) {
        QList<std::int64_t> list;
        for (const int speed : *speeds)
            list.append(speed);
        details.writeSpeeds = list;
    }
    return details;
}

} // namespace DiscRecording::mmc
