/*
 * Turns a GET CONFIGURATION reply into a Configuration. The current profile is read from the
 * header, then the feature descriptors are walked one by one from byte 8. The Profile List fills
 * the profile list, and the write features add mode names, the BUF flag and `hasWriteFeature`. The
 * walk stops at the first descriptor whose header or data would run past the reply, and keeps
 * everything gathered before it.
 */
#include "app/DiscRecording/MmcConfiguration.h"

#include "app/DiscRecording/MmcBytes.h"

namespace DiscRecording::mmc {

namespace {

enum Feature : std::uint32_t {
    ProfileList = 0x0000,
    RestrictedOverwrite = 0x0026,
    RigidRestrictedOverwrite = 0x002C,
    CdTrackAtOnce = 0x002D,
    CdMastering = 0x002E,
    DvdMinusRWrite = 0x002F,
    LayerJumpRecording = 0x0033,
};

constexpr std::uint8_t bufBit = 0x40;

// Appends a mode name only once. Both overwrite features map to "Restricted Overwrite", so a drive
// listing both still gets a single entry.
void addMode(Configuration& c, const char* mode)
{
    const QString name = QString::fromLatin1(mode);
    if (!c.writeModes.contains(name))
        c.writeModes.append(name);
}

} // namespace

std::optional<Configuration> parseConfiguration(QByteArrayView reply)
{
    reply = declared(reply, 4);
    // The current profile sits in header bytes 6 and 7; a reply too short to hold them gives
    // nothing at all.
    const std::optional<std::uint32_t> current = field(reply, 6, 2);
    if (!current)
        return std::nullopt;
    Configuration c;
    c.currentProfile = int(*current);
    qsizetype at = 8;
    // Each descriptor has 2 bytes of feature code, then a flags byte, then an additional-length
    // byte at offset 3. For example, a length byte of 4 at offset 8 makes the data bytes 12 to 15
    // and the next descriptor start at 16.
    while (const std::optional<std::uint32_t> code = field(reply, at, 2)) {
        const std::optional<std::uint32_t> length = field(reply, at + 3, 1);
        if (!length)
            break;
        const qsizetype end = at + 4 + qsizetype(*length);
        if (end > reply.size())
            break;
        const QByteArrayView data = reply.sliced(at + 4, end - at - 4);
        // An empty data part counts as all flags clear, so no BUF bit and no mode bits are read
        // from it.
        const std::uint8_t flags = data.isEmpty() ? 0 : std::uint8_t(data[0]);
        switch (*code) {
        case ProfileList:
            // Profile descriptors are 4 bytes each, with the number in the first two. A trailing
            // partial descriptor is ignored, which is why the dereferenced field is always
            // present.
            for (qsizetype p = 0; p + 4 <= data.size(); p += 4)
                c.profiles.append(int(*field(data, p, 2)));
            break;
        case CdTrackAtOnce:
            addMode(c, "TAO");
            c.hasWriteFeature = true;
            c.bufferUnderrunProtection |= (flags & bufBit) != 0;
            break;
        case CdMastering:
            if (flags & 0x20)
                addMode(c, "SAO");
            if (flags & 0x18) // Raw or Raw MS
                addMode(c, "RAW");
            c.hasWriteFeature = true;
            c.bufferUnderrunProtection |= (flags & bufBit) != 0;
            break;
        case DvdMinusRWrite:
            addMode(c, "DAO");
            c.hasWriteFeature = true;
            c.bufferUnderrunProtection |= (flags & bufBit) != 0;
            break;
        case LayerJumpRecording: addMode(c, "Layer Jump"); break;
        case RestrictedOverwrite:
        case RigidRestrictedOverwrite: addMode(c, "Restricted Overwrite"); break;
        default: break;
        }
        at = end;
    }
    return c;
}

} // namespace DiscRecording::mmc
