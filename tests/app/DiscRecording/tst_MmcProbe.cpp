// The udev backend's MMC probing against umockdev: four drives whose SG_IO requests a handler
// answers with the bytes real drives send (MmcTestbed.h), read through the service as the
// window reads them. Runs with libumockdev-preload in LD_PRELOAD.
#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DRDevice.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "app/ObjectJson.h"
#include "DriveEventLog.h"
#include <tzkit/Foundation/String.h>
#include "support/MmcTestbed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTest>

using namespace std::chrono_literals;
using namespace mmcreplies;

namespace {

// Keys that the drive's own information gets from its MMC replies, and keys that a medium's status
// gets from them. A drive that answers nothing must show none of either, and a probe that times
// out must leave the media ones out.
const QStringList featureKeys{DRDeviceMaximumReadSpeedKey,         DRDeviceMaximumWriteSpeedKey,
                              DRDeviceBufferSizeKey,               DRDeviceWriteModesKey,
                              DRDeviceBufferUnderrunProtectionKey, DRDeviceLoadingMechanismKey};
const QStringList mediaKeys{DRDeviceMediaLabelKey,    DRDeviceMediaIsErasableKey, DRDeviceMediaCapacityKey,
                            DRDeviceMediaFreeSpaceKey, DRDeviceMediaUsedSpaceKey,  DRDeviceWriteSpeedsKey,
                            DRDeviceMediaTracksKey};

// Turns a service dictionary into JSON through ObjectJson, so the tests compare plain JSON values
// in the form the window reads them.
QJsonObject json(const tz::DictionaryPtr& dict)
{
    return ObjectJson::toJson(dict).toObject();
}

QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Fetches the service's device at this index; the tests take index n to be the testbed's drive n,
// /dev/srn.
DRDevicePtr device(qsizetype index)
{
    return tz::cast<DRDevice>(DRDevice::devices()->objectAtIndex(index));
}

// The drive log's lines, kept while a test runs.
QMutex logLock;
// Filled by keepDriveLog and read by the tests, so both sides take logLock; init clears it before
// each test.
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

// Keeps the text of every message in the burner.drives category, then hands each message, kept or
// not, to the handler it replaced so the usual output still appears.
void keepDriveLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "burner.drives") == 0) {
        const QMutexLocker locker(&logLock);
        logLines.append(message);
    }
    previousHandler(type, context, message);
}

} // namespace

