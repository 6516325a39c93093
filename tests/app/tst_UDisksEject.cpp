// Eject through UDisks2: the window and the command line over a drive mocked with umockdev
// (real libudev, cdrom ioctls answered by a handler), with UDisks2 mocked by python3-dbusmock on
// the test's own system bus. Runs with libumockdev-preload in LD_PRELOAD.
#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "support/DriveTestbed.h"
#include "support/PrivateBus.h"
#include "support/StdErrCapture.h"

#include <QApplication>
#include <QDBusReply>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A SATA DVD writer with a data DVD.
const CdromRecord drive{
    .number = 0,
    .properties = "E: ID_CDROM_CD_R=1\nE: ID_CDROM_DVD_R=1\nE: ID_CDROM_MEDIA=1\nE: ID_CDROM_MEDIA_DVD=1\n"
                  "E: ID_CDROM_MEDIA_STATE=complete\nE: ID_FS_TYPE=iso9660\nE: ID_BUS=ata\nE: ID_ATA_SATA=1\n"
                  "E: ID_SERIAL_SHORT=K1ZE4G93712\n",
    .vendor = "HL-DT-ST",
    .model = "DVDRAM GH24NSD1",
};

const QString udisks = QStringLiteral("org.freedesktop.UDisks2");
// The object path the mock is expected to give the drive record above; it appears in ejectCall.
const QString driveObject = QStringLiteral("/org/freedesktop/UDisks2/drives/HL_DT_ST_DVDRAM_GH24NSD1_K1ZE4G93712");
// unmountCall and ejectCall are the exact lines the mock's Calls method records for these
// requests, so the tests compare the call order as plain strings.
const QString unmountCall = QStringLiteral("Unmount /dev/sr0 auth.no_user_interaction=False");
const QString ejectCall = QStringLiteral("Eject %1 auth.no_user_interaction=False").arg(driveObject);

} // namespace

// A fresh UDisks2 mock runs for each test, started in init and stopped in cleanup, while the
// mocked drive and its ioctl handler stay for the whole case. The tests read back both the mock's
// recorded calls and the handler's eject count.
class tst_UDisksEject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!DriveTestbed::isVisible())
            QFAIL(DriveTestbed::notVisible);
        // Test mode sends QSettings to a test location, so clearing it leaves real settings alone;
        // windows closing between tests must not quit the application.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(_bus.usePrivateBus());
        _testbed = std::make_unique<DriveTestbed>();
        QVERIFY2(_testbed->addDrive(drive), qPrintable(_testbed->error()));
        QVERIFY2(_testbed->answerIoctls(0, _ioctls), qPrintable(_testbed->error()));
        _service.install();
    }

    void init()
    {
        // The ioctl handler's state carries over between tests, so the tray is closed and the
        // eject count zeroed first.
        _ioctls.trayOpen = false;
        _ioctls.ejects = 0;
        QVERIFY(_bus.startService(udisks, {QStringLiteral("-t"), QStringLiteral(UDISKS2_MOCK)}));
        // Switches the service to the Linux backend, which must see the mocked drive and the
        // freshly started mock, then waits for the drive list.
        _service.useBackend([] { return std::make_unique<LinuxDriveBackend>(); });
        QVERIFY(_service.waitForDrives());
    }

    void cleanup()
    {
        _window.reset();
        _bus.stopServices();
    }

    void cleanupTestCase()
    {
        // The backend goes before the testbed it watches.
        _service.useSimulatedDrives(QString());
        QVERIFY(_service.waitForDrives());
        _testbed.reset();
    }

    void windowUnmountsThenEjects()
    {
        ejectInWindow();
        // The window must unmount before ejecting, both through UDisks2; an empty status bar means
        // no error was shown.
        QCOMPARE(udisksCalls(), (QStringList{unmountCall, ejectCall}));
        QCOMPARE(_ioctls.ejects.load(), 0); // UDisks ejected, not the ioctl
        QCOMPARE(statusMessage(), QString());
    }

    void refusalGivesUDisksReason_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        // A refused unmount ends the sequence, so only Unmount is recorded; a refused eject comes
        // after an unmount that succeeded.
        QTest::newRow("busy unmount") << QStringLiteral("Unmount") << QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy")
                                      << QStringLiteral("Error unmounting /dev/sr0: target is busy")
                                      << QStringList{unmountCall};
        QTest::newRow("eject not authorised")
            << QStringLiteral("Eject") << QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain")
            << QStringLiteral("Not authorized to perform operation") << QStringList{unmountCall, ejectCall};
    }
    void refusalGivesUDisksReason()
    {
        QFETCH(QString, method);
        QFETCH(QString, error);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        const QString expected = QStringLiteral("Device HL-DT-ST DVDRAM GH24NSD1 failed to open: %1").arg(message);

        // FailNext sets up the mock's next call of method to fail with error and message; the
        // status bar must then show that message after the drive's vendor and model.
        failNext(method, error, message);
        ejectInWindow();
        QCOMPARE(statusMessage(), expected);
        QCOMPARE(udisksCalls(), calls);
        _window.reset();

        // The command line: one line, exit status 1; the ioctl is not tried behind UDisks' back.
        failNext(method, error, message);
        // The failure was used up by the window's request, so it is set up again; StdErrCapture
        // collects what the command line writes to standard error.
        StdErrCapture captured;
        QCOMPARE(CommandLine::run({QStringLiteral("burner-catalogue"), QStringLiteral("--eject"), QStringLiteral("0")},
                                  _service),
                 CommandLine::actionFailed);
        QCOMPARE(QString::fromUtf8(captured.text()), QStringLiteral("burner-catalogue: %1\n").arg(expected));
        QCOMPARE(_ioctls.ejects.load(), 0);
    }

    void withoutUDisksTheIoctlEjects()
    {
        _bus.stopServices();
        StdErrCapture captured;
        // With the mock stopped, --eject for drive 0 must succeed silently and eject through
        // exactly one ioctl.
        QCOMPARE(CommandLine::run({QStringLiteral("burner-catalogue"), QStringLiteral("--eject"), QStringLiteral("0")},
                                  _service),
                 CommandLine::success);
        QCOMPARE(captured.text(), QByteArray());
        QCOMPARE(_ioctls.ejects.load(), 1);
    }

