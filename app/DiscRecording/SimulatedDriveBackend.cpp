/*
 * Serves simulated disc drives from a property-list file instead of real hardware. Loading turns
 * its Drives array into in-memory drive records and its Events array into a timed list. A
 * single-shot timer then plays the events one at a time, changing drive state and emitting the
 * DriveBackend signals. Queries answer only for attached drives and build their dictionaries from
 * the current state. Tray requests signal their status change on a later event-loop turn.
 */
#include "app/DiscRecording/SimulatedDriveBackend.h"

#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DataFileProblem.h"
#include "app/DiscRecording/DriveDictionaries.h"
#include "app/DiscRecording/DriveLog.h"
#include "app/DiscRecording/MediaKinds.h"
#include "app/DiscRecording/SimulationCheck.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation/String.h>

#include <cmath>

using namespace DiscRecording;

namespace {

QString textAt(const tz::Dictionary& dict, const QString& key)
{
    return tz::textOf(dict.objectForKey(key));
}

// Gives the default both when the key is missing and when its value has no boolean reading.
bool flagAt(const tz::Dictionary& dict, const QString& key, bool defaultValue)
{
    const tz::Id value = dict.objectForKey(key);
    return value && value->boolValue() ? *value->boolValue() : defaultValue;
}

// A missing or non-integer value reads as 0, which makes it impossible to tell apart from a real
// zero; the optional variants below keep that difference.
std::int64_t integerAt(const tz::Dictionary& dict, const QString& key)
{
    const tz::Id value = dict.objectForKey(key);
    return value && value->longLongValue() ? *value->longLongValue() : 0;
}

// Gives an empty list when the key is missing or not an array, and skips elements that are not
// dictionaries.
QList<const tz::Dictionary*> dictionariesAt(const tz::Dictionary& dict, const QString& key)
{
    QList<const tz::Dictionary*> list;
    if (const auto* array = tz::as<tz::Array>(dict.objectForKey(key))) {
        for (const tz::Id& element : array->objects()) {
            if (const auto* d = tz::as<tz::Dictionary>(element))
                list.append(d);
        }
    }
    return list;
}

// The constant whose text is prefix + name when it is one of the choices, else a null QString.
QString oneOf(const QString& prefix, const QString& name, const QList<QString>& choices)
{
    // An empty name never matches, even if the prefix alone were among the choices. For example,
    // "Tray" with the loading-mechanism prefix is kept only if the joined text is one of the
    // listed constants.
    const QString value = prefix + name;
    return !name.isEmpty() && choices.contains(value) ? value : QString();
}

// Unlike `integerAt`, a missing key stays unset, so the feature can be reported as unknown rather
// than as 0.
std::optional<std::int64_t> optionalIntegerAt(const tz::Dictionary& dict, const QString& key)
{
    const tz::Id value = dict.objectForKey(key);
    return value ? value->longLongValue() : std::nullopt;
}

std::optional<bool> optionalFlagAt(const tz::Dictionary& dict, const QString& key)
{
    const tz::Id value = dict.objectForKey(key);
    return value ? value->boolValue() : std::nullopt;
}

// The drive's MMC features, each as the file gives it.
DriveFeatures featuresOf(const tz::Dictionary& drive)
{
    // Each field stays unset when its key is absent. WriteModes is set only when it is an array,
    // and its elements are taken as text.
    DriveFeatures features;
    features.maxReadSpeed = optionalIntegerAt(drive, QStringLiteral("MaximumReadSpeed"));
    features.maxWriteSpeed = optionalIntegerAt(drive, QStringLiteral("MaximumWriteSpeed"));
    features.bufferSize = optionalIntegerAt(drive, QStringLiteral("BufferSize"));
    if (const auto* modes = tz::as<tz::Array>(drive.objectForKey(QStringLiteral("WriteModes")))) {
        QStringList list;
        for (const tz::Id& mode : modes->objects())
            list.append(tz::textOf(mode));
        features.writeModes = list;
    }
    features.bufferUnderrunProtection = optionalFlagAt(drive, QStringLiteral("BufferUnderrunProtection"));
    features.loadingMechanism = oneOf(
        QStringLiteral("DRDeviceLoadingMechanism"), textAt(drive, QStringLiteral("LoadingMechanism")),
        {DRDeviceLoadingMechanismCaddy, DRDeviceLoadingMechanismTray, DRDeviceLoadingMechanismPopUp,
         DRDeviceLoadingMechanismChanger, DRDeviceLoadingMechanismMagazine});
    return features;
}

// The medium's details beyond type, state and counts.
MediaDetails detailsOf(const tz::Dictionary& media)
{
    MediaDetails details;
    details.label = textAt(media, QStringLiteral("Label"));
    details.erasable = optionalFlagAt(media, QStringLiteral("Erasable"));
    details.capacity = optionalIntegerAt(media, QStringLiteral("Capacity"));
    details.freeSpace = optionalIntegerAt(media, QStringLiteral("FreeSpace"));
    details.usedSpace = optionalIntegerAt(media, QStringLiteral("UsedSpace"));
    // Elements without an integer reading are skipped, so the list may be shorter than the array.
    if (const auto* speeds = tz::as<tz::Array>(media.objectForKey(QStringLiteral("WriteSpeeds")))) {
        QList<std::int64_t> list;
        for (const tz::Id& speed : speeds->objects()) {
            if (const std::optional<std::int64_t> value = speed ? speed->longLongValue() : std::nullopt)
                list.append(*value);
        }
        details.writeSpeeds = list;
    }
    // The track list is set only when TrackList is an array. A track counts as audio only when its
    // Type is exactly "Audio".
    if (tz::as<tz::Array>(media.objectForKey(QStringLiteral("TrackList")))) {
        QList<MediaTrack> tracks;
        for (const tz::Dictionary* track : dictionariesAt(media, QStringLiteral("TrackList"))) {
            tracks.append({integerAt(*track, QStringLiteral("Number")),
                           textAt(*track, QStringLiteral("Type")) == u"Audio",
                           integerAt(*track, QStringLiteral("Start")), integerAt(*track, QStringLiteral("Length"))});
        }
        details.tracks = tracks;
    }
    return details;
}

// Keeps the key of each known write capability whose short name appears in the drive's list.
// Unknown names are ignored, and repeats collapse in the set.
QSet<QString> writtenKinds(const tz::Dictionary& drive)
{
    QSet<QString> writes;
    const auto* names = tz::as<tz::Array>(drive.objectForKey(QStringLiteral("WriteCapabilities")));
    if (!names)
        return writes;
    for (const WriteCapability& capability : writeCapabilities()) {
        for (const tz::Id& name : names->objects()) {
            if (tz::textOf(name) == capability.shortName)
                writes.insert(capability.key);
        }
    }
    return writes;
}

} // namespace