class tst_MmcProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Stops at once without the umockdev preload, since only through it do the drives' SG_IO
    // requests reach the testbed. The log handler goes in before the service is installed, so
    // lines logged from the first probe on are kept.
    void initTestCase()
    {
        if (!qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("umockdev-preload")))
            QFAIL("needs libumockdev-preload in LD_PRELOAD: run it through ctest or umockdev-wrapper");
        previousHandler = qInstallMessageHandler(keepDriveLog);
        _service.install();
    }

    // Puts back the handler that was active before initTestCase.
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    // Each test starts with an empty log, a new testbed and a fresh LinuxDriveBackend polling
    // every 50 ms. The testbed is made first so the backend has its drives to find, and the test
    // runs only once all MmcTestbed::driveCount drives are listed.
    void init()
    {
        {
            const QMutexLocker locker(&logLock);
            logLines.clear();
        }
        _testbed = std::make_unique<MmcTestbed>();
        _service.useBackend([] {
            auto backend = std::make_unique<LinuxDriveBackend>();
            backend->setPollInterval(50ms);
            return backend;
        });
        QVERIFY(_service.waitForDrives());
        QCOMPARE(DRDevice::devices()->count(), MmcTestbed::driveCount);
    }

    void cleanup()
    {
        // The backend goes before the testbed it watches.
        _service.useSimulatedDrives(QString());
        QVERIFY(_service.waitForDrives());
        _testbed.reset();
    }

    // Each row gives a drive index, the information and status values it must show, and keys that
    // neither dictionary may hold; keys a row doesn't name are not checked.
    void eachDriveShowsWhatItAnswers_data()
    {
        QTest::addColumn<int>("drive");
        QTest::addColumn<QJsonObject>("information");
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<QStringList>("absent");

        // Blank DVD+R: free space equals the capacity, 4700372992 bytes or 2295104 blocks of 2048,
        // and none is used; no tracks and no label may appear.
        QTest::newRow("DVD writer, blank DVD+R")
            << 0 << parse(R"({"DRDeviceMaximumReadSpeedKey": 22160, "DRDeviceMaximumWriteSpeedKey": 33240,
                "DRDeviceBufferSizeKey": 1048576, "DRDeviceBufferUnderrunProtectionKey": true,
                "DRDeviceWriteModesKey": ["Restricted Overwrite", "TAO", "SAO", "RAW", "DAO", "Layer Jump"],
                "DRDeviceLoadingMechanismKey": "DRDeviceLoadingMechanismTray"})")
            << parse(R"({"DRDeviceMediaTypeKey": "DRDeviceMediaTypeDVDPlusR",
                "DRDeviceMediaStateKey": "DRDeviceMediaStateBlank", "DRDeviceMediaSessionCountKey": 1,
                "DRDeviceMediaIsErasableKey": false, "DRDeviceMediaCapacityKey": 4700372992,
                "DRDeviceMediaFreeSpaceKey": 4700372992, "DRDeviceMediaUsedSpaceKey": 0,
                "DRDeviceWriteSpeedsKey": [33240, 22160, 11080]})")
            << QStringList{DRDeviceMediaTracksKey, DRDeviceMediaLabelKey};
        // Audio CD: the track lengths 18900 + 13875 + 20250 make 53025 blocks, and 53025 × 2048 =
        // 108595200 is the capacity, all of it used; no write speeds are shown.
        QTest::newRow("DVD writer, audio CD")
            << 1 << parse(R"({"DRDeviceMaximumReadSpeedKey": 8467, "DRDeviceMaximumWriteSpeedKey": 8467})")
            << parse(R"({"DRDeviceMediaTypeKey": "DRDeviceMediaTypeAudioCD",
                "DRDeviceMediaStateKey": "DRDeviceMediaStateComplete", "DRDeviceMediaCapacityKey": 108595200,
                "DRDeviceMediaFreeSpaceKey": 0, "DRDeviceMediaUsedSpaceKey": 108595200,
                "DRDeviceMediaTracksKey": [
                  {"DRDeviceTrackNumberKey": 1, "DRDeviceTrackTypeKey": "DRDeviceTrackTypeAudio",
                   "DRDeviceTrackStartKey": 0, "DRDeviceTrackLengthKey": 18900},
                  {"DRDeviceTrackNumberKey": 2, "DRDeviceTrackTypeKey": "DRDeviceTrackTypeAudio",
                   "DRDeviceTrackStartKey": 18900, "DRDeviceTrackLengthKey": 13875},
                  {"DRDeviceTrackNumberKey": 3, "DRDeviceTrackTypeKey": "DRDeviceTrackTypeAudio",
                   "DRDeviceTrackStartKey": 32775, "DRDeviceTrackLengthKey": 20250}]})")
            << QStringList{DRDeviceWriteSpeedsKey, DRDeviceMediaLabelKey};
        // Half-written BD-R: two data tracks of 3054848 blocks make 6109696 blocks, and 6109696 ×
        // 2048 = 12512657408 bytes used; the free space is the capacity less that. The empty
        // absent list checks no key for absence.
        QTest::newRow("BD writer, half-written BD-R")
            << 2 << parse(R"({"DRDeviceMaximumReadSpeedKey": 35960, "DRDeviceMaximumWriteSpeedKey": 53940,
                "DRDeviceBufferSizeKey": 4194304, "DRDeviceBufferUnderrunProtectionKey": true,
                "DRDeviceWriteModesKey": ["Restricted Overwrite", "TAO", "SAO", "DAO"]})")
            << parse(R"({"DRDeviceMediaTypeKey": "DRDeviceMediaTypeBDR",
                "DRDeviceMediaStateKey": "DRDeviceMediaStateAppendable", "DRDeviceMediaSessionCountKey": 3,
                "DRDeviceMediaLabelKey": "Backup 2026", "DRDeviceMediaIsErasableKey": false,
                "DRDeviceMediaCapacityKey": 25025314816, "DRDeviceMediaFreeSpaceKey": 12512657408,
                "DRDeviceMediaUsedSpaceKey": 12512657408, "DRDeviceWriteSpeedsKey": [53940, 35960, 17980],
                "DRDeviceMediaTracksKey": [
                  {"DRDeviceTrackNumberKey": 1, "DRDeviceTrackTypeKey": "DRDeviceTrackTypeData",
                   "DRDeviceTrackStartKey": 0, "DRDeviceTrackLengthKey": 3054848},
                  {"DRDeviceTrackNumberKey": 2, "DRDeviceTrackTypeKey": "DRDeviceTrackTypeData",
                   "DRDeviceTrackStartKey": 3054848, "DRDeviceTrackLengthKey": 3054848}]})")
            << QStringList();
        // A drive that refuses everything: no feature value is expected, every feature and media
        // key must be missing, and only the medium's type, state and session count remain.
        QTest::newRow("drive refusing every command: udev's values only")
            << 3 << QJsonObject()
            << parse(R"({"DRDeviceMediaTypeKey": "DRDeviceMediaTypeDVDPlusR",
                "DRDeviceMediaStateKey": "DRDeviceMediaStateBlank", "DRDeviceMediaSessionCountKey": 1})")
            << featureKeys + mediaKeys;
    }
    // Compares only the keys a row names; on a mismatch the message holds the key and the whole
    // dictionary, so the failing value shows beside the rest.
    void eachDriveShowsWhatItAnswers()
    {
        QFETCH(int, drive);
        QFETCH(QJsonObject, information);
        QFETCH(QJsonObject, status);
        QFETCH(QStringList, absent);
        const QJsonObject info = json(device(drive)->info());
        const QJsonObject now = json(device(drive)->status());
        for (auto it = information.constBegin(); it != information.constEnd(); ++it)
            QVERIFY2(info.value(it.key()) == it.value(), qPrintable(it.key() + u' ' + QString::fromUtf8(QJsonDocument(info).toJson())));
        for (auto it = status.constBegin(); it != status.constEnd(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key() + u' ' + QString::fromUtf8(QJsonDocument(now).toJson())));
        for (const QString& key : absent)
            QVERIFY2(!info.contains(key) && !now.contains(key), qPrintable(key));
        // Nothing of what udev gives is lost.
        QCOMPARE(info.value(DRDeviceVendorNameKey).toString().isEmpty(), false);
        QVERIFY(now.value(DRDeviceMediaPresentKey).toBool());
    }

    // Reads the log left by the probes that init waited for. Drive 3 must have one refusal line
    // for each command it was sent, and the first line names sense 5/20/00. /dev/sr0 answers, so
    // it may appear in no drive log line at all.
    void refusedCommandsLeaveOneLogLineEach()
    {
        const int sent = _testbed->drive(3).commands;
        QVERIFY(sent >= 5); // both GET CONFIGURATIONs, MODE SENSE, READ DISC INFORMATION, ..., GET PERFORMANCE
        const QMutexLocker locker(&logLock);
        const QStringList refusals = logLines.filter(QStringLiteral("/dev/sr3 refused"));
        QCOMPARE(refusals.size(), sent);
        QVERIFY2(refusals.first().contains(QStringLiteral("sense 5/20/00")), qPrintable(refusals.first()));
        // The drives that answer leave no such line.
        QVERIFY(logLines.filter(QStringLiteral("/dev/sr0")).isEmpty());
    }

    // Takes drive 0's command count after init's probe. It checks that closing the tray and the
    // polls that follow send nothing, and that a media change uevent with new udev properties
    // brings one more round of commands. The drive's features from the first probe must still
    // stand.
    void probesOncePerArrivalAndOncePerMedium()
    {
        IoctlDrive& drive = _testbed->drive(0);
        const int afterArrival = drive.commands;
        QVERIFY(afterArrival > 0);

        // Tray polls and status reads ask nothing more.
        DriveEventLog log(DRDeviceStatusChangedNotification);
        QVERIFY(_service.requestAndWait(QStringLiteral("/dev/sr0"), DriveAction::CloseTray));
        // At the 50 ms poll interval set in init, this leaves room for about four polls.
        QTest::qWait(200);
        QCOMPARE(drive.commands.load(), afterArrival);

        // A new medium: an audio CD in place of the DVD+R, and a media change uevent.
        drive.setReplies(dvdWriterWithAudioCd());
        UMockdevTestbed* bed = _testbed->testbed();
        const QByteArray path = MmcTestbed::sysPath(0);
        umockdev_testbed_set_property(bed, path.constData(), "ID_CDROM_MEDIA_DVD_PLUS_R", "0");
        umockdev_testbed_set_property(bed, path.constData(), "ID_CDROM_MEDIA_CD", "1");
        umockdev_testbed_set_property(bed, path.constData(), "ID_CDROM_MEDIA_STATE", "complete");
        umockdev_testbed_set_property(bed, path.constData(), "DISK_MEDIA_CHANGE", "1");
        umockdev_testbed_uevent(bed, path.constData(), "change");
        // Retries until the status shows the audio CD the uevent announced.
        QTRY_COMPARE(tz::textOf(device(0)->status()->objectForKey(DRDeviceMediaTypeKey)), DRDeviceMediaTypeAudioCD);
        const int afterMedium = drive.commands;
        QVERIFY(afterMedium > afterArrival);
        QTest::qWait(200);
        // A second wait with no new commands shows the new medium was probed only once.
        QCOMPARE(drive.commands.load(), afterMedium);
        // The drive's own features were not asked again.
        QCOMPARE(json(device(0)->info()).value(DRDeviceMaximumReadSpeedKey).toInt(), 22160);
    }

    // Makes drive 1 time out on every command, then announces a media change. The probe must stop
    // after its first command, leave every media key out and log the timeout once, while the
    // medium's type still comes from udev.
    void driveThatTimesOutIsAskedNoMore()
    {
        IoctlDrive& drive = _testbed->drive(1);
        drive.timesOut = true;
        const int before = drive.commands;
        DriveEventLog log(DRDeviceStatusChangedNotification);
        const QByteArray path = MmcTestbed::sysPath(1);
        umockdev_testbed_set_property(_testbed->testbed(), path.constData(), "DISK_MEDIA_CHANGE", "1");
        umockdev_testbed_uevent(_testbed->testbed(), path.constData(), "change");
        // Waits for the one status change the uevent causes before the counters are read.
        QTRY_COMPARE(log.entries.size(), 1);
        // The tracks drive 1 showed since init must be gone once the new status is in.
        QTRY_VERIFY(!json(device(1)->status()).contains(DRDeviceMediaTracksKey));
        // The first command of the medium's probe timed out; none followed it.
        QCOMPARE(drive.commands.load(), before + 1);
        const QJsonObject now = json(device(1)->status());
        for (const QString& key : mediaKeys)
            QVERIFY2(!now.contains(key), qPrintable(key));
        QCOMPARE(now.value(DRDeviceMediaTypeKey).toString(), DRDeviceMediaTypeAudioCD); // udev's track counts
        const QMutexLocker locker(&logLock);
        QCOMPARE(logLines.filter(QStringLiteral("/dev/sr1 did not answer GET CONFIGURATION")).size(), 1);
    }

    // Waits until drive 2 has been polled at least twice more, so the closed tray has been seen,
    // then opens the tray and the media values must go. Closing the tray again brings a new probe,
    // seen as more commands.
    void openTrayForgetsTheMedium()
    {
        IoctlDrive& drive = _testbed->drive(2);
        DriveEventLog log(DRDeviceStatusChangedNotification);
        const int before = drive.statusQueries;
        QTRY_VERIFY(drive.statusQueries > before + 1); // polling, with the closed tray seen
        drive.trayOpen = true;
        QTRY_VERIFY(!json(device(2)->status()).contains(DRDeviceMediaCapacityKey));
        const int whileOpen = drive.commands;
        drive.trayOpen = false;
        QTRY_VERIFY(json(device(2)->status()).contains(DRDeviceMediaCapacityKey));
        QVERIFY(drive.commands > whileOpen);
    }

private:
    // Installed once in initTestCase; each test only swaps its backend, so the service outlives
    // every testbed.
    DriveService _service;
    // Made anew in init and destroyed in cleanup, after the backend that watches it is gone.
    std::unique_ptr<MmcTestbed> _testbed;
};

// Runs the tests with a core application but no GUI; qWait and the QTRY macros spin its event
// loop.
QTEST_GUILESS_MAIN(tst_MmcProbe)
#include "tst_MmcProbe.moc"