private:
    // Opens a window on the service, waits for the one mocked drive to appear in the connected
    // table, selects it and clicks Eject; the request must then finish within 10 seconds.
    void ejectInWindow()
    {
        _window = AppWindow::appWindow(_service);
        QTableView* connected = _window->connectedTable();
        QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 1);
        connected->selectRow(0);
        QPushButton* eject = _window->ejectButton();
        QVERIFY(eject->isEnabled());
        QTest::mouseClick(eject, Qt::LeftButton);
        QVERIFY(_window->isEjectPending()); // the GUI does not wait for the drive thread
        QTRY_VERIFY_WITH_TIMEOUT(!_window->isEjectPending(), 10000);
    }

    QString statusMessage() const { return _window->window()->findChild<QStatusBar*>()->currentMessage(); }

    // Asks the mock, through its own Mock interface, for the calls it has recorded so far.
    QStringList udisksCalls()
    {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            udisks, QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("org.freedesktop.UDisks2.Mock"),
            QStringLiteral("Calls"));
        const QDBusReply<QStringList> reply = _bus.bus().call(call);
        return reply.value();
    }

    void failNext(const QString& method, const QString& error, const QString& message)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(udisks, QStringLiteral("/org/freedesktop/UDisks2"),
                                                           QStringLiteral("org.freedesktop.UDisks2.Mock"),
                                                           QStringLiteral("FailNext"));
        call << method << error << message;
        QCOMPARE(_bus.bus().call(call).type(), QDBusMessage::ReplyMessage);
    }

    PrivateBus _bus;
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
    // Handler state shared with the drive mock: the tray position and an eject counter, read
    // atomically with load().
    mmcreplies::IoctlDrive _ioctls;
    // Held by pointer so that cleanupTestCase can destroy it after switching the backend.
    std::unique_ptr<DriveTestbed> _testbed;
};

QTEST_MAIN(tst_UDisksEject)
#include "tst_UDisksEject.moc"
