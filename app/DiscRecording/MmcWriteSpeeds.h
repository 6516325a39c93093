// The reply to GET PERFORMANCE (ACh) with type 03h, Write Speed: the speeds the drive offers
// for the medium in it.
#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace DiscRecording::mmc {

// Distinct write speeds in kB/s, fastest first; zeros are left out. Nothing when the reply is
// shorter than its 8-byte header.
[[nodiscard]] std::optional<QList<int>> parseWriteSpeeds(QByteArrayView reply);

} // namespace DiscRecording::mmc
