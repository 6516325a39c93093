// The reply to READ TOC/PMA/ATIP (43h) in format 0000b with block addresses: the disc's tracks.
#pragma once

#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <optional>

namespace DiscRecording::mmc {

struct TocTrack
{
    int number = 0;
    bool audio = false;       // the control field's data bit clear
    std::uint32_t start = 0;  // first block
    std::uint32_t length = 0; // blocks up to the next track's start or the lead-out
};

// The tracks in the reply's order, without the lead-out (AAh). A track whose successor starts
// before it gets length 0. Nothing when the reply is shorter than its 4-byte header.
[[nodiscard]] std::optional<QList<TocTrack>> parseToc(QByteArrayView reply);

} // namespace DiscRecording::mmc
