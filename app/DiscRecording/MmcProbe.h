// What a drive and its medium say over MMC, read on the drive thread: the drive's features once
// per arrival, the medium's details once per medium. A command the drive refuses leaves its
// fields unset.
#pragma once

#include "app/DiscRecording/DriveDictionaries.h"

namespace DiscRecording::mmc {

class MmcDevice;

// GET CONFIGURATION (all features): write modes, buffer-underrun protection; MODE SENSE(10)
// page 2Ah: speeds, buffer size, loading mechanism.
[[nodiscard]] DriveFeatures probeDrive(MmcDevice& device);
// GET CONFIGURATION (current profile): the media type; READ DISC INFORMATION: state, sessions,
// erasable; READ TRACK INFORMATION (the open track of a blank or appendable disc) or READ
// CAPACITY: capacity, free and used space; READ TOC: the tracks (a pressed CD of audio tracks
// only is an audio CD); GET PERFORMANCE type 03h: the write speeds.
[[nodiscard]] MediaDetails probeMedia(MmcDevice& device);

// The media type of an MMC profile number; a null QString for profiles the service has no
// type for (0: none).
[[nodiscard]] QString mediaTypeOfProfile(int profile);

} // namespace DiscRecording::mmc
