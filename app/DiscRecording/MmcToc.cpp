/*
 * Reads the 8-byte track descriptors after the 4-byte header, sets the lead-out aside, and then
 * derives each track's length from the start of the entry after it. For example, starts 0 and
 * 15000 with the lead-out at 30000 give lengths 15000 and 15000. With no lead-out, the last track
 * keeps length 0, and a trailing partial entry is ignored.
 */
#include "app/DiscRecording/MmcToc.h"

#include "app/DiscRecording/MmcBytes.h"

namespace DiscRecording::mmc {

std::optional<QList<TocTrack>> parseToc(QByteArrayView reply)
{
    reply = declared(reply, 2);
    if (reply.size() < 4)
        return std::nullopt;
    constexpr std::uint32_t leadOut = 0xAA;
    QList<TocTrack> tracks;
    std::optional<std::uint32_t> end; // the lead-out's start
    for (qsizetype at = 4; at + 8 <= reply.size(); at += 8) {
        const std::uint32_t number = *field(reply, at + 2, 1);
        const std::uint32_t start = *field(reply, at + 4, 4);
        if (number == leadOut) {
            end = start;
            continue;
        }
        // Bit 04h of the control byte at offset 1 marks a data track, so audio is that bit clear.
        tracks.append({int(number), (*field(reply, at + 1, 1) & 0x04) == 0, start, 0});
    }
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const std::optional<std::uint32_t> next = i + 1 < tracks.size() ? std::optional(tracks.at(i + 1).start) : end;
        if (next && *next > tracks.at(i).start)
            tracks[i].length = *next - tracks.at(i).start;
    }
    return tracks;
}

} // namespace DiscRecording::mmc
