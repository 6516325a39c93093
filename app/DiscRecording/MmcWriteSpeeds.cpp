/*
 * Collects the write speed from each complete 16-byte descriptor after the 8-byte header. Zeros
 * and values above the int range are dropped. Sorting descending before unique makes every
 * duplicate adjacent, so 5540, 11080 and 5540 become 11080 and 5540.
 */
#include "app/DiscRecording/MmcWriteSpeeds.h"

#include "app/DiscRecording/MmcBytes.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace DiscRecording::mmc {

std::optional<QList<int>> parseWriteSpeeds(QByteArrayView reply)
{
    reply = declared(reply, 4);
    if (reply.size() < 8)
        return std::nullopt;
    QList<int> speeds;
    // 16-byte descriptors; the write speed is the last four bytes of each.
    for (qsizetype at = 8; at + 16 <= reply.size(); at += 16) {
        const std::uint32_t speed = *field(reply, at + 12, 4);
        if (speed && speed <= std::uint32_t(std::numeric_limits<int>::max()))
            speeds.append(int(speed));
    }
    std::sort(speeds.begin(), speeds.end(), std::greater<>());
    speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());
    return speeds;
}

} // namespace DiscRecording::mmc
