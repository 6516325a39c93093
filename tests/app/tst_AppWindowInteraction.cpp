// The device window as its users work it: hot-plug under a selection, the eject button's state,
// search and sorting, keyboard, the row menu, the status bar and the About box.
#include "SimulatedDrives.h"
#include "app/AppInfo.h"
#include "app/AppWindow.h"
#include "app/CommandLine.h"
#include "app/ElidedLabel.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "app/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

using namespace testfiles;

// QtTest suite that drives one AppWindow through its widgets over a shared DriveService fed by
// simulation files. Each slot serves a simulation, builds a window, acts through clicks, keys and
// signals, then checks what the window shows. init and cleanup clear the settings and drop the
// window, so no slot sees another's saved columns or window.
class tst_AppWindowInteraction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot. init and cleanup run around each test slot.
    void initTestCase();
    void init();
    void cleanup();

    void hotPlugKeepsTheSelectionOnItsDrive();
    void driveThatLeavesTakesEjectWithIt();
    void arrivalsAreAnnounced();
    void deviceAndSerialColumnsAreOffered();
    void ejectFollowsTheTrayAndTheKeyboard();
    void failedEjectShowsTheReason();
    void searchFiltersTheSupportedDrives();
    void sortingLeavesTheRowsInModelOrder();
    void filteringAndSortingLeaveThePaneAlone();
    void sortingReadsAsPeopleDo();
    void searchBoxClearsAndSaysWhenNothingMatches();
    // Each _data slot adds rows, and QtTest runs the test of the same name once for each row, with
    // QFETCH reading that row's values.
    void menusHaveAccessKeys_data();
    void menusHaveAccessKeys();
    void helpWindowListsEveryOption();
    void emptyStateAndModelColumnWidth();
    void columnWidthsAreKept();
    void keyboard();
    void helpWindowClosesFromTheKeyboard_data();
    void helpWindowClosesFromTheKeyboard();
    void rowMenuActsOnTheRowUnderThePointer();
    void statusBarNamesTheProfileAndTheDrives();
    void badDataFilesAreNamedInTheWindow_data();
    void badDataFilesAreNamedInTheWindow();
    void aboutBox();

private:
    // Resolves a file name inside the simulated drives' own directory, where the profile and test
    // files are written.
    [[nodiscard]] QString path(const QString& name) const { return _drives.path(name); }
    // Switches the drive service to a new simulation file with this text.
    QString simulate(const QString& text);
    // QTRY_COMPARE keeps the event loop turning until the connected table reaches the count or the
    // timeout fails the test. Drives that report on a later turn are still counted.
    void open(int connectedRows);
    // Clicks the centre of the first cell of a view row. An invalid rect, such as a row that is
    // filtered out or past the end, fails the calling test instead of clicking empty space.
    void clickRow(QTableView* table, int viewRow);
    [[nodiscard]] QString details() const { return _window->detailText()->toPlainText(); }
    [[nodiscard]] QAction* item(const char* name) const { return _window->menuItem(QString::fromUtf8(name)); }
    // Reads through the view's own model, so the rows come back as shown, after filtering and
    // sorting. The data source's order can differ.
    [[nodiscard]] QStringList shownColumn(const QTableView* table, int column) const;
    [[nodiscard]] QString statusMessage() const
    {
        // Takes the first status bar under the main window. currentMessage is empty when no
        // message was shown or the last one timed out.
        return _window->window()->findChild<QStatusBar*>()->currentMessage();
    }

    // The profile at the path, as the program reads it at start-up.
    void useProfile(const QString& file)
    {
        // Left empty when the file reads well. Otherwise it holds the reason, which the window is
        // expected to show in its problem banner.
        QString problem;
        const tz::Id root = DeviceSupportProfile::readProfile(file, &problem);
        // Passes the file and its problem along with the root, so the window can name the file in
        // the source label, the About box and the problem banner.
        _service.setSupportProfile(root, file, problem);
    }

    // Owns the directory of test files and serves simulation text to the service.
    SimulatedDrives _drives;
    DriveService _service;
    // Shared so cleanup can drop it with reset(). Tests also reset it to reopen a window over the
    // same service and settings.
    std::shared_ptr<AppWindow> _window;
    // Descriptions of drives A, B and C, built once and reused by most tests. They are listed in
    // that order.
    QStringList _threeDrives;
};

void tst_AppWindowInteraction::initTestCase()
{
    // Points QStandardPaths at test locations, so the files these tests write and read stay out of
    // the user's own locations.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // Closing the last window, as Ctrl+Q and close() do here, must not end the application before
    // the remaining slots run.
    QApplication::setQuitOnLastWindowClosed(false);
    // Writes three entries with four models in all. Tests rely on their order, and on the second
    // entry having no display manufacturer. That is why its rows show the vendor alone, while the
    // third shows "display / vendor".
    QVERIFY(write(
        path(QStringLiteral("profile.drprofile")),
        profile({profileEntry(QStringLiteral("LG Electronics"), QStringLiteral("HL-DT-ST"),
                              {QStringLiteral("DVDRAM GH24NSD1")}),
                 profileEntry(QString(), QStringLiteral("ASUS"),
                              {QStringLiteral("DRW-24D5MT"), QStringLiteral("BW-16D1HT")}),
                 profileEntry(QStringLiteral("Pioneer"), QStringLiteral("PIONEER"), {QStringLiteral("DVR-103")})})));
    // A is plain and closed. B has its tray open and is external over USB, so the eject button
    // reads Close Tray for it. C carries a mounted disc, so ejecting it fails with a reason.
    _threeDrives = {drive(QStringLiteral("A"), QStringLiteral("Dell"), QStringLiteral("DVR-103"),
                          QStringLiteral("Internal"), QStringLiteral("SATA")),
                    withKeys(drive(QStringLiteral("B"), QStringLiteral("HL-DT-ST"), QStringLiteral("DVDRAM GH24NSD1"),
                                   QStringLiteral("External"), QStringLiteral("USB")),
                             QStringLiteral("<key>TrayOpen</key><true/>")),
                    withKeys(drive(QStringLiteral("C"), QStringLiteral("ACME"), QStringLiteral("Busy Writer"),
                                   QStringLiteral("Internal"), QStringLiteral("ATAPI")),
                             mountedDisc)};
}

