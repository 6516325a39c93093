/*
 * Pulls the speeds, buffer size and loading mechanism out of a MODE SENSE(10) reply, reading
 * through MmcBytes so that any field past the end is left out rather than read.
 */
#include "app/DiscRecording/MmcCapabilitiesPage.h"

#include "app/DiscRecording/MmcBytes.h"

namespace DiscRecording::mmc {

namespace {

std::optional<int> speed(QByteArrayView page, qsizetype offset)
{
    const std::optional<std::uint32_t> value = field(page, offset, 2);
    return value && *value ? std::optional<int>(int(*value)) : std::nullopt;
}

} // namespace

std::optional<CapabilitiesPage> parseCapabilitiesPage(QByteArrayView reply)
{
    reply = declared(reply, 2);
    const std::optional<std::uint32_t> descriptors = field(reply, 6, 2);
    if (!descriptors)
        return std::nullopt;
    // The page follows the 8-byte header and the block descriptors, whose length is at offset 6;
    // with 8 descriptor bytes the page starts at offset 16.
    const qsizetype start = 8 + qsizetype(*descriptors);
    const std::optional<std::uint32_t> code = field(reply, start, 1);
    const std::optional<std::uint32_t> length = field(reply, start + 1, 1);
    // The top two bits of the code byte are flags, so only the low six are compared.
    if (!code || !length || (*code & 0x3F) != 0x2A)
        return std::nullopt;
    const QByteArrayView page = reply.sliced(start, std::min<qsizetype>(2 + *length, reply.size() - start));

    CapabilitiesPage c;
    if (const std::optional<std::uint32_t> mechanism = field(page, 6, 1)) {
        static const char* const names[8] = {"Caddy", "Tray", "PopUp", nullptr, "Changer", "Magazine", nullptr, nullptr};
        // The top three bits of byte 6 pick the name: 0x20 gives index 1, "Tray"; the null slots
        // leave the mechanism empty.
        if (const char* name = names[*mechanism >> 5])
            c.loadingMechanism = QString::fromLatin1(name);
    }
    c.maxReadSpeed = speed(page, 8);
    // A zero size is left out; 2048 gives 2097152 bytes.
    if (const std::optional<std::uint32_t> kilobytes = field(page, 12, 2); kilobytes && *kilobytes)
        c.bufferSize = qint64(*kilobytes) * 1024;
    c.maxWriteSpeed = speed(page, 18);
    // The write speed performance descriptors, four bytes each after a count at 30.
    if (const std::optional<std::uint32_t> count = field(page, 30, 2)) {
        for (std::uint32_t i = 0; i < *count; ++i) {
            // Each speed is the last two bytes of its descriptor; the loop stops at the first
            // descriptor the page is too short for, so a count larger than the page ends early.
            const std::optional<std::uint32_t> s = field(page, 32 + 4 * qsizetype(i) + 2, 2);
            if (!s)
                break;
            if (*s && (!c.maxWriteSpeed || int(*s) > *c.maxWriteSpeed))
                c.maxWriteSpeed = int(*s);
        }
    }
    return c;
}

} // namespace DiscRecording::mmc
