// Whether a parsed drive-simulation file (SimulatedDriveBackend.h has the format) describes
// drives as it should, checked whole before any drive is served.
#pragma once

#include <tzkit/Foundation/Object.h>

#include <QString>

namespace DiscRecording {

// What is wrong with the root, in words that follow the file's name and name the drive (or
// event) and the key: "has no \"Drives\"", "has drive \"sim0\" without \"WriteCapabilities\"",
// "has drive \"sim0\" with an unknown media \"Type\" \"Floppy\"", "has drive \"sim0\" with
// \"BufferSize\" that is not an integer" (an optional detail, when present, must be of its kind).
// The first problem found; empty when the root is sound.
[[nodiscard]] QString simulationProblem(const tz::Id& root);

} // namespace DiscRecording