// An empty path gives a null root, which `load` rejects, so the backend serves no drives and plays
// no events.
SimulatedDriveBackend::SimulatedDriveBackend(const QString& path, QObject* parent)
    : SimulatedDriveBackend(path.isEmpty() ? tz::Id() : readSimulation(path).root, parent)
{}

SimulatedDriveBackend::SimulatedDriveBackend(const tz::Id& root, QObject* parent) : DriveBackend(parent)
{
    _timer.setSingleShot(true);
    // Each event's delay counts from the moment the previous one was played, because the timer is
    // started again only after `play`. After values of 1 and 2 seconds fire at 1 s and 3 s.
    connect(&_timer, &QTimer::timeout, this, [this] {
        const Event event = _events.at(_nextEvent++);
        play(event);
        scheduleNext();
    });
    // The events must be loaded before `scheduleNext`, or the first timer would never start.
    load(root);
    scheduleNext();
}

// A file that reads but fails the simulation check is still returned, with its root and the
// problem text; the problem is logged here.
SimulatedDriveBackend::File SimulatedDriveBackend::readSimulation(const QString& path)
{
    tz::propertyList::ReadProblem problem = tz::propertyList::ReadProblem::None;
    File file{tz::propertyList::readFile(path, &problem), dataFileProblemText(problem)};
    if (file.root && file.problem.isEmpty())
        file.problem = simulationProblem(file.root);
    if (!file.problem.isEmpty())
        qCWarning(lcDrives).noquote() << "the drive simulation" << path << file.problem;
    return file;
}

