#include "app/DiscRecording/MmcDiscInformation.h"

#include "app/DiscRecording/MmcBytes.h"

namespace DiscRecording::mmc {

std::optional<DiscInformation> parseDiscInformation(QByteArrayView reply)
{
    reply = declared(reply, 2);
    if (reply.size() < 12)
        return std::nullopt;
    const std::uint32_t flags = *field(reply, 2, 1);
    if ((flags >> 5) != 0) // track resources or POW resources information
        return std::nullopt;
    DiscInformation d;
    static constexpr DiscInformation::Status statuses[4] = {
        DiscInformation::Status::Blank, DiscInformation::Status::Appendable, DiscInformation::Status::Complete,
        DiscInformation::Status::Other};
    d.status = statuses[flags & 3];
    d.erasable = (flags & 0x10) != 0;
    // Each number is split into a low byte and a high byte further on.
    const auto number = [&reply](qsizetype low, qsizetype high) { return int(*field(reply, high, 1) << 8 | *field(reply, low, 1)); };
    d.sessions = number(4, 9);
    d.firstTrackInLastSession = number(5, 10);
    d.lastTrackInLastSession = number(6, 11);
    return d;
}

} // namespace DiscRecording::mmc