void tst_AppWindowInteraction::init()
{
    // Clears saved column layouts and widths that an earlier test or run may have left behind.
    QSettings().clear();
    _service.install();
    // Every test starts from the shared profile. sortingReadsAsPeopleDo and the bad-profile row
    // replace it afterwards.
    useProfile(path(QStringLiteral("profile.drprofile")));
}

void tst_AppWindowInteraction::cleanup()
{
    // Dropping the window before clearing the settings means the next test builds a fresh window
    // over empty settings.
    _window.reset();
    QSettings().clear();
}

QString tst_AppWindowInteraction::simulate(const QString& text)
{
    // Returns the path of the served simulation file. statusBarNamesTheProfileAndTheDrives expects
    // this path in the source label.
    return _drives.serve(_service, text);
}

void tst_AppWindowInteraction::open(int connectedRows)
{
    _window = AppWindow::appWindow(_service);
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), connectedRows);
}

void tst_AppWindowInteraction::clickRow(QTableView* table, int viewRow)
{
    // visualRect works in view coordinates, so viewRow counts rows as shown, not rows of the data
    // source.
    const QRect cell = table->visualRect(table->model()->index(viewRow, 0));
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList tst_AppWindowInteraction::shownColumn(const QTableView* table, int column) const
{
    QStringList texts;
    // Counts rows of the view's model, so hidden rows are skipped and sorted rows come in display
    // order.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts.append(table->model()->index(row, column).data().toString());
    return texts;
}

void tst_AppWindowInteraction::hotPlugKeepsTheSelectionOnItsDrive()
{
    // A leaves while B is selected, then comes back.
    simulate(simulationWithEvents(_threeDrives,
                                  {{0.6, QStringLiteral("A"), QStringLiteral("Disappear")},
                                   {0.6, QStringLiteral("A"), QStringLiteral("Appear")}}));
    open(3);
    QTableView* connected = _window->connectedTable();
    // View row 1 is B while A is still present.
    clickRow(connected, 1);
    // The pane keeps free-text names whole.
    QVERIFY2(details().contains(QStringLiteral("ProductName: DVDRAM GH24NSD1\n")), qPrintable(details()));
    QVERIFY(details().contains(QStringLiteral("PhysicalInterconnect: USB\n")));

    // Waits for A's Disappear event. B then moves from row 1 to row 0.
    QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 2);
    // B is row 0 now, and still the selected, detailed and ejectable drive.
    QCOMPARE(AppWindow::selectedRow(connected), 0);
    QCOMPARE(_window->rowLastDetailed(), 0);
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("B"));
    QVERIFY(details().contains(QStringLiteral("DVDRAM GH24NSD1")));
    QVERIFY(_window->ejectButton()->isEnabled());

    // C took B's old row: clicking it shows C, and Eject acts on C.
    clickRow(connected, 1);
    QVERIFY2(details().contains(QStringLiteral("ProductName: Busy Writer\n")), qPrintable(details()));
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("C"));

    // A comes back in front: C's row moves down, the selection with it.
    QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 3);
    QCOMPARE(AppWindow::selectedRow(connected), 2);
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("C"));
}

void tst_AppWindowInteraction::driveThatLeavesTakesEjectWithIt()
{
    // Only B leaves, and B is the drive the test selects.
    simulate(simulationWithEvents(_threeDrives, {{0.6, QStringLiteral("B"), QStringLiteral("Disappear")}}));
    open(3);
    QTableView* connected = _window->connectedTable();
    clickRow(connected, 1);
    // Kept so the test can check that the pane still ends with B's old text after B leaves.
    const QString shown = details();
    QVERIFY(_window->ejectButton()->isEnabled());

    QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 2);
    // The status message names vendor then model, then "disconnected".
    QCOMPARE(statusMessage(), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1 disconnected"));
    // The pane keeps the text of the drive that left, marked; nothing else is selected or ejectable.
    QVERIFY2(details().startsWith(QStringLiteral("Disconnected 2")), qPrintable(details()));
    QVERIFY(details().endsWith(shown));
    QCOMPARE(AppWindow::selectedRow(connected), -1);
    QVERIFY(!_window->detailedDevice());
    QVERIFY(!_window->ejectButton()->isEnabled());
    // Fetches C's device object from the data source at row 1, using deviceKey, before trying to
    // eject with nothing detailed.
    const auto c = tz::cast<DRDevice>(_window->tableViewDictForRow(connected, 1)->objectForKey(deviceKey));
    // With no detailed device, doEject must leave every drive alone. The closed tray of C checks
    // this.
    _window->doEject(nullptr);
    QVERIFY(!c->trayIsOpen());

    // The old row number is no reason to skip a click: row 1 (now C) shows C.
    clickRow(connected, 1);
    QVERIFY2(details().contains(QStringLiteral("Busy Writer")), qPrintable(details()));
}

