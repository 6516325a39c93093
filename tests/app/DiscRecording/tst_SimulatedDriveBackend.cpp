/*
 * Exercises DriveService with simulated drives read from property-list files. Each test points the
 * service at a file, either the shipped SIMULATED_DRIVES_FILE or one written to a temporary
 * directory, and waits for the drive thread to list the drives. It then inspects the DRDevice
 * objects' info and status dictionaries, their tray and eject requests, and the notifications
 * DriveEventLog records. The single _service member is installed once in initTestCase, and init
 * clears its support profile and returns it to the shipped drives before each test. Other tests
 * cover simulationProblem messages, files refused before reading, a support profile that arrives
 * late, and a drive thread that never returns.
 */
#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DRDevice.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DiscRecording/SimulationCheck.h"
#include "DriveEventLog.h"
#include "support/PostedEvents.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyListLimits.h>
#include <tzkit/Foundation/String.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <sys/stat.h>

namespace {

DRDevicePtr device(qsizetype index)
{
    // The index is not checked here; the tests use 0 and 1, which the current file must fill.
    return tz::cast<DRDevice>(DRDevice::devices()->objectAtIndex(index));
}

QString text(const tz::DictionaryPtr& dict, const QString& key)
{
    return tz::textOf(dict->objectForKey(key));
}

bool flag(const tz::DictionaryPtr& dict, const QString& key)
{
    // A missing key and a value with no boolean reading both count as false, so this cannot tell
    // absent from false.
    const tz::Id value = dict->objectForKey(key);
    return value && value->boolValue().value_or(false);
}

QStringList keysOf(const tz::DictionaryPtr& dict)
{
    // Keys come in allKeys() order, and QStringList comparison is ordered, so tests built on this
    // also check key order.
    QStringList keys;
    for (const tz::Id& key : dict->allKeys())
        keys.append(tz::textOf(key));
    return keys;
}

// Script of two drives. sim0 is attached from the start; sim1 starts detached with Attached false
// and comes only with its Appear event. After is a delay in seconds. The events, in order: sim1
// appears, a CD-R with 2 sessions and 5 tracks goes into sim1, sim0's tray opens and closes,
// sim1's medium is removed, and sim0 disappears.
const char* const scriptedDrives = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Drives</key><array>
    <dict><key>Identifier</key><string>sim0</string>
          <key>VendorName</key><string>PIONEER</string><key>ProductName</key><string>BDR-XD08</string>
          <key>Interconnect</key><string>USB</string><key>Location</key><string>External</string>
          <key>WriteCapabilities</key><array><string>BDR</string><string>BDRE</string></array></dict>
    <dict><key>Identifier</key><string>sim1</string><key>Attached</key><false/>
          <key>VendorName</key><string>TSSTcorp</string><key>ProductName</key><string>SH-224DB</string>
          <key>WriteCapabilities</key><array><string>CDR</string></array></dict>
  </array>
  <key>Events</key><array>
    <dict><key>After</key><real>0.05</real><key>Drive</key><string>sim1</string><key>Event</key><string>Appear</string></dict>
    <dict><key>After</key><real>0.02</real><key>Drive</key><string>sim1</string><key>Event</key><string>InsertMedia</string>
          <key>Media</key><dict><key>Type</key><string>CDR</string><key>State</key><string>Appendable</string>
          <key>Sessions</key><integer>2</integer><key>Tracks</key><integer>5</integer></dict></dict>
    <dict><key>After</key><real>0.02</real><key>Drive</key><string>sim0</string><key>Event</key><string>OpenTray</string></dict>
    <dict><key>After</key><real>0.02</real><key>Drive</key><string>sim0</string><key>Event</key><string>CloseTray</string></dict>
    <dict><key>After</key><real>0.02</real><key>Drive</key><string>sim1</string><key>Event</key><string>RemoveMedia</string></dict>
    <dict><key>After</key><real>0.02</real><key>Drive</key><string>sim0</string><key>Event</key><string>Disappear</string></dict>
  </array>
</dict></plist>
)";

} // namespace

