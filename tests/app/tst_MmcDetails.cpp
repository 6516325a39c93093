// What the window and the command line show of drives that answer MMC commands (umockdev answers
// their SG_IO: MmcTestbed.h): speeds as multiples of the medium's 1x, write modes, sizes,
// tracks; nothing extra and no error for the drive that refuses every command. The window with
// the BD-R's details is kept as MmcDetails.png in the working directory. Runs with
// libumockdev-preload in LD_PRELOAD.
#include "app/AppWindow.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "ScreenPicture.h"
#include "support/MmcTestbed.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace std::chrono_literals;

// One testbed, service and window are built in initTestCase and shared by every slot. Each slot
// selects a connected-table row by its testbed index: 0 is the DVD writer, 1 the audio CD, 2 the
// BD-R and 3 the drive that refuses commands.
class tst_MmcDetails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Fails at once, with DriveTestbed's message, when the testbed cannot be seen.
        if (!DriveTestbed::isVisible())
            QFAIL(DriveTestbed::notVisible);
        // Test-mode paths plus a cleared QSettings keep the user's stored settings out of the
        // window.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        // Keeps the application from quitting when a window closes between slots.
        QApplication::setQuitOnLastWindowClosed(false);
        // The testbed exists before the Linux backend is chosen, so the backend's drive scan finds
        // the mocked drives.
        _testbed = std::make_unique<mmcreplies::MmcTestbed>();
        _service.install();
        _service.useBackend([] { return std::make_unique<LinuxDriveBackend>(); });
        QVERIFY(_service.waitForDrives());
        _window = AppWindow::appWindow(_service);
        // Waits until the connected table shows every testbed drive.
        QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), mmcreplies::MmcTestbed::driveCount);
    }

    // Teardown runs in reverse order. The window goes first, then the service is moved off the
    // testbed's drives and allowed to settle, and only then is the testbed destroyed.
    void cleanupTestCase()
    {
        _window.reset();
        _service.useSimulatedDrives(QString());
        QVERIFY(_service.waitForDrives());
        _testbed.reset();
    }

    // Each expected line only has to appear somewhere in the pane. Order and extra lines are not
    // checked.
    void paneShowsWhatTheDriveAnswers_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("lines");

        // Speeds use the DVD 1x of 1385 KB/s: 33,240 / 1385 = 24 and 22,160 / 1385 = 16.
        // MediaUsedSpace of zero bytes is shown as 0.00Bytes.
        QTest::newRow("DVD writer, blank DVD+R: DVD speeds")
            << 0
            << QStringList{QStringLiteral("MaximumReadSpeed: 16x (22,160 KB/s)"),
                           QStringLiteral("MaximumWriteSpeed: 24x (33,240 KB/s)"),
                           QStringLiteral("BufferSize: 1024.00kb"),
                           QStringLiteral("WriteModes: Restricted Overwrite, TAO, SAO, RAW, DAO, Layer Jump"),
                           QStringLiteral("BufferUnderrunProtection: YES"),
                           QStringLiteral("LoadingMechanism: Tray"),
                           QStringLiteral("MediaType: DVDPlusR"),
                           QStringLiteral("MediaCapacity: 4.38gb"),
                           QStringLiteral("MediaFreeSpace: 4.38gb"),
                           QStringLiteral("MediaUsedSpace: 0.00Bytes"),
                           QStringLiteral("WriteSpeeds: 24x (33,240 KB/s), 16x (22,160 KB/s), 8x (11,080 KB/s)")};
        // Audio tracks show playing time at 75 blocks a second: 18,900 / 75 = 252 s = 4:12 and
        // 20,250 / 75 = 270 s = 4:30. Starts add up, since 18,900 + 13,875 = 32,775.
        QTest::newRow("audio CD: CD speeds, playing times")
            << 1
            << QStringList{QStringLiteral("MaximumReadSpeed: 48x (8,467 KB/s)"), QStringLiteral("MediaType: AudioCD"),
                           QStringLiteral("MediaTracks: 3"),
                           QStringLiteral("    Track 1: Audio, 4:12 (18,900 blocks) from block 0"),
                           QStringLiteral("    Track 2: Audio, 3:05 (13,875 blocks) from block 18,900"),
                           QStringLiteral("    Track 3: Audio, 4:30 (20,250 blocks) from block 32,775")};
        // Speeds use the BD 1x of 4495 KB/s: 53,940 / 4495 = 12. Data track sizes are bytes,
        // 3,054,848 blocks × 2048 ≈ 5.83 × 1024³.
        QTest::newRow("BD-R: BD speeds, label, data tracks")
            << 2
            << QStringList{QStringLiteral("MaximumWriteSpeed: 12x (53,940 KB/s)"),
                           QStringLiteral("WriteModes: Restricted Overwrite, TAO, SAO, DAO"),
                           QStringLiteral("MediaType: BDR"), QStringLiteral("MediaState: Appendable"),
                           QStringLiteral("MediaLabel: Backup 2026"), QStringLiteral("MediaIsErasable: NO"),
                           QStringLiteral("MediaCapacity: 23.31gb"),
                           QStringLiteral("WriteSpeeds: 12x (53,940 KB/s), 8x (35,960 KB/s), 4x (17,980 KB/s)"),
                           QStringLiteral("    Track 2: Data, 5.83gb (3,054,848 blocks) from block 3,054,848")};
    }
    // The pane is read immediately after selectRow, so the selection has to update it without
    // waiting.
    void paneShowsWhatTheDriveAnswers()
    {
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        _window->connectedTable()->selectRow(row);
        const QStringList shown = _window->detailText()->toPlainText().split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(shown.contains(line), qPrintable(line + u'\n' + shown.join(u'\n')));
    }

    // Row 3 is the drive that refuses every command. None of these fragments may appear, yet its
    // media type is still shown and the status bar stays empty, so no error is reported.
    void refusingDriveShowsNoMoreAndNoError()
    {
        _window->connectedTable()->selectRow(3);
        const QString text = _window->detailText()->toPlainText();
        for (const char* absent : {"Speed", "Buffer", "WriteModes", "Capacity", "Space", "Tracks", "Erasable", "BAD"})
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);
        QVERIFY(text.contains(QStringLiteral("MediaType: DVDPlusR")));
        QVERIFY(_window->window()->statusBar()->currentMessage().isEmpty());
    }

    // The window is resized before the BD-R row is selected and grabbed, and the picture is saved
    // as MmcDetails.png.
    void windowPicture()
    {
        QMainWindow* window = _window->window();
        window->resize(1100, 900);
        _window->connectedTable()->selectRow(2);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shot = window->grab().toImage();
        QVERIFY(shot.save(QStringLiteral("MmcDetails.png")));
        QVERIFY2(picture::distinctColours(shot) > 20, "the window looks blank");
    }

    // The program's JSON holds raw values rather than the pane's text. 53,940 is KB/s, and
    // 25,025,314,816 bytes is what the pane shows as 23.31gb, since it divides by 1024³.
    void commandLineShowsTheSameTyped()
    {
        // The program itself, in the same testbed: the preload and the testbed's folder are in
        // the environment it inherits.
        QProcess program;
        program.start(QStringLiteral(BURNER_CATALOGUE_BIN), {QStringLiteral("--details"), QStringLiteral("2"),
                                                             QStringLiteral("--json")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QJsonObject details = QJsonDocument::fromJson(program.readAllStandardOutput()).object();
        const QJsonObject info = details.value(QStringLiteral("information")).toObject();
        const QJsonObject status = details.value(QStringLiteral("status")).toObject();
        QCOMPARE(info.value(QStringLiteral("DRDeviceMaximumWriteSpeedKey")), QJsonValue(53940));
        QCOMPARE(info.value(QStringLiteral("DRDeviceBufferUnderrunProtectionKey")), QJsonValue(true));
        QCOMPARE(info.value(QStringLiteral("DRDeviceWriteModesKey")).toArray().size(), 4);
        QCOMPARE(status.value(QStringLiteral("DRDeviceMediaCapacityKey")), QJsonValue(qint64(25025314816)));
        QCOMPARE(status.value(QStringLiteral("DRDeviceWriteSpeedsKey")).toArray().first(), QJsonValue(53940));
        const QJsonArray tracks = status.value(QStringLiteral("DRDeviceMediaTracksKey")).toArray();
        QCOMPARE(tracks.size(), 2);
        // The second track's start is the same 3,054,848 blocks the pane shows for drive 2.
        QCOMPARE(tracks.at(1).toObject().value(QStringLiteral("DRDeviceTrackStartKey")), QJsonValue(3054848));

        // Without --json, drive 1's text output carries the same track line as the pane, ending in
        // a newline.
        program.start(QStringLiteral(BURNER_CATALOGUE_BIN), {QStringLiteral("--details"), QStringLiteral("1")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QString text = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("    Track 3: Audio, 4:30 (20,250 blocks) from block 32,775\n")),
                 qPrintable(text));
    }

private:
    // Declared before _service and _window, so if the explicit resets were skipped the window and
    // service would still be destroyed before the testbed.
    std::unique_ptr<mmcreplies::MmcTestbed> _testbed;
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
};

QTEST_MAIN(tst_MmcDetails)
#include "tst_MmcDetails.moc"
