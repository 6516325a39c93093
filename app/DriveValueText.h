// How the details pane writes the drive values that are measures: speeds as "40x (7,056 KB/s)"
// in the unit of the medium's family, sizes with the library's file-size formatter, tracks with
// their kind, length and first block.
#pragma once

#include <tzkit/Foundation/Object.h>

#include <QString>

namespace DriveValueText {

// kB/s of 1x for a DRDeviceMediaType value: 176.4 for CDs (and without a medium), 1,385 for DVDs,
// 4,495 for BDs.
[[nodiscard]] double speedOfOneX(const QString& mediaType);
// "40x (7,056 KB/s)"; below 10x with one decimal where it has one ("2.4x (3,324 KB/s)").
[[nodiscard]] QString speedText(std::int64_t kilobytesPerSecond, double oneX);
// "Track 2: Audio, 3:05 (13,875 blocks) from block 18,900"; data tracks give their size in place
// of the playing time.
[[nodiscard]] QString trackText(const tz::Id& track);

// The text of the value under one of the drive keys that are measures (speeds, write speeds,
// sizes, write modes, tracks); a null QString for any other key, or a value not of its kind.
// oneX is the unit of speeds. Tracks: their count, then each on a line of its own, indented.
[[nodiscard]] QString forKey(const QString& key, const tz::Id& value, double oneX);

} // namespace DriveValueText
