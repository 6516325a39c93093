// Drives described in a property-list file, for demos and tests. The root is a dictionary:
//
//   Drives   array of drive dictionaries, in display order:
//     Identifier         string, unique (required; also the drive's DRDevicePathKey)
//     VendorName, ProductName, FirmwareRevision, SerialNumber      strings
//     Interconnect       "ATAPI", "SATA", "SCSI", "USB" or "FireWire"
//     Location           "Internal", "External" or "Unknown"
//     WriteCapabilities  array of media names, at least one: CDR CDRW DVDR DVDRW DVDRAM
//                        DVDPlusR DVDPlusRW DVDPlusRDoubleLayer DVDPlusRWDoubleLayer BDR BDRE
//     MaximumReadSpeed, MaximumWriteSpeed   integers, kB/s (1000 bytes a second)
//     BufferSize         integer, bytes
//     WriteModes         array of strings ("TAO", "SAO", "DAO", "RAW", "Layer Jump",
//                        "Restricted Overwrite")
//     BufferUnderrunProtection  boolean
//     LoadingMechanism   "Caddy", "Tray", "PopUp", "Changer" or "Magazine"
//                        (each of these six is left out of the information when absent)
//     Attached           boolean, default true (false: waits for an Appear event)
//     TrayOpen           boolean, default false
//     Media              dictionary, absent for an empty drive:
//       Type      a media type tail: CDROM AudioCD CDR CDRW DVDROM DVDR DVDRW DVDRAM DVDPlusR ... BDRE
//       State     "Blank", "Appendable", "Complete" or "Other"
//       Sessions, Tracks   integers, default 0
//       Mounted   boolean, default false (ejecting a mounted medium fails, as a busy drive does)
//       MountPoint  where a mounted medium is mounted, a string, optional
//       Label     the file system's label, a string
//       Erasable  boolean
//       Capacity, FreeSpace, UsedSpace   integers, bytes
//       WriteSpeeds  array of integers, kB/s, fastest first
//       TrackList array of dictionaries: Number, Start and Length (blocks) integers,
//                 Type "Audio" or "Data"
//                 (each of these seven is left out of the status when absent)
//   Events   optional array, played in order once the backend starts:
//     After    seconds after the previous event (the first: after the start), a number
//     Drive    the identifier it happens to
//     Event    "Appear", "Disappear", "InsertMedia" (with a Media dictionary; closes the
//              tray), "RemoveMedia", "OpenTray" or "CloseTray"
//
// A file that cannot be read, an empty path, or a file with any fault (SimulationCheck.h: a
// missing key, a value of the wrong kind, an unknown media name) serves no drives. The file is
// read once (readSimulation) and its root handed to the backend, so whoever reports on the file
// and the drive thread see the same contents. Eject and close act on the tray in memory; every
// change of a drive's status is posted as a status change.
#pragma once

#include "app/DiscRecording/DriveBackend.h"
#include "app/DiscRecording/DriveDictionaries.h"

#include <QTimer>

#include <optional>

class SimulatedDriveBackend final : public DriveBackend
{
    Q_OBJECT
public:
    // A simulation file read once: its root, nil when it cannot be read, and what keeps it from
    // describing drives, in a few words for a message after its name ("cannot be read", "is not
    // a regular file", "is not a property list", or simulationProblem's words, SimulationCheck.h);
    // problem is empty when it can be loaded.
    struct File
    {
        tz::Id root;
        QString problem;
    };
    [[nodiscard]] static File readSimulation(const QString& path);

    // The drives of a root readSimulation gave; none for a root that is not a dictionary.
    explicit SimulatedDriveBackend(const tz::Id& root, QObject* parent = nullptr);
    // Reads the file at path (readSimulation); an empty path serves no drives.
    explicit SimulatedDriveBackend(const QString& path, QObject* parent = nullptr);

    [[nodiscard]] QStringList drives() override;
    [[nodiscard]] tz::DictionaryPtr info(const QString& drive) override;
    [[nodiscard]] tz::DictionaryPtr status(const QString& drive) override;
    [[nodiscard]] bool trayIsOpen(const QString& drive) override;
    bool closeTray(const QString& drive) override;
    bool ejectMedia(const QString& drive) override;

private:
    struct Media
    {
        QString type;
        QString state;
        std::int64_t sessions = 0;
        std::int64_t tracks = 0;
        bool mounted = false;
        QString mountPoint;
        DiscRecording::MediaDetails details;
    };
    struct Drive
    {
        QString identifier;
        tz::DictionaryPtr info;
        bool attached = true;
        bool trayOpen = false;
        std::optional<Media> media;
    };
    struct Event
    {
        int afterMs = 0;
        QString drive;
        QString kind;
        std::optional<Media> media;
    };

    void load(const tz::Id& root);
    [[nodiscard]] Drive* attachedDrive(const QString& identifier);
    void scheduleNext();
    void play(const Event& event);
    void postStatusChange(const QString& drive);

    QList<Drive> _drives;
    QList<Event> _events;
    qsizetype _nextEvent = 0;
    QTimer _timer;
};
