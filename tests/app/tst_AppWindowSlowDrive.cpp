// The device window over a drive that takes seconds to eject (umockdev: real libudev over a
// mocked sysfs, its cdrom ioctls answered by a handler that sleeps through the eject). Runs with
// libumockdev-preload in LD_PRELOAD.
#include "app/AppWindow.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "support/DriveTestbed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A DVD writer with an empty tray.
const CdromRecord slowDrive{
    .number = 0,
    .properties = "E: ID_CDROM_CD_R=1\nE: ID_CDROM_DVD_R=1\nE: ID_BUS=ata\nE: ID_ATA_SATA=1\nE: ID_MODEL=SLOW_WRITER\n",
    .vendor = "ACME",
    .model = "Slow Writer",
};

constexpr int ejectSeconds = 3;

} // namespace

class tst_AppWindowSlowDrive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Without the preload the testbed is not seen and every case would pass on nothing.
        if (!DriveTestbed::isVisible())
            QFAIL(DriveTestbed::notVisible);
        // No system bus: the ioctl path, and no real UDisks2 told to eject a real /dev/sr0.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        QApplication::setQuitOnLastWindowClosed(false);
        // The handler runs on umockdev's own thread: it holds the caller's ioctl while it sleeps.
        _drive.hasDisc = false;
        _drive.ejectDelayMs = ejectSeconds * 1000;
        _testbed = std::make_unique<DriveTestbed>();
        QVERIFY2(_testbed->addDrive(slowDrive), qPrintable(_testbed->error()));
        QVERIFY2(_testbed->answerIoctls(0, _drive), qPrintable(_testbed->error()));
        _service.install();
        _service.useBackend([] {
            auto backend = std::make_unique<LinuxDriveBackend>();
            backend->setPollInterval(50ms);
            return backend;
        });
    }

    void cleanupTestCase()
    {
        _window.reset();
        // The backend goes before the testbed it watches.
        _service.useSimulatedDrives(QString());
        QVERIFY(_service.waitForDrives());
        _testbed.reset();
    }

    void windowKeepsTurningWhileTheDriveEjects()
    {
        _window = AppWindow::appWindow(_service);
        QTableView* connected = _window->connectedTable();
        QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 1);
        connected->selectRow(0);
        QVERIFY(_window->detailText()->toPlainText().contains(QStringLiteral("IsTrayOpen: NO")));
        QPushButton* eject = _window->ejectButton();
        QVERIFY(eject->isEnabled());

        // A timer on the window's event loop, 20 ms apart.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        int beats = 0;
        QTimer beat;
        beat.setInterval(20);
        connect(&beat, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
            ++beats;
        });
        clock.start();
        beat.start();
        QTest::mouseClick(eject, Qt::LeftButton);
        QVERIFY(_window->isEjectPending());
        QVERIFY(!eject->isEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(!_window->isEjectPending(), 10000);
        const qint64 took = clock.elapsed();
        beat.stop();
        QVERIFY2(took >= ejectSeconds * 1000 - 100, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
        QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longestGap)));
        QVERIFY2(beats > took / 20 / 2, qPrintable(QStringLiteral("%1 beats in %2 ms").arg(beats).arg(took)));
        QVERIFY(eject->isEnabled());
        // The status change that follows reaches the details pane.
        QTRY_VERIFY2(_window->detailText()->toPlainText().contains(QStringLiteral("IsTrayOpen: YES")),
                     qPrintable(_window->detailText()->toPlainText()));
    }

private:
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
    mmcreplies::IoctlDrive _drive;
    std::unique_ptr<DriveTestbed> _testbed;
};

QTEST_MAIN(tst_AppWindowSlowDrive)
#include "tst_AppWindowSlowDrive.moc"
