// The reply to GET CONFIGURATION (46h): the drive's profiles, the current one, and what its
// features say about writing.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <optional>

namespace DiscRecording::mmc {

struct Configuration
{
    int currentProfile = 0;       // 0: no medium, or none the drive can use
    QList<int> profiles;          // from the Profile List feature, in the drive's order
    QStringList writeModes;       // "TAO", "SAO", "RAW", "DAO", "Layer Jump", "Restricted Overwrite"
    bool bufferUnderrunProtection = false; // the BUF bit of a CD or DVD-R write feature
    bool hasWriteFeature = false; // whether any feature carrying the BUF bit was listed
};

// Nothing when the reply is shorter than its 8-byte header; descriptors running past the end
// are left out.
[[nodiscard]] std::optional<Configuration> parseConfiguration(QByteArrayView reply);

} // namespace DiscRecording::mmc
