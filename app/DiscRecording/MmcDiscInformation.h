// The reply to READ DISC INFORMATION (51h), standard disc information: the disc's status,
// whether it can be erased, its sessions and the tracks of its last session.
#pragma once

#include <QByteArrayView>

#include <optional>

namespace DiscRecording::mmc {

struct DiscInformation
{
    enum class Status { Blank, Appendable, Complete, Other };
    Status status = Status::Other;
    bool erasable = false;
    int sessions = 0;
    int firstTrackInLastSession = 0;
    int lastTrackInLastSession = 0; // on a blank or appendable disc, the track still open
};

// Nothing when the reply is shorter than the 12 bytes that hold these fields, or is another
// type of disc information.
[[nodiscard]] std::optional<DiscInformation> parseDiscInformation(QByteArrayView reply);

} // namespace DiscRecording::mmc