class TestSimulatedDriveBackend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole test case, and every test then uses this same service.
    void initTestCase() { _service.install(); }

    // Before each test the profile is cleared and the shipped file is listed and waited for, so
    // every test starts from the same two drives whatever the last one switched to.
    void init()
    {
        _service.setSupportProfile(nullptr);
        use(QStringLiteral(SIMULATED_DRIVES_FILE));
    }

    // Expects the shipped file to hold an internal SATA drive at /dev/sr0 with a blank DVD-R in a
    // closed tray, and an external USB drive with an open tray and no medium.
    void shippedFileDescribesTwoDrives()
    {
        const auto devices = DRDevice::devices();
        QCOMPARE(devices->count(), 2);
        const DRDevicePtr sata = device(0);
        const DRDevicePtr usb = device(1);
        QCOMPARE(sata->displayName(), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1"));
        QCOMPARE(sata->description(), QStringLiteral("<DRDevice: HL-DT-ST DVDRAM GH24NSD1 (/dev/sr0)>"));

        const tz::DictionaryPtr info = sata->info();
        // An ordered comparison: the info dictionary must hold exactly these fifteen keys in this
        // order.
        QCOMPARE(keysOf(info),
                 (QStringList{DRDeviceVendorNameKey, DRDeviceProductNameKey, DRDeviceFirmwareRevisionKey,
                              DRDeviceSerialNumberKey, DRDevicePathKey, DRDevicePhysicalInterconnectKey,
                              DRDevicePhysicalInterconnectLocationKey, DRDeviceSupportLevelKey,
                              DRDeviceWriteCapabilitiesKey, DRDeviceMaximumReadSpeedKey, DRDeviceMaximumWriteSpeedKey,
                              DRDeviceBufferSizeKey, DRDeviceWriteModesKey, DRDeviceBufferUnderrunProtectionKey,
                              DRDeviceLoadingMechanismKey}));
        QCOMPARE(text(info, DRDevicePhysicalInterconnectKey), DRDevicePhysicalInterconnectSATA);
        QCOMPARE(text(info, DRDevicePhysicalInterconnectLocationKey), DRDevicePhysicalInterconnectLocationInternal);
        // Unsupported because init left the service without a support profile.
        QCOMPARE(text(info, DRDeviceSupportLevelKey), DRDeviceSupportLevelUnsupported);
        const auto writes = tz::cast<tz::Dictionary>(info->objectForKey(DRDeviceWriteCapabilitiesKey));
        QVERIFY(flag(writes, DRDeviceCanWriteDVDRAMKey));
        QVERIFY(!flag(writes, DRDeviceCanWriteBDRKey));
        QCOMPARE(writes->count(), 11);

        const tz::DictionaryPtr status = sata->status();
        QVERIFY(!flag(status, DRDeviceIsTrayOpenKey));
        QVERIFY(flag(status, DRDeviceMediaPresentKey));
        QCOMPARE(text(status, DRDeviceMediaTypeKey), DRDeviceMediaTypeDVDR);
        QCOMPARE(text(status, DRDeviceMediaStateKey), DRDeviceMediaStateBlank);

        QCOMPARE(text(usb->info(), DRDevicePhysicalInterconnectKey), DRDevicePhysicalInterconnectUSB);
        QCOMPARE(text(usb->info(), DRDevicePhysicalInterconnectLocationKey),
                 DRDevicePhysicalInterconnectLocationExternal);
        QVERIFY(usb->trayIsOpen());
        // With no medium the status holds only the tray, presence and state keys; media type and
        // the other details are left out.
        QCOMPARE(keysOf(usb->status()),
                 (QStringList{DRDeviceIsTrayOpenKey, DRDeviceMediaPresentKey, DRDeviceMediaStateKey}));
        QCOMPARE(text(usb->status(), DRDeviceMediaStateKey), DRDeviceMediaStateNone);
    }

    // Drive "bd" gives every optional detail and drive "plain" gives none, so each value must come
    // through unchanged and each absent one must leave its key out.
    void simulationGivesEveryDetail()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("details.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Drives</key><array>
  <dict><key>Identifier</key><string>bd</string>
    <key>WriteCapabilities</key><array><string>BDR</string></array>
    <key>MaximumReadSpeed</key><integer>35960</integer><key>MaximumWriteSpeed</key><integer>71920</integer>
    <key>BufferSize</key><integer>4194304</integer>
    <key>WriteModes</key><array><string>SAO</string><string>Restricted Overwrite</string></array>
    <key>BufferUnderrunProtection</key><false/><key>LoadingMechanism</key><string>PopUp</string>
    <key>Media</key><dict><key>Type</key><string>AudioCD</string><key>State</key><string>Complete</string>
      <key>Label</key><string>Live</string><key>Erasable</key><true/>
      <key>Capacity</key><integer>108595200</integer><key>FreeSpace</key><integer>0</integer>
      <key>UsedSpace</key><integer>108595200</integer>
      <key>WriteSpeeds</key><array><integer>7056</integer></array>
      <key>Tracks</key><integer>1</integer>
      <key>TrackList</key><array><dict><key>Number</key><integer>1</integer><key>Type</key><string>Audio</string>
        <key>Start</key><integer>0</integer><key>Length</key><integer>18900</integer></dict></array></dict></dict>
  <dict><key>Identifier</key><string>plain</string>
    <key>WriteCapabilities</key><array><string>CDR</string></array>
    <key>LoadingMechanism</key><string>Drawer</string>
    <key>Media</key><dict><key>Type</key><string>CDR</string></dict></dict>
</array></dict></plist>
)");
        file.close();
        use(path);
        const tz::DictionaryPtr info = device(0)->info();
        // Integers from the file come back as the same integer values.
        QCOMPARE(info->objectForKey(DRDeviceMaximumReadSpeedKey)->longLongValue(), 35960);
        QCOMPARE(info->objectForKey(DRDeviceMaximumWriteSpeedKey)->longLongValue(), 71920);
        QCOMPARE(info->objectForKey(DRDeviceBufferSizeKey)->longLongValue(), 4194304);
        const auto modes = tz::cast<tz::Array>(info->objectForKey(DRDeviceWriteModesKey));
        QVERIFY(modes);
        QCOMPARE(modes->count(), 2);
        // The second write mode keeps its inner blank.
        QCOMPARE(tz::textOf(modes->objectAtIndex(1)), QStringLiteral("Restricted Overwrite"));
        QVERIFY(!flag(info, DRDeviceBufferUnderrunProtectionKey));
        // flag() also reads a missing key as false, so the presence of the false value is checked
        // separately.
        QVERIFY(info->objectForKey(DRDeviceBufferUnderrunProtectionKey));
        QCOMPARE(text(info, DRDeviceLoadingMechanismKey), DRDeviceLoadingMechanismPopUp);
        const tz::DictionaryPtr status = device(0)->status();
        QCOMPARE(text(status, DRDeviceMediaTypeKey), DRDeviceMediaTypeAudioCD);
        QCOMPARE(text(status, DRDeviceMediaLabelKey), QStringLiteral("Live"));
        QVERIFY(flag(status, DRDeviceMediaIsErasableKey));
        QCOMPARE(status->objectForKey(DRDeviceMediaCapacityKey)->longLongValue(), 108595200);
        // A free space of zero is still reported, not dropped.
        QCOMPARE(status->objectForKey(DRDeviceMediaFreeSpaceKey)->longLongValue(), 0);
        QCOMPARE(status->objectForKey(DRDeviceMediaUsedSpaceKey)->longLongValue(), 108595200);
        const auto speeds = tz::cast<tz::Array>(status->objectForKey(DRDeviceWriteSpeedsKey));
        QVERIFY(speeds);
        QCOMPARE(speeds->count(), 1);
        QCOMPARE(speeds->objectAtIndex(0)->longLongValue(), 7056);
        const auto tracks = tz::cast<tz::Array>(status->objectForKey(DRDeviceMediaTracksKey));
        QVERIFY(tracks);
        QCOMPARE(tracks->count(), 1);
        const auto track = tz::cast<tz::Dictionary>(tracks->objectAtIndex(0));
        QCOMPARE(text(track, DRDeviceTrackTypeKey), DRDeviceTrackTypeAudio);
        QCOMPARE(track->objectForKey(DRDeviceTrackLengthKey)->longLongValue(), 18900);
        // The track count comes from the Tracks value, which here agrees with the single TrackList
        // entry.
        QCOMPARE(status->objectForKey(DRDeviceMediaTrackCountKey)->longLongValue(), 1);

        // Absent keys stay out, and so does a loading mechanism that is none of the five.
        const QStringList plainInfo = keysOf(device(1)->info());
        const QStringList plainStatus = keysOf(device(1)->status());
        // Loops over the key constants; QVERIFY2 prints the key that wrongly appeared.
        for (const QString key : {DRDeviceMaximumReadSpeedKey, DRDeviceWriteModesKey, DRDeviceLoadingMechanismKey,
                                   DRDeviceBufferUnderrunProtectionKey})
            QVERIFY2(!plainInfo.contains(key), qPrintable(key));
        for (const QString key : {DRDeviceMediaLabelKey, DRDeviceMediaCapacityKey, DRDeviceMediaTracksKey,
                                   DRDeviceWriteSpeedsKey, DRDeviceMediaIsErasableKey})
            QVERIFY2(!plainStatus.contains(key), qPrintable(key));
    }

    // Each row puts one value of the wrong kind on the drive or in its Media dictionary. It also
    // gives the tail of the message simulationProblem must end with; an empty problem means the
    // tree must be accepted.
    void detailsOfTheWrongKindAreNamed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<tz::Id>("value");
        QTest::addColumn<bool>("inMedia");
        QTest::addColumn<QString>("problem");

        const auto strings = [](const QString& text) { return tz::Array::make({tz::str(text)}); };
        QTest::newRow("speed as text") << QStringLiteral("MaximumReadSpeed") << tz::str(QStringLiteral("fast"))
                                       << false << QStringLiteral("with \"MaximumReadSpeed\" that is not an integer");
        QTest::newRow("buffer as a real") << QStringLiteral("BufferSize") << tz::num(1.5) << false
                                          << QStringLiteral("with \"BufferSize\" that is not an integer");
        QTest::newRow("modes not all strings") << QStringLiteral("WriteModes")
                                               << tz::Id(tz::Array::make({tz::str(QStringLiteral("TAO")), tz::num(1)}))
                                               << false
                                               << QStringLiteral("with \"WriteModes\" that is not an array of strings");
        QTest::newRow("protection as a number") << QStringLiteral("BufferUnderrunProtection") << tz::num(1) << false
                                                << QStringLiteral("that is not a boolean");
        QTest::newRow("capacity as text") << QStringLiteral("Capacity") << tz::str(QStringLiteral("4.7 GB")) << true
                                          << QStringLiteral("with a \"Media\" with \"Capacity\" that is not an integer");
        QTest::newRow("speeds of text") << QStringLiteral("WriteSpeeds") << tz::Id(strings(QStringLiteral("24x")))
                                        << true << QStringLiteral("\"WriteSpeeds\" that is not an array of integers");
        QTest::newRow("track list of text") << QStringLiteral("TrackList") << tz::Id(strings(QStringLiteral("1")))
                                        << true << QStringLiteral("\"TrackList\" that is not an array of dictionaries");
        // An empty WriteSpeeds array still counts as an array of integers, so nothing is reported.
        QTest::newRow("sound: empty speeds") << QStringLiteral("WriteSpeeds") << tz::Id(tz::Array::make()) << true
                                             << QString();
    }
    void detailsOfTheWrongKindAreNamed()
    {
        QFETCH(QString, key);
        QFETCH(tz::Id, value);
        QFETCH(bool, inMedia);
        QFETCH(QString, problem);
        // A minimal drive: identifier sim0, one write capability and a DVDR medium. The row's key
        // is appended to whichever dictionary the row names.
        QList<tz::Dictionary::Entry> media{{tz::str(QStringLiteral("Type")), tz::str(QStringLiteral("DVDR"))}};
        QList<tz::Dictionary::Entry> drive{
            {tz::str(QStringLiteral("Identifier")), tz::str(QStringLiteral("sim0"))},
            {tz::str(QStringLiteral("WriteCapabilities")), tz::Array::make({tz::str(QStringLiteral("DVDR"))})},
        };
        (inMedia ? media : drive).append({tz::str(key), value});
        // Media is built after the append, so a media-side key ends up inside it.
        drive.append({tz::str(QStringLiteral("Media")), tz::Dictionary::make(media)});
        const tz::Id root = tz::Dictionary::make(
            {{tz::str(QStringLiteral("Drives")), tz::Array::make({tz::Dictionary::make(drive)})}});
        // The tree is checked directly, with no file read and no drive thread involved.
        const QString found = DiscRecording::simulationProblem(root);
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.startsWith(QStringLiteral("has drive \"sim0\" ")) && found.endsWith(problem), qPrintable(found));
    }

    void devicesKeepTheirIdentity()
    {
        const auto first = DRDevice::devices();
        const auto second = DRDevice::devices();
        // Raw pointers are compared, so two listings must hand back the very same DRDevice
        // objects, not equal copies.
        QCOMPARE(first->objectAtIndex(0).get(), second->objectAtIndex(0).get());
        QCOMPARE(first->objectAtIndex(1).get(), second->objectAtIndex(1).get());
    }

    void supportLevelFollowsTheProfile()
    {
        // The vendor name is written in lower case and still matches the SATA drive, so vendor
        // matching ignores case.
        const tz::Id personality = tz::Dictionary::make({
            {QStringLiteral("DRDeviceVendorName"), tz::str(QStringLiteral("hl-dt-st"))},
            {QStringLiteral("DRDeviceProductName"), tz::str(QStringLiteral("DVDRAM GH24NSD1"))},
        });
        // The profile is an array of entries, each with a DRDevicePersonalities dictionary of
        // vendor and product name.
        _service.setSupportProfile(
            tz::Array::make({tz::Dictionary::make({{QStringLiteral("DRDevicePersonalities"), personality}})}));
        QCOMPARE(text(device(0)->info(), DRDeviceSupportLevelKey), DRDeviceSupportLevelSupported);
        // The USB drive is not in the profile, so it stays unsupported.
        QCOMPARE(text(device(1)->info(), DRDeviceSupportLevelKey), DRDeviceSupportLevelUnsupported);
    }

    // The profile may still be on its way from a worker: whatever needs it waits for it, whether
    // the drives were listed before it was set or are listed after.
    void aProfileStillBeingReadIsWaitedFor()
    {
        const auto listingTheSataDrive = [] {
            const tz::Id personality = tz::Dictionary::make({
                {QStringLiteral("DRDeviceVendorName"), tz::str(QStringLiteral("HL-DT-ST"))},
                {QStringLiteral("DRDeviceProductName"), tz::str(QStringLiteral("DVDRAM GH24NSD1"))},
            });
            return tz::Array::make({tz::Dictionary::make({{QStringLiteral("DRDevicePersonalities"), personality}})});
        };
        // Runs two rounds. With drivesFirst, the drives from init are already listed when the late
        // profile is set. Otherwise the service is switched to the shipped file first, and its
        // drives are waited for only after the profile future is handed over.
        for (const bool drivesFirst : {true, false}) {
            if (!drivesFirst)
                _service.useSimulatedDrives(QStringLiteral(SIMULATED_DRIVES_FILE));
            std::promise<DiscRecording::ProfileRead> read;
            std::thread reader([&read, &listingTheSataDrive] {
                // The profile arrives 30 ms later, so when the drives are queried the service
                // holds only a future.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                read.set_value({listingTheSataDrive(), QStringLiteral("came late")});
            });
            // The service gets a future, not a value, so the support-level reads below must wait
            // on it.
            _service.setSupportProfile(read.get_future(), QStringLiteral("late.drprofile"));
            if (!drivesFirst)
                QVERIFY(_service.waitForDrives());
            QCOMPARE(text(device(0)->info(), DRDeviceSupportLevelKey), DRDeviceSupportLevelSupported);
            QCOMPARE(text(device(1)->info(), DRDeviceSupportLevelKey), DRDeviceSupportLevelUnsupported);
            // The problem text and path passed with the late profile are reported as given.
            QCOMPARE(_service.supportProfileProblem(), QStringLiteral("came late"));
            QCOMPARE(_service.supportProfilePath(), QStringLiteral("late.drprofile"));
            // Joined each round before the thread object leaves scope, since destroying a joinable
            // std::thread calls std::terminate.
            reader.join();
        }
    }

    // Ejecting opens the tray and clears media presence, and closing restores both. Each change
    // posts one StatusChanged notification for /dev/sr0.
    void ejectAndCloseToggleTheTray()
    {
        const DRDevicePtr sata = device(0);
        // Records only status-change notifications.
        DriveEventLog log(DRDeviceStatusChangedNotification);

        QVERIFY(sata->ejectMedia());
        QVERIFY(sata->trayIsOpen()); // the answer comes with the status read after it
        QVERIFY(!flag(sata->status(), DRDeviceMediaPresentKey));
        // QTRY_COMPARE runs the event loop until the notification arrives, so it may come after
        // ejectMedia has returned.
        QTRY_COMPARE(log.entries, QStringList{QStringLiteral("StatusChanged /dev/sr0")});

        QVERIFY(sata->closeTray());
        QVERIFY(!sata->trayIsOpen());
        QVERIFY(flag(sata->status(), DRDeviceMediaPresentKey)); // the disc was still in the tray
        QTRY_COMPARE(log.entries.size(), 2);
        QCOMPARE(log.entries.at(1), QStringLiteral("StatusChanged /dev/sr0"));
    }

    void answersComeLaterAndOnlyToLiveContexts()
    {
        const DRDevicePtr sata = device(0);
        bool answeredTheGone = false;
        {
            const QObject gone;
            // The context is destroyed before any answer is delivered, so this callback must be
            // dropped.
            sata->ejectMedia(&gone, [&](bool) { answeredTheGone = true; });
        }
        const QObject context;
        std::optional<bool> closed;
        sata->closeTray(&context, [&](bool ok) { closed = ok; });
        QVERIFY(!closed); // never inside the request
        QTRY_VERIFY(closed.has_value());
        QVERIFY(*closed);
        QVERIFY(!answeredTheGone); // answered before the second, to nobody

        // A drive the service does not know answers no, on a later turn too.
        const DRDevice stranger(&_service, QStringLiteral("nowhere"), QStringLiteral("Nowhere"));
        std::optional<bool> ejected;
        stranger.ejectMedia(&context, [&](bool ok) { ejected = ok; });
        // Even a refusal is not given inside the call; it waits for the event loop.
        QVERIFY(!ejected);
        QTRY_VERIFY(ejected.has_value());
        QVERIFY(!*ejected);
    }

    // Two switches in a row. The shipped drives leave, the first backend's drives never show up,
    // and only the second file's drive "only" arrives.
    void aBackendReplacedBeforeItListsIsNeverHeardOf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<plist version="1.0"><dict><key>Drives</key><array><dict>
            <key>Identifier</key><string>only</string>
            <key>WriteCapabilities</key><array><string>CDR</string></array></dict></array></dict></plist>)");
        file.close();
        // With no filter the log takes every notification. The drives init listed are announced on
        // a later turn, so their two entries are awaited and then cleared.
        DriveEventLog log;
        QTRY_COMPARE(log.entries.size(), 2);
        log.entries.clear();
        _service.useSimulatedDrives(QStringLiteral(SIMULATED_DRIVES_FILE));
        _service.useSimulatedDrives(path);
        // The drive thread answers in order, so whatever the first backend listed has arrived
        // before the second's list.
        QVERIFY(_service.waitForDrives());
        // Delivers the notifications still queued, so the log is complete before it is compared.
        QVERIFY(testsupport::handlePostedEvents());
        QCOMPARE(log.entries,
                 (QStringList{QStringLiteral("Disappeared /dev/sr0"), QStringLiteral("Disappeared /dev/sr1"),
                              QStringLiteral("Appeared only")}));
    }

    // A medium marked Mounted refuses to eject: the request fails, the tray stays shut, and the
    // status reports the mount.
    void mountedMediumDoesNotEject()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mounted.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<plist version="1.0"><dict><key>Drives</key><array><dict>
            <key>Identifier</key><string>busy</string>
            <key>WriteCapabilities</key><array><string>CDR</string></array>
            <key>Media</key><dict><key>Type</key><string>CDR</string><key>State</key><string>Complete</string>
            <key>Mounted</key><true/></dict></dict></array></dict></plist>)");
        file.close();
        use(path);
        QVERIFY(!device(0)->ejectMedia());
        QVERIFY(!device(0)->trayIsOpen());
        QVERIFY(flag(device(0)->status(), DRDeviceMediaIsMountedKey));
    }

    void unreadableFileServesNoDrives()
    {
        use(QStringLiteral("/nonexistent/drives.plist"));
        // A missing file leaves an empty drive list after the wait.
        QCOMPARE(DRDevice::devices()->count(), 0);
    }

    // The file is read once: what the service reports on it is what its drives come from,
    // whatever the file holds by the time the drive thread starts.
    void theFileIsReadOnceForBothThreads_data()
    {
        QTest::addColumn<bool>("soundFirst");
        QTest::newRow("sound, then garbage") << true;
        QTest::newRow("garbage, then sound") << false;
    }
    // One content is written, the service is switched to it, and the file is then overwritten with
    // the other. The problem report and the drive count must both follow the first content: none
    // and 2 drives, or "is not a property list" and 0.
    void theFileIsReadOnceForBothThreads()
    {
        QFETCH(bool, soundFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("changing.plist"));
        QFile shipped(QStringLiteral(SIMULATED_DRIVES_FILE));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray sound = shipped.readAll();
        const QByteArray garbage("this is not a property list");
        const auto write = [&path](const QByteArray& bytes) {
            QFile file(path);
            // Truncate keeps the short garbage from leaving the tail of the shipped file behind.
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(soundFirst ? sound : garbage));
        _service.useSimulatedDrives(path);
        QVERIFY(write(soundFirst ? garbage : sound));
        // The problem is known as soon as useSimulatedDrives returns, before the drive thread has
        // listed anything.
        QCOMPARE(_service.simulationProblem(), soundFirst ? QString() : QStringLiteral("is not a property list"));
        QVERIFY(_service.waitForDrives());
        QCOMPARE(DRDevice::devices()->count(), soundFirst ? 2 : 0);
    }

    // Named in BURNER_CATALOGUE_SIMULATE or not, a file that is not a small regular file is
    // refused before it is read: a FIFO without a writer, a device that never ends.
    void onlyASmallRegularFileIsRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("is not a regular file");
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << QStringLiteral("is not a regular file");
        QTest::newRow("folder") << QStringLiteral(".") << QStringLiteral("is not a regular file");
        QTest::newRow("sparse file past the limit") << QStringLiteral("huge")
                                                    << QStringLiteral("is too large (over 256 MB)");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("cannot be read");
    }
    // Each row makes the FIFO and the oversize file in a fresh directory, then names one path
    // through BURNER_CATALOGUE_SIMULATE around the call to useDefaultDrives.
    void onlyASmallRegularFileIsRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // No process writes to this FIFO, so opening it to read would block.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
        QFile huge(dir.filePath(QStringLiteral("huge")));
        // Resized to one byte past tz::propertyList::maxBytes, so the file is large in size but
        // holds no written data.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(tz::propertyList::maxBytes + 1));
        huge.close();
        // "." names the directory itself and "missing" a path that does not exist; the absolute
        // /dev/zero is kept as it is.
        const QString path = QDir(dir.path()).absoluteFilePath(name);
        qputenv("BURNER_CATALOGUE_SIMULATE", QFile::encodeName(path));
        _service.useDefaultDrives();
        // Unset right after the call so that no later test sees the variable.
        qunsetenv("BURNER_CATALOGUE_SIMULATE");
        // The path is reported as given, even when the file is refused.
        QCOMPARE(_service.simulationPath(), path);
        QCOMPARE(_service.simulationProblem(), problem);
        QVERIFY(_service.waitForDrives());
        QCOMPARE(DRDevice::devices()->count(), 0);
    }

    // A drive thread stuck in a call (a drive that never answers) holds up the end of the
    // program only for a while.
    void aStuckDriveThreadDoesNotHoldUpTheEnd()
    {
        // entered tells the test the backend factory is running; leave keeps it there for up to 60
        // s.
        struct Gate
        {
            QSemaphore entered;
            QSemaphore leave;
        };
        const auto gate = std::make_shared<Gate>();
        auto service = std::make_unique<DriveService>();
        // The factory blocks inside the drive thread until it is released, so the thread is held
        // in a call while the service is destroyed.
        service->useBackend([gate]() -> std::unique_ptr<DriveBackend> {
            gate->entered.release();
            (void)gate->leave.tryAcquire(1, 60000);
            return nullptr;
        });
        // Waits up to 10 s until the drive thread is inside the factory, so the destructor meets a
        // thread that is stuck.
        QVERIFY(gate->entered.tryAcquire(1, 10000));
        // Should the destructor wait for ever, the call is let go after 30 s and the check fails.
        std::atomic<bool> destroyed = false;
        std::atomic<bool> letGo = false;
        std::thread watchdog([&] {
            // 300 checks at 100 ms each give the 30 s limit.
            for (int i = 0; i < 300 && !destroyed; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            letGo = !destroyed;
            // Released in both cases, so the factory returns and the drive thread can end and drop
            // its copy of gate.
            gate->leave.release();
        });
        service.reset();
        destroyed = true;
        watchdog.join();
        QVERIFY2(!letGo, "the service waited for the stuck drive thread");
        // Once let go, the thread ends; its late answer reaches no one.
        QTRY_COMPARE(gate.use_count(), 1);
        // Runs the event loop a little longer, so a late answer that was posted is handled while
        // the test is still running.
        QTest::qWait(100);
    }

    void scriptedEventsReachObserversInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scripted.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scriptedDrives);
        file.close();

        DriveEventLog log;
        QVERIFY(log.entries.isEmpty()); // the drives already attached come on the next turn
        QTRY_COMPARE(log.entries,
                     (QStringList{QStringLiteral("Appeared /dev/sr0"), QStringLiteral("Appeared /dev/sr1")}));
        log.entries.clear();
        _service.useSimulatedDrives(path);
        // The two shipped drives leave at once; of the new ones only the recorder that is
        // attached comes, once the drive thread has listed them.
        QCOMPARE(log.entries,
                 (QStringList{QStringLiteral("Disappeared /dev/sr0"), QStringLiteral("Disappeared /dev/sr1")}));
        // Right after the switch the list is empty, because the drive thread has not yet listed
        // the new file.
        QVERIFY(DRDevice::devices()->isEmpty());
        // The script may be played out before anyone looks: wait for its last event, then
        // read the whole record.
        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 9, 5000);
        QCOMPARE(log.entries,
                 (QStringList{QStringLiteral("Disappeared /dev/sr0"), QStringLiteral("Disappeared /dev/sr1"),
                              QStringLiteral("Appeared sim0"), QStringLiteral("Appeared sim1"),
                              QStringLiteral("StatusChanged sim1"), QStringLiteral("StatusChanged sim0"),
                              QStringLiteral("StatusChanged sim0"), QStringLiteral("StatusChanged sim1"),
                              QStringLiteral("Disappeared sim0")}));
        const auto devices = DRDevice::devices();
        QCOMPARE(devices->count(), 1);
        // Only sim1 remains, since sim0 disappeared at the end of the script.
        QCOMPARE(tz::as<DRDevice>(devices->objectAtIndex(0))->identifier(), QStringLiteral("sim1"));
    }

    void insertedMediaIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scripted.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The events after the insertion wait an hour, so the medium stays while it is read.
        QByteArray script(scriptedDrives);
        // The OpenTray event is found by its surrounding text, including its 0.02 delay. The
        // contains check fails the test if the script text changes, rather than letting replace do
        // nothing.
        const QByteArray openTray(
            "<real>0.02</real><key>Drive</key><string>sim0</string><key>Event</key><string>OpenTray");
        QVERIFY(script.contains(openTray));
        // The copy is edited because openTray is const, and only that event's delay becomes 3600.
        script.replace(openTray, QByteArray(openTray).replace("0.02", "3600"));
        file.write(script);
        file.close();
        use(path);

        DriveEventLog log(DRDeviceStatusChangedNotification);
        // sim1's insertion is the only status change before the hour-long wait.
        QTRY_COMPARE(log.entries, QStringList{QStringLiteral("StatusChanged sim1")});
        const tz::DictionaryPtr status = device(1)->status();
        QCOMPARE(text(status, DRDeviceMediaTypeKey), DRDeviceMediaTypeCDR);
        QCOMPARE(text(status, DRDeviceMediaStateKey), DRDeviceMediaStateAppendable);
        // The session and track counts come from the Sessions and Tracks values of the InsertMedia
        // event.
        QCOMPARE(status->objectForKey(DRDeviceMediaSessionCountKey)->intValue(), 2);
        QCOMPARE(status->objectForKey(DRDeviceMediaTrackCountKey)->intValue(), 5);
    }

private:
    // Switches the backend and waits for the listing. A failed QVERIFY returns only from this
    // helper, but QtTest still records the failure against the running test.
    void use(const QString& path)
    {
        _service.useSimulatedDrives(path);
        QVERIFY(_service.waitForDrives());
    }

    // One service shared by all the tests; init returns it to a known state before each one.
    DriveService _service;
};

QTEST_GUILESS_MAIN(TestSimulatedDriveBackend)
#include "tst_SimulatedDriveBackend.moc"
