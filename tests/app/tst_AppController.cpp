/*
 * Runs AppController through launch, the help command and the verbose-logging choice, against a
 * DriveService that reads a simulated drive file with no drives. Settings go to a temporary
 * directory, and closing the last window does not quit, so tests can open and close windows
 * freely. Test slots run in declaration order, and the last one leaves verbose logging on.
 */
#include "SimulatedDrives.h"
#include "app/AppController.h"
#include "app/AppWindow.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "app/HelpWindow.h"
#include "app/PrintInfo.h"

#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>
#include <tzkit/Foundation_Additions/NSUserDefaults/TzNSUserDefaultsAdditions.h>
#include <tzkit/Functions/TzVerboseLogging.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AppController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensTheWindowOnTheFirstEventLoopTurn();
    void everyHelpRequestOpensAWindow();
    void isTheDelegateAndReadsTheVerboseChoice();

private:
    QTemporaryDir _dir;
    DriveService _service;
};

void tst_AppController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Sends the defaults' settings file into the temporary directory, so no test reads or writes
    // the user's own configuration.
    QSettings::setPath(tz::UserDefaults::settingsFormat(), QSettings::UserScope,
                       _dir.filePath(QStringLiteral("config")));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString drives = _dir.filePath(QStringLiteral("drives.plist"));
    QVERIFY(testfiles::write(drives, testfiles::simulation({})));
    _service.install();
    _service.useSimulatedDrives(drives);
}

void tst_AppController::opensTheWindowOnTheFirstEventLoopTurn()
{
    AppController controller(_service);
    QVERIFY(controller.printInfo()->isVerticallyCentered());
    controller.applicationDidFinishLaunching();
    QVERIFY(!controller.printInfo()->isVerticallyCentered());
    QVERIFY(controller.printInfo()->isHorizontallyCentered());
    QVERIFY(!controller.appWindow()); // deferred

    // QTRY_VERIFY spins the event loop until the deferred window appears; it is the same shared
    // window that AppWindow::appWindow hands out.
    QTRY_VERIFY(controller.appWindow());
    QCOMPARE(controller.appWindow(), AppWindow::appWindow(_service));
    QVERIFY(controller.appWindow()->window()->isVisible());
}

void tst_AppController::everyHelpRequestOpensAWindow()
{
    AppController controller(_service);
    controller.setAppWindow(AppWindow::appWindow(_service));
    QAction* help = controller.appWindow()->menuItem(QStringLiteral("actionShowHelpWindow"));
    // Each trigger makes a new help window, and instance() names the newest one.
    help->trigger();
    const QPointer<HelpWindow> first = HelpWindow::instance();
    help->trigger();
    const QPointer<HelpWindow> second = HelpWindow::instance();

    QVERIFY(first && second);
    QVERIFY(first != second);
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Help"));

    // Closing frees a help window; the other stays open.
    QVERIFY(second->close());
    // Closed help windows are deleted later, so the deferred deletions are delivered here before
    // the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());
    // With the newest window gone, instance() is null even though the first window is still open.
    QVERIFY(!HelpWindow::instance());
    QVERIFY(first->isVisible());
    QVERIFY(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

// Last: the verbose-logging switch stays on once on.
void tst_AppController::isTheDelegateAndReadsTheVerboseChoice()
{
    QVERIFY(!tz::tzMessages());
    {
        AppController unchosen(_service);
        unchosen.applicationDidFinishLaunching();
        QVERIFY(!tz::tzMessages()); // no choice stored
    }
    // Storing true under the logging key is what makes launch turn messages on; the key is removed
    // afterwards, but the messages stay on.
    QVERIFY(tz::defaults::setObjectForKey(tz::boolean(true), tz::pelkLogMessagesKey));
    AppController controller(_service);
    QCOMPARE(tz::applicationDelegate(), &controller);
    controller.applicationDidFinishLaunching();
    QVERIFY(tz::tzMessages());
    tz::defaults::removeObjectForKey(tz::pelkLogMessagesKey);
}

QTEST_MAIN(tst_AppController)
#include "tst_AppController.moc"