void SimulatedDriveBackend::load(const tz::Id& root)
{
    // The check is repeated here because the root-taking constructor is reached without
    // `readSimulation`.
    const auto* dict = tz::as<tz::Dictionary>(root);
    // Whole or not at all: a file with a fault serves no drives.
    if (!dict || !simulationProblem(root).isEmpty())
        return;
    // A missing Media dictionary means no medium. A state that is not one of the four constants
    // becomes a null QString, while counts and flags default to 0 and false.
    const auto mediaOf = [](const tz::Dictionary* media) -> std::optional<Media> {
        if (!media)
            return std::nullopt;
        const QString type = mediaTypeNamed(textAt(*media, QStringLiteral("Type")));
        const QString state = oneOf(QStringLiteral("DRDeviceMediaState"), textAt(*media, QStringLiteral("State")),
                                    {DRDeviceMediaStateBlank, DRDeviceMediaStateAppendable, DRDeviceMediaStateComplete,
                                     DRDeviceMediaStateOther});
        return Media{type,
                     state,
                     integerAt(*media, QStringLiteral("Sessions")),
                     integerAt(*media, QStringLiteral("Tracks")),
                     flagAt(*media, QStringLiteral("Mounted"), false),
                     textAt(*media, QStringLiteral("MountPoint")),
                     detailsOf(*media)};
    };

    for (const tz::Dictionary* drive : dictionariesAt(*dict, QStringLiteral("Drives"))) {
        const QString identifier = textAt(*drive, QStringLiteral("Identifier"));
        const QSet<QString> writes = writtenKinds(*drive);
        // A drive without an identifier, or without any recognised write capability, is left out,
        // and events naming it are later reported as unknown.
        if (identifier.isEmpty() || writes.isEmpty())
            continue;
        const DriveInfo info{
            textAt(*drive, QStringLiteral("VendorName")),
            textAt(*drive, QStringLiteral("ProductName")),
            textAt(*drive, QStringLiteral("FirmwareRevision")),
            textAt(*drive, QStringLiteral("SerialNumber")),
            identifier,
            oneOf(QStringLiteral("DRDevicePhysicalInterconnect"), textAt(*drive, QStringLiteral("Interconnect")),
                  {DRDevicePhysicalInterconnectATAPI, DRDevicePhysicalInterconnectSATA,
                   DRDevicePhysicalInterconnectSCSI, DRDevicePhysicalInterconnectUSB,
                   DRDevicePhysicalInterconnectFireWire}),
            oneOf(QStringLiteral("DRDevicePhysicalInterconnectLocation"), textAt(*drive, QStringLiteral("Location")),
                  {DRDevicePhysicalInterconnectLocationInternal, DRDevicePhysicalInterconnectLocationExternal,
                   DRDevicePhysicalInterconnectLocationUnknown}),
            writes,
            featuresOf(*drive),
        };
        // Drives default to attached with the tray closed, so a drive is reported from the start
        // unless the file says otherwise.
        _drives.append({identifier, infoDictionary(info), flagAt(*drive, QStringLiteral("Attached"), true),
                        flagAt(*drive, QStringLiteral("TrayOpen"), false),
                        mediaOf(tz::as<tz::Dictionary>(drive->objectForKey(QStringLiteral("Media"))))});
    }

    for (const tz::Dictionary* event : dictionariesAt(*dict, QStringLiteral("Events"))) {
        const tz::Id after = event->objectForKey(QStringLiteral("After"));
        const double seconds = after && after->doubleValue() ? *after->doubleValue() : 0.0;
        // Delays are clamped to 0 through 86400 seconds, and a non-finite or missing value counts
        // as 0. For example, 2.5 gives 2500 ms and -1 gives 0.
        const int ms = std::isfinite(seconds) ? int(std::clamp(seconds, 0.0, 86400.0) * 1000.0) : 0;
        _events.append({ms, textAt(*event, QStringLiteral("Drive")), textAt(*event, QStringLiteral("Event")),
                        mediaOf(tz::as<tz::Dictionary>(event->objectForKey(QStringLiteral("Media"))))});
    }
}

// Once the last event has played the timer is not restarted, so playback ends.
void SimulatedDriveBackend::scheduleNext()
{
    if (_nextEvent < _events.size())
        _timer.start(_events.at(_nextEvent).afterMs);
}

