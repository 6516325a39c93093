// The information and status dictionaries every backend hands out, built from plain fields
// so that all backends list the same keys in the same order.
#pragma once

#include <tzkit/Foundation/Dictionary.h>

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace DiscRecording {

// What the drive tells of itself beyond udev (over MMC, or from a simulation); each unset
// field leaves its key out.
struct DriveFeatures
{
    std::optional<std::int64_t> maxReadSpeed;  // kB/s
    std::optional<std::int64_t> maxWriteSpeed; // kB/s
    std::optional<std::int64_t> bufferSize;    // bytes
    std::optional<QStringList> writeModes;
    std::optional<bool> bufferUnderrunProtection;
    QString loadingMechanism; // a DRDeviceLoadingMechanism value; left out when empty
};

struct MediaTrack
{
    std::int64_t number = 0;
    bool audio = false;
    std::int64_t start = 0;  // first block
    std::int64_t length = 0; // blocks
};

// What is known of the medium beyond udev; set fields of the first group replace udev's.
struct MediaDetails
{
    QString mediaType;  // a DRDeviceMediaType value, when the drive named the medium
    QString mediaState; // a DRDeviceMediaState value
    std::optional<std::int64_t> sessions;

    QString label;
    std::optional<bool> erasable;
    std::optional<std::int64_t> capacity;  // bytes
    std::optional<std::int64_t> freeSpace; // bytes
    std::optional<std::int64_t> usedSpace; // bytes
    std::optional<QList<std::int64_t>> writeSpeeds; // kB/s, fastest first
    std::optional<QList<MediaTrack>> tracks;
};

struct DriveInfo
{
    QString vendor;
    QString product;
    QString firmwareRevision;
    QString serialNumber;
    QString path;
    QString interconnect; // a DRDevicePhysicalInterconnect value; left out when null
    QString location;     // a DRDevicePhysicalInterconnectLocation value
    QSet<QString> writes; // DRDeviceCanWrite... keys the drive can write
    DriveFeatures features;
};

struct DriveState
{
    bool trayOpen = false;
    bool mediaPresent = false;
    QString mediaType;  // a DRDeviceMediaType value, for present media
    QString mediaState; // a DRDeviceMediaState value, for present media
    std::int64_t sessions = 0;
    std::int64_t tracks = 0;
    bool mounted = false;
    QString mountPoint; // where a mounted medium is mounted, when known
    MediaDetails details;
};

// Vendor, product, firmware revision and serial number (each left out when empty), path,
// interconnect, location, and the write capabilities: every known kind with a boolean; then
// the features that are known.
[[nodiscard]] tz::DictionaryPtr infoDictionary(const DriveInfo& info);
// Tray and media presence always; type, state, session and track counts and the mount flag
// only with media present, else the state DRDeviceMediaStateNone; the mount point of a mounted
// medium when it is known, then the medium's details that are known.
[[nodiscard]] tz::DictionaryPtr statusDictionary(const DriveState& state);

} // namespace DiscRecording
