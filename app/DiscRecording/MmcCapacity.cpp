/*
 * Turns READ TRACK INFORMATION and READ CAPACITY replies into numbers; the length checks keep
 * every dereferenced field inside the reply.
 */
#include "app/DiscRecording/MmcCapacity.h"

#include "app/DiscRecording/MmcBytes.h"

namespace DiscRecording::mmc {

std::optional<TrackInformation> parseTrackInformation(QByteArrayView reply)
{
    reply = declared(reply, 2);
    if (reply.size() < 28)
        return std::nullopt;
    TrackInformation t;
    // Byte 2 holds the low byte; a reply too short for byte 32 gives a high byte of 0.
    t.track = int(field(reply, 32, 1).value_or(0) << 8 | *field(reply, 2, 1)); // high byte at 32, when sent
    t.blank = (*field(reply, 6, 1) & 0x40) != 0;
    t.start = *field(reply, 8, 4);
    t.freeBlocks = *field(reply, 16, 4);
    t.size = *field(reply, 24, 4);
    return t;
}

std::optional<Capacity> parseCapacity(QByteArrayView reply)
{
    if (reply.size() < 8)
        return std::nullopt;
    return Capacity{*field(reply, 0, 4), *field(reply, 4, 4)};
}

} // namespace DiscRecording::mmc
