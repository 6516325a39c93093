// The reply to MODE SENSE(10) for page 2Ah, MM Capabilities and Mechanical Status: buffer size,
// speeds and the loading mechanism.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace DiscRecording::mmc {

struct CapabilitiesPage
{
    std::optional<int> maxReadSpeed;       // kB/s (1000 bytes a second); left out when 0
    std::optional<int> maxWriteSpeed;      // kB/s, the larger of the page's field and its speed table
    std::optional<qint64> bufferSize;      // bytes
    QString loadingMechanism;              // "Caddy", "Tray", "PopUp", "Changer", "Magazine"; empty if reserved
};

// Nothing unless the reply holds page 2Ah after its header and block descriptors; each field
// the page is too short for is left out.
[[nodiscard]] std::optional<CapabilitiesPage> parseCapabilitiesPage(QByteArrayView reply);

} // namespace DiscRecording::mmc
