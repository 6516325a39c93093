// The main menu's items enabled by the window's validation methods as each menu opens.
#include "SimulatedDrives.h"
#include "app/AppWindow.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"

#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testfiles;

// Each case gets a fresh window from init() over the one drive service set up in initTestCase(),
// so no row is selected when a case starts; cleanup() drops the window and clears the settings
// before the next case.
class tst_AppWindowMenuValidation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyItemCarriesItsAction();
    void openingMenusValidatesTheirItems();
    void rowMenuFollowsTheSameRules();
    void everyCommandIsDeclaredOnce();
    void validationMethodsNamedExist_data();
    void validationMethodsNamedExist();

private:
    // Looks the action up by object name through the window, the same lookup the command table's
    // item names go through.
    [[nodiscard]] QAction* item(const char* name) const { return _window->menuItem(QString::fromUtf8(name)); }
    [[nodiscard]] QMenu* menu(const char* name) const
    {
        // Searches the children of the window's QMainWindow for a QMenu with this object name and
        // returns null if there is none, which everyItemCarriesItsAction checks with QVERIFY(m).
        return _window->window()->findChild<QMenu*>(QString::fromUtf8(name));
    }
    // Opens the menu as the user would, and reads its items' states while it is open.
    QStringList enabledWhileOpen(QMenu* menu);
    // Selects a row the way a user does, with a real mouse click, so the selection reaches the
    // window through the view.
    void clickRow(int row);

    // Holds the profile and drive-simulation files written in initTestCase for the whole run.
    QTemporaryDir _dir;
    // Installed once for all cases; every window made in init() reads its drives from it.
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
};

// Test mode moves QSettings to a test location, so clearing it here and in cleanup() never touches
// the user's own settings.
void tst_AppWindowMenuValidation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // Keeps the application running when a window closes and another case still needs it.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString profilePath = _dir.filePath(QStringLiteral("profile.drprofile"));
    // The profile names the same vendor and product as the one simulated drive written below.
    QVERIFY(write(profilePath,
                  profile({profileEntry(QStringLiteral("LG Electronics"), QStringLiteral("HL-DT-ST"),
                                        {QStringLiteral("GH24NSD1")})})));
    _service.install();
    _service.setSupportProfile(DeviceSupportProfile::readProfile(profilePath));
    const QString drives = _dir.filePath(QStringLiteral("drives.plist"));
    QVERIFY(write(drives,
                  simulation({drive(QStringLiteral("sr0"), QStringLiteral("HL-DT-ST"), QStringLiteral("GH24NSD1"),
                                    QStringLiteral("Internal"), QStringLiteral("SATA"))})));
    _service.useSimulatedDrives(drives);
    // Every case counts on the simulated drive being known before its window is made.
    QVERIFY(_service.waitForDrives());
}

void tst_AppWindowMenuValidation::init()
{
    _window = AppWindow::appWindow(_service);
    // QTRY_COMPARE keeps the event loop turning until the connected table shows the single
    // simulated drive.
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 1);
}

void tst_AppWindowMenuValidation::cleanup()
{
    _window.reset();
    // Settings a window saved are cleared so they cannot carry into the next case.
    QSettings().clear();
}

QStringList tst_AppWindowMenuValidation::enabledWhileOpen(QMenu* menu)
{
    // Enabled beforehand, so that only the validation can turn them off.
    for (QAction* a : menu->actions())
        a->setEnabled(true);
    // Opening the menu is what the cases test, so the states are read only once the menu is
    // visible.
    menu->popup(QPoint(10, 10));
    QStringList enabled;
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return {QStringLiteral("menu did not open")};
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled())
            enabled.append(a->objectName());
    }
    // Closed so that the same menu can be opened again by the next call.
    menu->close();
    return enabled;
}

