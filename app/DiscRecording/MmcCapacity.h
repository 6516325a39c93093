// The replies that give a medium's size: READ TRACK INFORMATION (52h) for the track still
// open on a writable disc, READ CAPACITY (25h) for a finished one.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace DiscRecording::mmc {

struct TrackInformation
{
    int track = 0;
    std::uint32_t start = 0;      // first block
    std::uint32_t freeBlocks = 0; // blocks still writable in the track
    std::uint32_t size = 0;       // blocks
    bool blank = false;
};

struct Capacity
{
    std::uint32_t lastBlock = 0;
    std::uint32_t blockLength = 0; // bytes
};

// Nothing when the reply is shorter than the 28 bytes up to the track size.
[[nodiscard]] std::optional<TrackInformation> parseTrackInformation(QByteArrayView reply);
// Nothing when the reply is shorter than 8 bytes.
[[nodiscard]] std::optional<Capacity> parseCapacity(QByteArrayView reply);

} // namespace DiscRecording::mmc