// Events for a detached drive still change its tray and medium; only the status signal is held
// back.
void SimulatedDriveBackend::play(const Event& event)
{
    const auto it =
        std::find_if(_drives.begin(), _drives.end(), [&](const Drive& d) { return d.identifier == event.drive; });
    if (it == _drives.end()) {
        qCWarning(lcDrives) << "simulated event for an unknown drive" << event.drive;
        return;
    }
    Drive& drive = *it;
    // Appear and Disappear emit only on a real change, and they never emit a status change.
    if (event.kind == u"Appear") {
        if (!drive.attached) {
            drive.attached = true;
            Q_EMIT driveAppeared(drive.identifier);
        }
        return;
    }
    if (event.kind == u"Disappear") {
        if (drive.attached) {
            drive.attached = false;
            Q_EMIT driveDisappeared(drive.identifier);
        }
        return;
    }
    // Without Media in the event, the inserted medium is a blank CD-R with no sessions, tracks or
    // details. Inserting always closes the tray.
    if (event.kind == u"InsertMedia") {
        drive.media =
            event.media ? event.media : Media{DRDeviceMediaTypeCDR, DRDeviceMediaStateBlank, 0, 0, false, QString(), {}};
        drive.trayOpen = false;
    } else if (event.kind == u"RemoveMedia") {
        drive.media.reset();
    } else if (event.kind == u"OpenTray") {
        drive.trayOpen = true;
    } else if (event.kind == u"CloseTray") {
        drive.trayOpen = false;
    } else {
        qCWarning(lcDrives) << "unknown simulated event" << event.kind;
        return;
    }
    if (drive.attached)
        Q_EMIT driveStatusChanged(drive.identifier);
}

// Detached drives are invisible to every query and request below.
SimulatedDriveBackend::Drive* SimulatedDriveBackend::attachedDrive(const QString& identifier)
{
    for (Drive& drive : _drives) {
        if (drive.attached && drive.identifier == identifier)
            return &drive;
    }
    return nullptr;
}

QStringList SimulatedDriveBackend::drives()
{
    QStringList list;
    for (const Drive& drive : std::as_const(_drives)) {
        if (drive.attached)
            list.append(drive.identifier);
    }
    return list;
}

tz::DictionaryPtr SimulatedDriveBackend::info(const QString& drive)
{
    const Drive* d = attachedDrive(drive);
    return d ? d->info : nullptr;
}

tz::DictionaryPtr SimulatedDriveBackend::status(const QString& drive)
{
    const Drive* d = attachedDrive(drive);
    if (!d)
        return nullptr;
    DriveState state;
    state.trayOpen = d->trayOpen;
    // An open tray hides the medium without removing it, so closing the tray shows the same medium
    // again.
    state.mediaPresent = !d->trayOpen && d->media.has_value();
    if (state.mediaPresent) {
        state.mediaType = d->media->type;
        state.mediaState = d->media->state;
        state.sessions = d->media->sessions;
        state.tracks = d->media->tracks;
        state.mounted = d->media->mounted;
        state.mountPoint = d->media->mountPoint;
        state.details = d->media->details;
    }
    return statusDictionary(state);
}

bool SimulatedDriveBackend::trayIsOpen(const QString& drive)
{
    const Drive* d = attachedDrive(drive);
    return d && d->trayOpen;
}

// Only a drive that is not attached gives false. Closing a tray that is already closed succeeds
// without a signal.
bool SimulatedDriveBackend::closeTray(const QString& drive)
{
    Drive* d = attachedDrive(drive);
    if (!d)
        return false;
    if (d->trayOpen) {
        d->trayOpen = false;
        postStatusChange(drive);
    }
    return true;
}

bool SimulatedDriveBackend::ejectMedia(const QString& drive)
{
    Drive* d = attachedDrive(drive);
    // A tray that is closed over a mounted medium is refused. Opening the tray keeps the medium in
    // the record, and `status` then reports no medium present.
    if (!d || (!d->trayOpen && d->media && d->media->mounted))
        return false;
    if (!d->trayOpen) {
        d->trayOpen = true;
        postStatusChange(drive);
    }
    return true;
}

void SimulatedDriveBackend::postStatusChange(const QString& drive)
{
    // On the next turn, as a real drive would report it: never inside the caller's request.
    QMetaObject::invokeMethod(
        this, [this, drive] { Q_EMIT driveStatusChanged(drive); }, Qt::QueuedConnection);
}
