/*
 * Turns the plain DriveInfo and DriveState fields into the information and status dictionaries.
 * Every entry is appended to a list in a fixed sequence of calls, and the list becomes the
 * dictionary, so the order of the calls here is the order of the keys. The add helpers leave a key
 * out when its value is unset or empty. Each known write capability, by contrast, always appears
 * with a boolean.
 */
#include "app/DiscRecording/DriveDictionaries.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/MediaKinds.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>

namespace DiscRecording {
namespace {

// An empty string leaves the key out, so a missing vendor or label never shows as "".
void addText(QList<tz::Dictionary::Entry>& entries, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        entries.append({tz::str(key), tz::str(value)});
}

// An unset optional leaves the key out; a set zero is still written.
template<typename T>
void addNumber(QList<tz::Dictionary::Entry>& entries, const QString& key, const std::optional<T>& value)
{
    if (value)
        entries.append({tz::str(key), tz::num(*value)});
}

// Only an unset flag is left out; a set false is written, so "known not" and "unknown" stay apart.
void addFlag(QList<tz::Dictionary::Entry>& entries, const QString& key, const std::optional<bool>& value)
{
    if (value)
        entries.append({tz::str(key), tz::boolean(*value)});
}

// Every track gets all four keys; the audio flag chooses DRDeviceTrackTypeAudio, anything else
// DRDeviceTrackTypeData.
tz::DictionaryPtr trackDictionary(const MediaTrack& track)
{
    return tz::Dictionary::make({
        {tz::str(DRDeviceTrackNumberKey), tz::num(track.number)},
        {tz::str(DRDeviceTrackTypeKey), tz::str(track.audio ? DRDeviceTrackTypeAudio : DRDeviceTrackTypeData)},
        {tz::str(DRDeviceTrackStartKey), tz::num(track.start)},
        {tz::str(DRDeviceTrackLengthKey), tz::num(track.length)},
    });
}

// Called after the write capabilities, so these keys follow them at the end of the information
// dictionary.
void addFeatures(QList<tz::Dictionary::Entry>& entries, const DriveFeatures& features)
{
    addNumber(entries, DRDeviceMaximumReadSpeedKey, features.maxReadSpeed);
    addNumber(entries, DRDeviceMaximumWriteSpeedKey, features.maxWriteSpeed);
    addNumber(entries, DRDeviceBufferSizeKey, features.bufferSize);
    // A set but empty list still gives an empty array; only an unset list leaves the key out.
    if (features.writeModes) {
        QList<tz::Id> modes;
        for (const QString& mode : *features.writeModes)
            modes.append(tz::str(mode));
        entries.append({tz::str(DRDeviceWriteModesKey), tz::Array::make(modes)});
    }
    addFlag(entries, DRDeviceBufferUnderrunProtectionKey, features.bufferUnderrunProtection);
    addText(entries, DRDeviceLoadingMechanismKey, features.loadingMechanism);
}

// The medium's type, state and session count are consumed by statusDictionary itself; only the
// rest of the details are added here, after the mount keys.
void addDetails(QList<tz::Dictionary::Entry>& entries, const MediaDetails& details)
{
    addText(entries, DRDeviceMediaLabelKey, details.label);
    addFlag(entries, DRDeviceMediaIsErasableKey, details.erasable);
    addNumber(entries, DRDeviceMediaCapacityKey, details.capacity);
    addNumber(entries, DRDeviceMediaFreeSpaceKey, details.freeSpace);
    addNumber(entries, DRDeviceMediaUsedSpaceKey, details.usedSpace);
    // Speeds go into the array in the order given, which the field keeps fastest first.
    if (details.writeSpeeds) {
        QList<tz::Id> speeds;
        for (const std::int64_t speed : *details.writeSpeeds)
            speeds.append(tz::num(speed));
        entries.append({tz::str(DRDeviceWriteSpeedsKey), tz::Array::make(speeds)});
    }
    if (details.tracks) {
        QList<tz::Id> tracks;
        for (const MediaTrack& track : *details.tracks)
            tracks.append(trackDictionary(track));
        entries.append({tz::str(DRDeviceMediaTracksKey), tz::Array::make(tracks)});
    }
}

} // namespace

tz::DictionaryPtr infoDictionary(const DriveInfo& info)
{
    QList<tz::Dictionary::Entry> entries;
    addText(entries, DRDeviceVendorNameKey, info.vendor);
    addText(entries, DRDeviceProductNameKey, info.product);
    addText(entries, DRDeviceFirmwareRevisionKey, info.firmwareRevision);
    addText(entries, DRDeviceSerialNumberKey, info.serialNumber);
    addText(entries, DRDevicePathKey, info.path);
    addText(entries, DRDevicePhysicalInterconnectKey, info.interconnect);
    addText(entries, DRDevicePhysicalInterconnectLocationKey, info.location);
    // Each kind from writeCapabilities() gets a boolean, so a drive that writes nothing still
    // lists all of them as false; keys in info.writes that are not known kinds are ignored.
    QList<tz::Dictionary::Entry> capabilities;
    for (const WriteCapability& capability : writeCapabilities())
        capabilities.append({tz::str(capability.key), tz::boolean(info.writes.contains(capability.key))});
    // DriveService inserts the support level just before this key, so the capabilities must stay a
    // single entry under this key.
    entries.append({tz::str(DRDeviceWriteCapabilitiesKey), tz::Dictionary::make(capabilities)});
    addFeatures(entries, info.features);
    return tz::Dictionary::make(entries);
}

tz::DictionaryPtr statusDictionary(const DriveState& state)
{
    QList<tz::Dictionary::Entry> entries{
        {tz::str(DRDeviceIsTrayOpenKey), tz::boolean(state.trayOpen)},
        {tz::str(DRDeviceMediaPresentKey), tz::boolean(state.mediaPresent)},
    };
    // Without media the dictionary holds just tray, presence and the state DRDeviceMediaStateNone;
    // no type, counts, mount or details.
    if (!state.mediaPresent) {
        entries.append({tz::str(DRDeviceMediaStateKey), tz::str(DRDeviceMediaStateNone)});
        return tz::Dictionary::make(entries);
    }
    const MediaDetails& details = state.details;
    // A non-empty value from the drive's own details wins over udev's; when both are empty the
    // fallbacks below apply.
    const QString type = !details.mediaType.isEmpty() ? details.mediaType : state.mediaType;
    const QString mediaState = !details.mediaState.isEmpty() ? details.mediaState : state.mediaState;
    entries.append({tz::str(DRDeviceMediaTypeKey), tz::str(type.isEmpty() ? DRDeviceMediaTypeUnknown : type)});
    entries.append(
        {tz::str(DRDeviceMediaStateKey), tz::str(mediaState.isEmpty() ? DRDeviceMediaStateOther : mediaState)});
    // Sessions from the details when set, else the udev count: details.sessions 2 with
    // state.sessions 1 gives 2; details unset gives 1.
    entries.append({tz::str(DRDeviceMediaSessionCountKey), tz::num(details.sessions.value_or(state.sessions))});
    entries.append({tz::str(DRDeviceMediaTrackCountKey), tz::num(state.tracks)});
    entries.append({tz::str(DRDeviceMediaIsMountedKey), tz::boolean(state.mounted)});
    // The mount point needs both the mount flag and a known path; a mounted medium with an empty
    // path writes only DRDeviceMediaIsMountedKey.
    if (state.mounted && !state.mountPoint.isEmpty())
        entries.append({tz::str(DRDeviceMountPointKey), tz::str(state.mountPoint)});
    addDetails(entries, details);
    return tz::Dictionary::make(entries);
}

} // namespace DiscRecording
