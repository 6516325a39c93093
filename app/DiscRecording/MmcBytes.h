// Big-endian fields of MMC replies, read with bounds checks: a field that does not lie wholly
// inside the reply reads as nothing.
#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace DiscRecording::mmc {

// The unsigned big-endian number of `width` bytes (1 to 4) at offset; nothing past the end.
[[nodiscard]] inline std::optional<std::uint32_t> field(QByteArrayView reply, qsizetype offset, int width)
{
    if (offset < 0 || width < 1 || width > 4 || offset > reply.size() - width)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | std::uint8_t(reply[offset + i]);
    return value;
}

// The reply cut to the length its first `width` bytes give, plus those bytes: drives send
// fewer bytes than asked for and pad the rest, or announce more than fit in the buffer.
[[nodiscard]] inline QByteArrayView declared(QByteArrayView reply, int width)
{
    const std::optional<std::uint32_t> length = field(reply, 0, width);
    if (!length)
        return {};
    return reply.first(qsizetype(std::min<std::uint64_t>(std::uint64_t(*length) + width, std::uint64_t(reply.size()))));
}

} // namespace DiscRecording::mmc