void tst_AppWindowMenuValidation::clickRow(int row)
{
    QTableView* table = _window->connectedTable();
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    // An invalid rectangle means there is no such row; QVERIFY fails the case and returns from
    // this helper only.
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Three items are checked by selector name, then every non-separator item of the four menus must
// carry a selector at all, and a failure names the item.
void tst_AppWindowMenuValidation::everyItemCarriesItsAction()
{
    QCOMPARE(tz::actionSelector(item("actionSaveDetailAsText")).name(), QStringLiteral("doSaveDetailAsText:"));
    QCOMPARE(tz::actionSelector(item("actionPrintConnecteds")).name(), QStringLiteral("printDocument:"));
    QCOMPARE(tz::actionSelector(item("actionEject")).name(), QStringLiteral("doEject:"));
    for (QMenu* m : {menu("fileMenu"), menu("editMenu"), menu("driveMenu"), menu("helpMenu")}) {
        QVERIFY(m);
        for (const QAction* a : m->actions())
            QVERIFY2(a->isSeparator() || !tz::actionSelector(a).isNull(), qPrintable(a->objectName()));
    }
}

void tst_AppWindowMenuValidation::openingMenusValidatesTheirItems()
{
    const QStringList alwaysInFile{QStringLiteral("actionSaveConnectedsAsText"),
                                   QStringLiteral("actionSaveSupportedsAsText"),
                                   QStringLiteral("actionPrintConnecteds"),
                                   QStringLiteral("actionPrintSupporteds"),
                                   QStringLiteral("actionPrintDocument"),
                                   QStringLiteral("actionClose"),
                                   QStringLiteral("actionQuit")};
    // Nothing detailed: no detail commands, nothing to eject.
    QCOMPARE(enabledWhileOpen(menu("fileMenu")), alwaysInFile);
    QCOMPARE(enabledWhileOpen(menu("driveMenu")), QStringList());
    // Only the number of enabled help items is checked, not which ones they are.
    QCOMPARE(enabledWhileOpen(menu("helpMenu")).size(), 2);

    clickRow(0);
    // Worked through: inserting at 2 puts actionSaveDetailAsText after actionSaveSupportedsAsText,
    // which makes eight entries, and inserting at 6 then puts actionPrintDetailView between
    // actionPrintDocument and actionClose.
    QStringList withDetails = alwaysInFile;
    withDetails.insert(2, QStringLiteral("actionSaveDetailAsText"));
    withDetails.insert(6, QStringLiteral("actionPrintDetailView"));
    QCOMPARE(enabledWhileOpen(menu("fileMenu")), withDetails);
    QCOMPARE(enabledWhileOpen(menu("driveMenu")), QStringList{QStringLiteral("actionEject")});
    // A direct call to the item's own validation method agrees with what the opened menu showed.
    QVERIFY(_window->menuValidationForDoSaveDetailAsText(item("actionSaveDetailAsText")));
}

// validateMenuItem, called without opening any menu, must give the same answers before and after a
// row is selected; copy is enabled even with nothing selected.
void tst_AppWindowMenuValidation::rowMenuFollowsTheSameRules()
{
    QVERIFY(!_window->validateMenuItem(item("actionEject")));
    QVERIFY(!_window->validateMenuItem(item("actionSaveDetailAsText")));
    QVERIFY(_window->validateMenuItem(item("actionCopy")));
    clickRow(0);
    QVERIFY(_window->validateMenuItem(item("actionEject")));
    QVERIFY(_window->validateMenuItem(item("actionSaveDetailAsText")));
}

// Sorting both name lists and comparing them catches an item in no command, a command with no
// item, and a command declared twice, which leaves an extra name in the declared list.
void tst_AppWindowMenuValidation::everyCommandIsDeclaredOnce()
{
    // Every item of the main menu is one command of the table, with its tag and its selector.
    QStringList inMenus;
    for (QMenu* m : {menu("fileMenu"), menu("editMenu"), menu("driveMenu"), menu("helpMenu")}) {
        for (const QAction* a : m->actions()) {
            if (!a->isSeparator())
                inMenus.append(a->objectName());
        }
    }
    QStringList declared;
    for (const AppWindow::Command& command : AppWindow::commands()) {
        const QString name = QString::fromLatin1(command.item);
        declared.append(name);
        const QAction* action = _window->menuItem(name);
        QVERIFY2(action, command.item);
        QCOMPARE(tz::actionSelector(action).name(), QString::fromLatin1(command.action));
        // A tag of 0 or more must equal the action's "tag" property, and a negative tag means the
        // action has no such property at all.
        if (command.tag >= 0)
            QCOMPARE(action->property("tag").toInt(), command.tag);
        else
            QVERIFY2(!action->property("tag").isValid(), command.item);
    }
    std::sort(inMenus.begin(), inMenus.end());
    std::sort(declared.begin(), declared.end());
    QCOMPARE(declared, inMenus);
}

// Each row pairs one validation name with a one-command table for the Eject item; only the
// window's real method name is expected to pass.
void tst_AppWindowMenuValidation::validationMethodsNamedExist_data()
{
    QTest::addColumn<QString>("validation"); // as a command names it
    QTest::addColumn<bool>("found");
    QTest::newRow("the window's own") << QStringLiteral("menuValidationForDoEject") << true;
    QTest::newRow("renamed away") << QStringLiteral("menuValidationForDoEjectMedia") << false;
    QTest::newRow("another action's") << QStringLiteral("menuValidationForDoSaveDetailAsText") << false;
}

void tst_AppWindowMenuValidation::validationMethodsNamedExist()
{
    QFETCH(QString, validation);
    QFETCH(bool, found);
    // The window's table passes the check the program makes at start-up in debug builds.
    QCOMPARE(AppWindow::validationProblems(), QStringList());
    // A table whose validation method is missing, or is not the one its action's selector
    // names, is caught.
    const QByteArray name = validation.toLatin1();
    const QList<AppWindow::Command> table{
        {"actionEject", -1, "doEject:", [](AppWindow&, const QObject*) {}, name.constData()}};
    const QStringList problems = AppWindow::validationProblems(table);
    // "found" true means no problems are expected, and any problems found are printed when the
    // check fails.
    QVERIFY2(problems.isEmpty() == found, qPrintable(problems.join(u'\n')));
    // Each command that names one is enabled by it.
    for (const AppWindow::Command& command : AppWindow::commands()) {
        if (command.validation)
            QCOMPARE(tz::validationMethodForSelector(_window.get(), tz::actionSelector(item(command.item))).name(),
                     QString::fromLatin1(command.validation) + u':');
    }
}

QTEST_MAIN(tst_AppWindowMenuValidation)
#include "tst_AppWindowMenuValidation.moc"