void tst_AppWindowInteraction::arrivalsAreAnnounced()
{
    // Only C is attached at the start. B's description is spliced into the drive array just before
    // the Events key, marked Attached false, and its Appear event fires at 1.0.
    simulate(simulationWithEvents({_threeDrives.at(2)}, {{1.0, QStringLiteral("B"), QStringLiteral("Appear")}})
                 .replace(QStringLiteral("</array><key>Events</key>"),
                          withKeys(_threeDrives.at(1), QStringLiteral("<key>Attached</key><false/>"))
                              + QStringLiteral("</array><key>Events</key>")));
    open(1);
    // The drive there at the start is listed, not announced; the one plugged in later is
    // (a status-bar message, which expires as every one does).
    QCOMPARE(statusMessage(), QString());
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 2);
    QCOMPARE(statusMessage(), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1 connected"));
}

void tst_AppWindowInteraction::deviceAndSerialColumnsAreOffered()
{
    // Two drives that differ only in their identifier path, plus a serial number on the first.
    simulate(simulation({withKeys(drive(QStringLiteral("/dev/sr0"), QStringLiteral("HL-DT-ST"),
                                        QStringLiteral("DVDRAM GH24NSD1"), QStringLiteral("Internal"),
                                        QStringLiteral("SATA")),
                                  QStringLiteral("<key>SerialNumber</key><string>K1ZE4G93712</string>")),
                         drive(QStringLiteral("/dev/sr1"), QStringLiteral("HL-DT-ST"), QStringLiteral("DVDRAM GH24NSD1"),
                               QStringLiteral("Internal"), QStringLiteral("SATA"))}));
    // Columns saved before there were five: Manufacturer moved to the front.
    {
        // A three-column model stands in for the saved layout. Moving section 1 to visual 0 puts
        // Manufacturer first, and its header state is stored under the key the window reads.
        QStandardItemModel three(0, 3);
        QTableView old;
        old.setModel(&three);
        old.horizontalHeader()->moveSection(1, 0);
        QSettings().setValue(QStringLiteral("AppWindow/connectedColumns"), old.horizontalHeader()->saveState());
    }
    open(2);
    QTableView* connected = _window->connectedTable();
    QHeaderView* header = connected->horizontalHeader();
    // The saved order still applies to the five-column table: logical column 1 (Manufacturer)
    // shows at visual position 0.
    QCOMPARE(header->visualIndex(1), 0);
    // tableToText writes only visible columns, in visual order. Logical 1, 0 and 2 give
    // Manufacturer, Model, Supported.
    const QString threeColumns = QStringLiteral("Manufacturer\tModel\tSupported\n");

    // Two identical drives, told apart by the Model cell's tooltip.
    const auto tip = [connected](int row) { return connected->model()->index(row, 0).data(Qt::ToolTipRole).toString(); };
    QCOMPARE(tip(0), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1, Internal via SATA\nDevice: /dev/sr0\nSerial: K1ZE4G93712"));
    // No Serial line at all when the drive has no serial number, not an empty one.
    QCOMPARE(tip(1), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1, Internal via SATA\nDevice: /dev/sr1"));

    // Hidden at first: the saved table keeps its three columns.
    QCOMPARE(header->count(), 5);
    QVERIFY(header->isSectionHidden(3) && header->isSectionHidden(4));
    QVERIFY(_window->tableToText(connected).startsWith(threeColumns));

    // The header's menu shows them.
    QMenu* menu = _window->columnsMenu();
    QVERIFY(menu);
    // Emitting the header's signal stands in for a right-click at that point.
    Q_EMIT header->customContextMenuRequested(QPoint(10, 5));
    QTRY_VERIFY(menu->isVisible());
    QStringList titles;
    for (const QAction* item : menu->actions()) {
        titles.append(item->text());
        // Both extra columns start hidden, so their actions are checkable and unchecked.
        QVERIFY(item->isCheckable() && !item->isChecked());
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Device"), QStringLiteral("Serial")}));
    // Action 1 is Serial. Triggering it shows logical column 4.
    menu->actions().at(1)->trigger();
    menu->hide();
    QVERIFY(!header->isSectionHidden(4));
    // Serial goes after the three visible columns. The second drive has no serial, which leaves a
    // trailing tab before the newline.
    QCOMPARE(_window->tableToText(connected),
             QStringLiteral("Manufacturer\tModel\tSupported\tSerial\n"
                            "HL-DT-ST\tHL-DT-ST DVDRAM GH24NSD1, Internal via SATA\tSupported\tK1ZE4G93712\n"
                            "HL-DT-ST\tHL-DT-ST DVDRAM GH24NSD1, Internal via SATA\tSupported\t\n"));

    // The choice outlives the window.
    _window->window()->close();
    _window.reset();
    open(2);
    header = _window->connectedTable()->horizontalHeader();
    QVERIFY(header->isSectionHidden(3));
    QVERIFY(!header->isSectionHidden(4));
    Q_EMIT header->customContextMenuRequested(QPoint(10, 5));
    QTRY_VERIFY(_window->columnsMenu()->isVisible());
    QVERIFY(_window->columnsMenu()->actions().at(1)->isChecked());
    _window->columnsMenu()->hide();
}

void tst_AppWindowInteraction::ejectFollowsTheTrayAndTheKeyboard()
{
    simulate(simulation(_threeDrives));
    open(3);
    QMainWindow* window = _window->window();
    // Ctrl+E and the other shortcuts only reach the window's actions once it is the active window.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView* connected = _window->connectedTable();
    QPushButton* eject = _window->ejectButton();
    QCOMPARE(eject->text(), QStringLiteral("Eject"));
    // With nothing selected there is no drive to eject, so the button starts disabled.
    QVERIFY(!eject->isEnabled());

    clickRow(connected, 1); // B: tray open
    QCOMPARE(eject->text(), QStringLiteral("Close Tray"));
    // The menu item follows the button and keeps its access key and Ctrl+E shortcut.
    QCOMPARE(item("actionEject")->text(), QStringLiteral("&Close Tray"));
    QCOMPARE(item("actionEject")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    // The device pointer is taken now, so the tray state can be followed after the button text
    // changes.
    const DRDevicePtr b = _window->detailedDevice();
    QTRY_VERIFY(!b->trayIsOpen()); // the drive answers on a later turn
    QTRY_COMPARE(eject->text(), QStringLiteral("Eject"));

    // Waits until the button is enabled again before the second press, so that press is not lost.
    QTRY_VERIFY(eject->isEnabled());
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(b->trayIsOpen());
    QTRY_COMPARE(eject->text(), QStringLiteral("Close Tray"));

    clickRow(connected, 0); // A: closed
    QCOMPARE(eject->text(), QStringLiteral("Eject"));
}

void tst_AppWindowInteraction::failedEjectShowsTheReason()
{
    simulate(simulation(_threeDrives));
    open(3);
    // View row 2 is C, so the eject fails.
    clickRow(_window->connectedTable(), 2); // C: a mounted disc
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    // The failure names vendor and model, the operation, and the reason from the simulation.
    const QString failure = QStringLiteral("Device ACME Busy Writer failed to open: its disc is mounted; unmount it first");
    QTRY_COMPARE(statusMessage(), failure);
    // Any newer message replaces the failure at once.
    _window->showStatusMessage(QStringLiteral("next"));
    QCOMPARE(statusMessage(), QStringLiteral("next"));

    // A later success on another drive takes the old failure away.
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QTRY_COMPARE(statusMessage(), failure);
    clickRow(_window->connectedTable(), 1); // B: tray open
    // B's tray closes successfully, and that success clears the failure left in the status bar.
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QTRY_COMPARE(statusMessage(), QString());

    // Left alone, a failure goes after about ten seconds.
    clickRow(_window->connectedTable(), 2);
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QTRY_COMPARE(statusMessage(), failure);
    QElapsedTimer shown;
    shown.start();
    // Waits up to the timeout plus two seconds of slack for the failure to go.
    QTRY_COMPARE_WITH_TIMEOUT(statusMessage(), QString(), AppWindow::statusMessageTimeout + 2000);
    // Checks that the message lasted at least half the timeout, so it is not cleared straight
    // away.
    QVERIFY2(shown.elapsed() > AppWindow::statusMessageTimeout / 2, qPrintable(QString::number(shown.elapsed())));
}

void tst_AppWindowInteraction::searchFiltersTheSupportedDrives()
{
    // No drives, so only the supported table has rows, from the profile's four models.
    simulate(simulation({}));
    open(0);
    QTableView* supported = _window->supportedTable();
    // Read before searching, so it can be compared after filtering.
    const QString count = _window->count()->text();
    QTest::keyClicks(_window->searchField(), QStringLiteral("asus"));
    // "asus" matches the second entry's vendor whatever the letter case. Its two models come back
    // in profile order.
    QCOMPARE(shownColumn(supported, 0), (QStringList{QStringLiteral("DRW-24D5MT"), QStringLiteral("BW-16D1HT")}));
    // The count keeps counting the profile; the data source keeps its rows.
    QCOMPARE(_window->count()->text(), count);
    // numberOfRowsInTableView counts the data source, which keeps all four rows under the filter.
    QCOMPARE(_window->numberOfRowsInTableView(supported), 4);
    // What is saved is what is shown.
    QCOMPARE(_window->tableToText(supported),
             QStringLiteral("Model\tManufacturer\nDRW-24D5MT\tASUS\nBW-16D1HT\tASUS\n"));
    // Clicking a filtered row details that drive.
    clickRow(supported, 1);
    QVERIFY2(details().contains(QStringLiteral("Device Information")), qPrintable(details()));
    QCOMPARE(_window->rowLastDetailed(), 2);

    // Models match too, in any letter case.
    _window->searchField()->setText(QStringLiteral("dvr-1"));
    QCOMPARE(shownColumn(supported, 0), QStringList{QStringLiteral("DVR-103")});
    _window->searchField()->clear();
    // Clearing the search brings back all four rows.
    QCOMPARE(supported->model()->rowCount(), 4);
}

void tst_AppWindowInteraction::sortingLeavesTheRowsInModelOrder()
{
    simulate(simulation(_threeDrives));
    open(3);
    QTableView* supported = _window->supportedTable();
    // The profile's order: first entry, then the second's two models, then the third's.
    const QStringList modelOrder{QStringLiteral("DVDRAM GH24NSD1"), QStringLiteral("DRW-24D5MT"),
                                 QStringLiteral("BW-16D1HT"), QStringLiteral("DVR-103")};
    QCOMPARE(shownColumn(supported, 0), modelOrder); // unsorted at first

    QHeaderView* header = supported->horizontalHeader();
    // A click on section 0 of the header sorts the Model column in ascending order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    // Ascending text order: BW before DR, DRW before DVD, DVD before DVR.
    const QStringList sorted{QStringLiteral("BW-16D1HT"), QStringLiteral("DRW-24D5MT"),
                             QStringLiteral("DVDRAM GH24NSD1"), QStringLiteral("DVR-103")};
    QCOMPARE(shownColumn(supported, 0), sorted);
    QCOMPARE(_window->tableToText(supported).section(u'\n', 1, 1), QStringLiteral("BW-16D1HT\tASUS"));
    // The data source answers in model order.
    QCOMPARE(tz::describe(_window->tableViewObjectValueForTableColumnRow(supported, modelKey, 0)), modelOrder.first());
    // A click on the first row shown details BW-16D1HT (model row 2).
    clickRow(supported, 0);
    // Both calls report source rows. View row 0 after sorting is source row 2.
    QCOMPARE(_window->rowLastDetailed(), 2);
    QCOMPARE(AppWindow::selectedRow(supported), 2);

    // The connected table sorts as well; the eject button follows the drive, not the row.
    QTableView* connected = _window->connectedTable();
    // The Model cells start with the vendor. In descending order, B's "HL-DT-ST…" comes before A's
    // "Dell…", which comes before C's "ACME…", so view row 0 is B.
    connected->sortByColumn(0, Qt::DescendingOrder);
    clickRow(connected, 0); // HL-DT-ST DVDRAM GH24NSD1 (B), model row 1
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("B"));
    QCOMPARE(_window->ejectButton()->text(), QStringLiteral("Close Tray"));
}

void tst_AppWindowInteraction::emptyStateAndModelColumnWidth()
{
    // B is in the file but detached, and appears at 0.3. The window opens with no connected rows.
    simulate(simulationWithEvents({withKeys(_threeDrives[1], QStringLiteral("<key>Attached</key><false/>"))},
                                  {{0.3, QStringLiteral("B"), QStringLiteral("Appear")}}));
    open(0);
    // Wide enough that the Model column can hold its whole text.
    _window->window()->resize(1400, 700); // room for the longest model
    QTableView* connected = _window->connectedTable();
    QLabel* empty = _window->emptyConnectedLabel();
    QVERIFY(empty);
    QCOMPARE(empty->text(), QStringLiteral("No optical drives connected"));
    QVERIFY(empty->isVisible());
    // The empty-state label covers the table's viewport exactly.
    QCOMPARE(empty->geometry(), connected->viewport()->rect());

    QTRY_COMPARE(_window->numberOfRowsInTableView(connected), 1);
    // The label hides as soon as a drive arrives.
    QVERIFY(!empty->isVisible());
    // The model's text fits its column.
    const QString model = connected->model()->index(0, 0).data().toString();
    QVERIFY(model.contains(QStringLiteral("External via USB")));
    // The column must be at least as wide as the text's pixel advance in the table's font.
    QVERIFY2(connected->columnWidth(0) >= connected->fontMetrics().horizontalAdvance(model),
             qPrintable(QString::number(connected->columnWidth(0))));
}

void tst_AppWindowInteraction::columnWidthsAreKept()
{
    simulate(simulation({}));
    open(0);
    // The Model column takes the spare width; the others keep what the user made them.
    _window->window()->resize(1200, 600);
    QTRY_COMPARE(_window->window()->width(), 1200);
    _window->supportedTable()->horizontalHeader()->resizeSection(1, 321);
    _window->connectedTable()->horizontalHeader()->resizeSection(1, 123);
    // close() returns true when the window accepts the close. The widths are expected to be saved
    // by then.
    QVERIFY(_window->window()->close());
    _window.reset();

    open(0);
    // The reopened window restores the exact pixel widths of column 1 in both tables.
    QCOMPARE(_window->supportedTable()->columnWidth(1), 321);
    QCOMPARE(_window->connectedTable()->columnWidth(1), 123);
}

void tst_AppWindowInteraction::keyboard()
{
    simulate(simulation(_threeDrives));
    open(3);
    QMainWindow* window = _window->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView* connected = _window->connectedTable();

    // Tab leaves the table instead of walking its cells.
    connected->setFocus();
    QTRY_VERIFY(connected->hasFocus());
    // One Tab press must move focus out of the table, not to the next cell.
    QTest::keyClick(connected, Qt::Key_Tab);
    QVERIFY(!connected->hasFocus());

    // Ctrl+C: the selected row of the focused table, as the table shows it.
    connected->setFocus();
    // Focus stays on the connected table. The click selects B, whose row Ctrl+C copies.
    clickRow(connected, 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    // Cells follow the connected table's shown order, Model, Manufacturer, Supported, joined by
    // tabs and ending in a newline.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("HL-DT-ST DVDRAM GH24NSD1, External via USB\tHL-DT-ST\tSupported\n"));
    QTableView* supported = _window->supportedTable();
    supported->setFocus();
    // The supported table is unsorted, so view row 3 is the third entry's model. That entry has a
    // display manufacturer, so its cell reads "display / vendor".
    clickRow(supported, 3);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DVR-103\tPioneer / PIONEER\n"));

    // Ctrl+F goes to the search box.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(_window->searchField()->hasFocus());

    // Ctrl+Q closes the window (and would end the program's event loop).
    QCOMPARE(item("actionQuit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // Quit only closes the window. setQuitOnLastWindowClosed(false) in initTestCase keeps the
    // test's event loop running.
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
}

void tst_AppWindowInteraction::helpWindowClosesFromTheKeyboard_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    // Ctrl+W needs a modifier, so each row carries a full key combination.
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void tst_AppWindowInteraction::helpWindowClosesFromTheKeyboard()
{
    QFETCH(QKeyCombination, keys);
    // QPointer turns null when the window is destroyed, so this test needs the window deleted, not
    // just hidden.
    const QPointer<HelpWindow> help = HelpWindow::showHelpWindow();
    QApplication::setActiveWindow(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Sends the key and modifiers from the row's combination.
    QTest::keyClick(help.data(), keys.key(), keys.keyboardModifiers());
    QTRY_VERIFY(help.isNull());
}

void tst_AppWindowInteraction::rowMenuActsOnTheRowUnderThePointer()
{
    simulate(simulation(_threeDrives));
    open(3);
    QTableView* connected = _window->connectedTable();
    // Selecting a supported row first puts the detailed row elsewhere. The menu must then move the
    // selection to the connected row.
    clickRow(_window->supportedTable(), 0);
    // Centre of view row 2, which is C.
    const QPoint onRow = connected->visualRect(connected->model()->index(2, 0)).center();
    Q_EMIT connected->customContextMenuRequested(onRow);
    QMenu* menu = _window->rowContextMenu();
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->text());
        // Every action is enabled on a connected drive, including Eject for C, which has a mounted
        // disc.
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    }
    QCOMPARE(texts,
             (QStringList{QStringLiteral("&Eject"), QStringLiteral("&Copy"), QStringLiteral("Save &Details as Text…")}));
    // The row under the pointer is now the one selected and shown.
    QCOMPARE(AppWindow::selectedRow(connected), 2);
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("C"));
    menu->close();

    // On a supported drive there is nothing to eject.
    QTableView* supported = _window->supportedTable();
    // Opens the same menu over supported row 1, a model with no drive behind it.
    Q_EMIT supported->customContextMenuRequested(supported->visualRect(supported->model()->index(1, 0)).center());
    QTRY_VERIFY(menu->isVisible());
    // Eject is disabled there, while Copy stays enabled.
    QVERIFY(!item("actionEject")->isEnabled());
    QVERIFY(item("actionCopy")->isEnabled());
    menu->close();
}

void tst_AppWindowInteraction::statusBarNamesTheProfileAndTheDrives()
{
    const QString file = simulate(simulation(_threeDrives));
    open(3);
    // fullText holds the whole source description. text() is what the label shows after eliding.
    const QString text = _window->sourceLabel()->fullText();
    QVERIFY2(text.contains(path(QStringLiteral("profile.drprofile"))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("simulated from ") + file), qPrintable(text));
    QVERIFY(_window->sourceLabel()->isVisible());
    QCOMPARE(_window->sourceLabel()->toolTip(), text);
    QCOMPARE(statusMessage(), QString());
    QVERIFY(!_window->problemBanner()->isVisible());

    // The paths give way to the messages: a third of the bar at most, shortened in the middle.
    QStatusBar* bar = _window->window()->statusBar();
    // Tried at two widths. The label may use a third of the bar, with one pixel allowed for
    // rounding, and its shown text must fit its width.
    for (const int width : {933, 1400}) {
        _window->window()->resize(width, 600);
        QTRY_COMPARE(_window->window()->width(), width);
        QTRY_VERIFY2(_window->sourceLabel()->width() <= bar->width() / 3 + 1,
                     qPrintable(QStringLiteral("%1 of %2").arg(_window->sourceLabel()->width()).arg(bar->width())));
        const QString shown = _window->sourceLabel()->text();
        QVERIFY2(_window->sourceLabel()->fontMetrics().horizontalAdvance(shown) <= _window->sourceLabel()->width(),
                 qPrintable(shown));
        // It still starts with "Profile: " and contains an ellipsis, so the text is shortened in
        // the middle rather than at the start.
        QVERIFY2(shown.startsWith(QStringLiteral("Profile: ")) && shown.contains(u'\u2026'), qPrintable(shown));
    }
    _window.reset();

    // Built-in profile and system drives. The label must name the built-in profile and end with
    // the drive source.
    useProfile(DeviceSupportProfile::builtInPath);
    _service.useSystemDrives();
    // appWindow is called directly, because open() would demand a fixed number of connected rows.
    _window = AppWindow::appWindow(_service);
    QVERIFY2(_window->sourceLabel()->fullText().contains(QStringLiteral("Profile: the built-in profile")),
             qPrintable(_window->sourceLabel()->fullText()));
    QVERIFY2(_window->sourceLabel()->fullText().endsWith(QStringLiteral("Drives: udev")),
             qPrintable(_window->sourceLabel()->fullText()));
}

void tst_AppWindowInteraction::badDataFilesAreNamedInTheWindow_data()
{
    QTest::addColumn<bool>("badProfile");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("message");
    const QString garbage = QStringLiteral("no property list here\n");
    // %1 is filled with the garbage file's path in the test, through message.arg.
    QTest::newRow("profile") << true << garbage << QStringLiteral("The profile \u201c%1\u201d is not a property list");
    QTest::newRow("simulation") << false << garbage
                                << QStringLiteral("The drive simulation \u201c%1\u201d is not a property list");
    // A drive without WriteCapabilities rejects the whole simulation, so no drives are shown.
    QTest::newRow("simulation with a drive that writes nothing")
        << false << simulation({QStringLiteral("<dict><key>Identifier</key><string>reader</string></dict>")})
        << QStringLiteral("The drive simulation \u201c%1\u201d has drive \"reader\" without \"WriteCapabilities\": "
                          "no drives are shown.");
}

void tst_AppWindowInteraction::badDataFilesAreNamedInTheWindow()
{
    QFETCH(bool, badProfile);
    QFETCH(QString, contents);
    QFETCH(QString, message);
    const QString garbage = path(QStringLiteral("garbage"));
    QVERIFY(write(garbage, contents));
    // For a bad profile, the simulation is valid and empty and the profile becomes the garbage
    // file. Otherwise the shared profile stays and the simulation file is the garbage.
    if (badProfile) {
        simulate(simulation({}));
        useProfile(garbage);
    } else {
        _service.useSimulatedDrives(garbage);
    }
    _window = AppWindow::appWindow(_service);
    QVERIFY(_window->window()->isVisible());
    // Over the tables, whole at any width, and there to stay while the file is wrong.
    const QLabel* problem = _window->problemText();
    // startsWith allows the message to go on with more text after the expected part.
    QVERIFY2(problem->text().startsWith(message.arg(garbage)), qPrintable(problem->text()));
    // At each width the banner stays visible and the label is at least as tall as its wrapped text
    // needs, so no line is cut off.
    for (const int width : {1400, 933, 600}) {
        _window->window()->resize(width, 600);
        QTRY_VERIFY(_window->problemBanner()->isVisible());
        QTRY_VERIFY2(problem->height() >= problem->heightForWidth(problem->width()),
                     qPrintable(QStringLiteral("%1 px: %2 high, %3 needed")
                                    .arg(width)
                                    .arg(problem->height())
                                    .arg(problem->heightForWidth(problem->width()))));
        QVERIFY(problem->width() > 0);
    }
    // A status message does not hide or replace the banner.
    _window->showStatusMessage(QStringLiteral("Saved to somewhere"));
    QVERIFY(_window->problemBanner()->isVisible());
    // A bad profile leaves zero supported drives in the count. A bad simulation still lists the
    // profile's four models.
    if (badProfile)
        QCOMPARE(_window->count()->text(), QStringLiteral("0 Supported Drives in This Version of OS-X"));
    else
        QCOMPARE(_window->numberOfRowsInTableView(_window->supportedTable()), 4);
}

void tst_AppWindowInteraction::aboutBox()
{
    simulate(simulation({}));
    open(0);
    QCOMPARE(item("actionAbout")->text(), QStringLiteral("&About Burner Catalogue"));
    item("actionAbout")->trigger();
    const auto* box = _window->window()->findChild<QMessageBox*>(QStringLiteral("aboutBox"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Non-modal, so the test goes on without running a dialog's own event loop.
    QVERIFY(!box->isModal());
    QVERIFY(box->text().contains(AppInfo::version()));
    QVERIFY(box->text().contains(QStringLiteral("MIT License")));
    // The About text names the profile file in use.
    QVERIFY2(box->text().contains(path(QStringLiteral("profile.drprofile"))), qPrintable(box->text()));
}

void tst_AppWindowInteraction::filteringAndSortingLeaveThePaneAlone()
{
    simulate(simulation(_threeDrives));
    open(3);
    QTableView* supported = _window->supportedTable();
    QTableView* connected = _window->connectedTable();
    // A supported model picked under a search, then a connected drive.
    QTest::keyClicks(_window->searchField(), QStringLiteral("gh24"));
    clickRow(supported, 0);
    clickRow(connected, 1); // B
    const QString shown = details();
    QCOMPARE(_window->detailedDevice()->identifier(), QStringLiteral("B"));
    QVERIFY(_window->ejectButton()->isEnabled());

    // Checks the pane text, the last detailed view, the detailed drive B and the eject button. The
    // reason names the step that broke it.
    const auto paneIsUnchanged = [&](const char* after) {
        QVERIFY2(details() == shown, after);
        QVERIFY2(_window->viewLastDetailed() == connected, after);
        QVERIFY2(_window->detailedDevice() && _window->detailedDevice()->identifier() == QStringLiteral("B"), after);
        QVERIFY2(_window->ejectButton()->isEnabled(), after);
    };
    _window->searchField()->clear();
    paneIsUnchanged("clearing the search");
    QTest::keyClicks(_window->searchField(), QStringLiteral("no such drive"));
    paneIsUnchanged("a search that hides the supported row");
    _window->searchField()->clear();
    QHeaderView* header = supported->horizontalHeader();
    // Three clicks on the Manufacturer header, each changing the sort. None of them may move the
    // pane.
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        paneIsUnchanged("sorting the supported table");
    }
    connected->sortByColumn(0, Qt::DescendingOrder);
    paneIsUnchanged("sorting the connected table");

    // A click still moves it.
    clickRow(supported, 0);
    QVERIFY(details() != shown);
}

void tst_AppWindowInteraction::sortingReadsAsPeopleDo()
{
    const QString file = path(QStringLiteral("sorting.drprofile"));
    // Mixed letter case and numbers in one entry, written in an order that matches none of the
    // expected results.
    QVERIFY(write(file, profile({profileEntry(QString(), QStringLiteral("Vendor"),
                                              {QStringLiteral("ZIPCD"), QStringLiteral("iHAS124"),
                                               QStringLiteral("drive 10"), QStringLiteral("DRDevice"),
                                               QStringLiteral("drive 9"), QStringLiteral("Dell")})})));
    useProfile(file);
    simulate(simulation({}));
    open(0);
    QTableView* supported = _window->supportedTable();
    supported->sortByColumn(0, Qt::AscendingOrder);
    // Letter case is ignored and numbers compare by value. "dell" < "drdevice" < "drive"; "drive
    // 9" comes before "drive 10"; "iHAS124" comes before "ZIPCD".
    QCOMPARE(shownColumn(supported, 0),
             (QStringList{QStringLiteral("Dell"), QStringLiteral("DRDevice"), QStringLiteral("drive 9"),
                          QStringLiteral("drive 10"), QStringLiteral("iHAS124"), QStringLiteral("ZIPCD")}));
    supported->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(shownColumn(supported, 0).first(), QStringLiteral("ZIPCD"));
}

void tst_AppWindowInteraction::searchBoxClearsAndSaysWhenNothingMatches()
{
    simulate(simulation({}));
    open(0);
    QLineEdit* search = _window->searchField();
    QLabel* noMatch = _window->noMatchLabel();
    QTest::keyClicks(search, QStringLiteral("asus"));
    QVERIFY(!noMatch->isVisible());
    // Typing on gives "asusx", which matches nothing.
    QTest::keyClicks(search, QStringLiteral("x"));
    QCOMPARE(_window->supportedTable()->model()->rowCount(), 0);
    QVERIFY(noMatch->isVisible());
    // The label quotes the whole search text.
    QCOMPARE(noMatch->text(), QStringLiteral("No supported drive matches \u201casusx\u201d"));
    // It covers the supported table's viewport, as the empty-state label covers the connected one.
    QCOMPARE(noMatch->geometry(), _window->supportedTable()->viewport()->rect());

    // Escape in the search box clears it, which brings back all four rows and hides the label.
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(_window->supportedTable()->model()->rowCount(), 4);
    QVERIFY(!noMatch->isVisible());
}

void tst_AppWindowInteraction::menusHaveAccessKeys_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QChar>("key"); // Alt and this key open the menu
    QTest::newRow("File") << QStringLiteral("fileMenu") << QChar(u'F');
    QTest::newRow("Edit") << QStringLiteral("editMenu") << QChar(u'E');
    QTest::newRow("Drive") << QStringLiteral("driveMenu") << QChar(u'D');
    QTest::newRow("Help") << QStringLiteral("helpMenu") << QChar(u'H');
}

void tst_AppWindowInteraction::menusHaveAccessKeys()
{
    QFETCH(QString, menu);
    QFETCH(QChar, key);
    simulate(simulation({}));
    open(0);
    QMainWindow* window = _window->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* opened = window->findChild<QMenu*>(menu);
    QVERIFY(opened);
    // Qt::Key values for letters equal their upper-case character codes, so the QChar converts
    // straight into the key.
    QTest::keyClick(window, Qt::Key(key.unicode()), Qt::AltModifier);
    QTRY_VERIFY(opened->isVisible());

    // Each item has an access key of its own within its menu.
    QSet<QChar> keys;
    for (const QAction* action : opened->actions()) {
        if (action->isSeparator())
            continue;
        // mnemonic is empty when the text has no '&' marker.
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(action->text()));
        // The letter after the first '&', in upper case, so "&c" and "&C" in one menu count as the
        // same key.
        const QChar letter = action->text().at(action->text().indexOf(u'&') + 1).toUpper();
        QVERIFY2(!keys.contains(letter), qPrintable(action->text()));
        keys.insert(letter);
    }
    opened->close();
}

void tst_AppWindowInteraction::helpWindowListsEveryOption()
{
    // Nothing else has to open first: the help window is shown on its own.
    const QPointer<HelpWindow> help = HelpWindow::showHelpWindow();
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    const QList<CommandLine::OptionHelp> options = CommandLine::optionHelp();
    // At least nine options. Each option's synopsis and description must appear in the shown text.
    QVERIFY(options.size() >= 9);
    for (const CommandLine::OptionHelp& option : options) {
        QVERIFY2(text.contains(option.synopsis), qPrintable(option.synopsis));
        QVERIFY2(text.contains(option.description), qPrintable(option.description));
    }
    // These flags must appear by name, whatever optionHelp returns.
    for (const char* name : {"--list", "--details", "--eject", "--json", "--verbose", "--profile", "--simulate"})
        QVERIFY2(text.contains(QString::fromLatin1(name)), name);
    // The text lists the options themselves, not a generic "[options]" placeholder.
    QVERIFY(!text.contains(QStringLiteral("[options]")));
    // The desktop adds the program's name to the title; the title does not repeat it.
    QVERIFY2(!help->windowTitle().contains(AppInfo::displayName()), qPrintable(help->windowTitle()));
    help->close();
}

// Creates the application object and runs the private slots in their declared order.
QTEST_MAIN(tst_AppWindowInteraction)
#include "tst_AppWindowInteraction.moc"
