// The details pane and the eject button of the device window, over simulated drives.
#include <tzkit/Foundation/String.h>
#include "SimulatedDrives.h"
#include "support/PostedEvents.h"
#include "support/StdErrCapture.h"
#include "app/AppWindow.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DriveService.h"

#include "app/ReadableColours.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QScopeGuard>
#include <QStyle>

using namespace testfiles;

// Each test starts from init's three simulated drives and a new window; some tests replace them
// with a single drive that has paths.
class tst_AppWindowDetails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void connectedRowShowsInformationAndLiveStatus();
    void sameRowTwiceBuildsOnceAndStatusChangeRebuilds();
    void supportedRowShowsInformationOnly();
    void devicePathShowsIcons();
    void mountPointShowsIcons();
    void clickBelowTheRowsClearsThePane();
    void ejectTogglesTheTray();
    void failedEjectLogsOneLine();
    void everyTextFormIsTheCommandLinesText();
    void copyActsOnTheFocusedWidget();
    void pathColoursReadOnLightAndDark_data();
    void pathColoursReadOnLightAndDark();

private:
    // Paths inside the simulated drives' folder, used for profiles, device paths, mount points and
    // exported files.
    [[nodiscard]] QString path(const QString& name) const { return _drives.path(name); }
    // Replaces the served drive list; the QVERIFY inside returns only from this helper, though the
    // failure is still recorded.
    void simulate(const QStringList& drives);
    // One drive whose device path and mount point exist only up to this test's folder; the
    // simulation file's path.
    QString simulateDriveWithPaths();
    // Clicks the centre of the row's first cell in the viewport; an invalid rectangle, such as a
    // row that is not shown, fails the check.
    void clickRow(QTableView* table, int row);
    // Plain text of the pane, where each inline icon appears as U+FFFC.
    [[nodiscard]] QString details() const { return _window->detailText()->toPlainText(); }
    // Looks up a menu action by its object name.
    [[nodiscard]] QAction* item(const char* name) const { return _window->menuItem(QString::fromUtf8(name)); }
    // Posts a device status change for the drive of one connected row, as the drive service would.
    void postStatusChange(int connectedRow);

    SimulatedDrives _drives;
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
};

void tst_AppWindowDetails::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    QApplication::setQuitOnLastWindowClosed(false);
    // A profile that lists one supported drive; supportedRowShowsInformationOnly expects the
    // actual vendor name it gives.
    QVERIFY(write(path(QStringLiteral("profile.drprofile")),
                  profile({profileEntry(QStringLiteral("LG Electronics"), QStringLiteral("HL-DT-ST"),
                                        {QStringLiteral("GH24NSD1")})})));
    _service.install();
    // Read from the file just written; unlike the built-in profile, no path is passed with it.
    _service.setSupportProfile(DeviceSupportProfile::readProfile(path(QStringLiteral("profile.drprofile"))));
}

void tst_AppWindowDetails::init()
{
    // sr0 is closed with a blank disc, sr1's tray is open, and sr2 holds a mounted disc;
    // failedEjectLogsOneLine expects sr2's eject to fail, and supportedRowShowsInformationOnly
    // expects sr1's tray to stay open.
    simulate({withKeys(drive(QStringLiteral("sr0"), QStringLiteral("HL-DT-ST"), QStringLiteral("GH24NSD1"),
                             QStringLiteral("Internal"), QStringLiteral("SATA")),
                       closedWithBlankDisc),
              withKeys(drive(QStringLiteral("sr1"), QStringLiteral("ASUS"), QStringLiteral("SDRW-08D2S-U"),
                             QStringLiteral("External"), QStringLiteral("USB")),
                       QStringLiteral("<key>TrayOpen</key><true/>")),
              withKeys(drive(QStringLiteral("sr2"), QStringLiteral("ACME"), QStringLiteral("Busy Writer"),
                             QStringLiteral("Internal"), QStringLiteral("ATAPI")),
                       mountedDisc)});
    _window = AppWindow::appWindow(_service);
    // The window reads the drives asynchronously; no test proceeds until all three rows exist.
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 3);
}

void tst_AppWindowDetails::cleanup()
{
    _window.reset();
    QSettings().clear();
}

void tst_AppWindowDetails::simulate(const QStringList& drives)
{
    QVERIFY(!_drives.serve(_service, drives).isEmpty());
}

void tst_AppWindowDetails::clickRow(QTableView* table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void tst_AppWindowDetails::devicePathShowsIcons()
{
    // A drive whose path exists only up to its folder: an icon before every component.
    const QString devicePath = path(QStringLiteral("dev/sr9"));
    // Drops init's window before the drive set is replaced; a new window is built on the one-drive
    // simulation.
    _window.reset();
    simulate({withKeys(drive(devicePath, QStringLiteral("HL-DT-ST"), QStringLiteral("GH24NSD1"),
                             QStringLiteral("Internal"), QStringLiteral("SATA")),
                       closedWithBlankDisc)});
    _window = AppWindow::appWindow(_service);
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 1);
    clickRow(_window->connectedTable(), 0);

    QString iconic = devicePath;
    iconic.replace(u'/', QStringLiteral("/\ufffc")).prepend(QChar(0xFFFC));
    const QString text = details();
    // Device Path is the last section and comes after Device Status.
    QVERIFY2(text.endsWith(QStringLiteral("\nDevice Path\n") + iconic + u'\n'), qPrintable(text));
    QVERIFY(text.indexOf(QStringLiteral("\nDevice Path\n")) > text.indexOf(QStringLiteral("\nDevice Status\n")));
    // Counts image characters over every fragment in every block; the count must equal the number
    // of markers, so each marker is a real image.
    int images = 0;
    for (QTextBlock block = _window->detailText()->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            images += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    }
    QCOMPARE(images, iconic.count(QChar(0xFFFC)));
}

void tst_AppWindowDetails::mountPointShowsIcons()
{
    // A mounted disc: its mount point follows the device path (devicePathShowsIcons: nothing
    // follows without one).
    const QString devicePath = path(QStringLiteral("dev/sr9"));
    const QString mountPoint = path(QStringLiteral("media/DISC"));
    // The mount point is created, so the whole of it exists on disk.
    QVERIFY(QDir().mkpath(mountPoint));
    _window.reset();
    const QString mounted = QStringLiteral("<key>Media</key><dict><key>Type</key><string>DVDROM</string>"
                                           "<key>State</key><string>Complete</string><key>Mounted</key><true/>"
                                           "<key>MountPoint</key><string>%1</string></dict>")
                                .arg(mountPoint);
    simulate({withKeys(drive(devicePath, QStringLiteral("HL-DT-ST"), QStringLiteral("GH24NSD1"),
                             QStringLiteral("Internal"), QStringLiteral("SATA")),
                       mounted)});
    _window = AppWindow::appWindow(_service);
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 1);
    clickRow(_window->connectedTable(), 0);

    // Takes its argument by value, so replacing characters changes only the copy it returns.
    const auto iconic = [](QString path) {
        return path.replace(u'/', QStringLiteral("/\ufffc")).prepend(QChar(0xFFFC));
    };
    const QString text = details();
    // The mount point also appears as a plain key line, without icons, further up.
    QVERIFY2(text.contains(QStringLiteral("MountPoint: ") + mountPoint), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\nDevice Path\n") + iconic(devicePath) + QStringLiteral("\n\nMount Point\n")
                           + iconic(mountPoint) + u'\n'),
             qPrintable(text));
}

void tst_AppWindowDetails::postStatusChange(int connectedRow)
{
    // The row's dictionary holds the drive under deviceKey; that object becomes the notification's
    // object.
    const tz::DictionaryPtr row = _window->tableViewDictForRow(_window->connectedTable(), connectedRow);
    _service.notificationCenter()->postNotification({DRDeviceStatusChangedNotification, row->objectForKey(deviceKey)});
}

void tst_AppWindowDetails::connectedRowShowsInformationAndLiveStatus()
{
    QTableView* connected = _window->connectedTable();
    // With nothing clicked, the pane is empty, and saving and printing the details are off.
    QVERIFY(details().isEmpty());
    QVERIFY(!item("actionSaveDetailAsText")->isEnabled());
    QVERIFY(!item("actionPrintDetailView")->isEnabled());

    clickRow(connected, 0);
    // The window records which table and which row the pane was built from.
    QCOMPARE(_window->viewLastDetailed(), connected);
    QCOMPARE(_window->rowLastDetailed(), 0);
    QVERIFY(_window->ejectButton()->isEnabled());
    QVERIFY(item("actionSaveDetailAsText")->isEnabled());
    QVERIFY(item("actionPrintDetailView")->isEnabled());

    const QString text = details();
    // The heading ends with a space before its newline.
    QVERIFY2(text.startsWith(QStringLiteral("Device Information \n")), qPrintable(text));
    const qsizetype status = text.indexOf(QStringLiteral("\nDevice Status\n"));
    QVERIFY2(status > 0, qPrintable(text));
    // Information keys come before the status heading and status keys after it.
    QVERIFY(text.indexOf(QStringLiteral("VendorName: HL-DT-ST\n")) < status);
    QVERIFY(text.indexOf(QStringLiteral("IsTrayOpen: NO\n")) > status);

    // Key names are blue in the view; their values are not.
    QTextDocument* document = _window->detailText()->document();
    // Plain-text offsets equal document positions here, because each block separator and each
    // image counts as one character.
    const QTextBlock line = document->findBlock(int(text.indexOf(QStringLiteral("IsTrayOpen: NO"))));
    QVERIFY(line.isValid());
    QTextCursor cursor(line);
    // A cursor's character format is that of the character before it, so the cursor steps past the
    // first character of the line.
    cursor.movePosition(QTextCursor::Right); // the format of the first character
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
    cursor.movePosition(QTextCursor::EndOfBlock);
    // At the end of the block, the format is that of the value's last character.
    QVERIFY(cursor.charFormat().foreground().color() != QColor(Qt::blue));
}

void tst_AppWindowDetails::sameRowTwiceBuildsOnceAndStatusChangeRebuilds()
{
    QTableView* connected = _window->connectedTable();
    // Every rebuild of the pane emits contentsChanged, so an unchanged count means no rebuild
    // happened.
    QSignalSpy changes(_window->detailText()->document(), &QTextDocument::contentsChanged);
    clickRow(connected, 1); // selects on press, then the click on the same row
    const qsizetype afterFirst = changes.count();
    QVERIFY(afterFirst > 0);

    // A second click and a direct call to the selection handler for the same row must both leave
    // the pane alone.
    clickRow(connected, 1);
    _window->tableViewSelectionDidChange(connected);
    QCOMPARE(changes.count(), afterFirst);

    // A status change of any drive re-reads the selected one's status, though the row is the same.
    postStatusChange(0);
    // The rebuild may come after postNotification returns, so the check retries.
    QTRY_VERIFY(changes.count() > afterFirst);
    // The status change was for row 0, yet the pane stays on row 1 and only re-reads that row's
    // status.
    QCOMPARE(_window->rowLastDetailed(), 1);
    QVERIFY(details().contains(QStringLiteral("ProductName: SDRW-08D2S-U\n")));
}

void tst_AppWindowDetails::supportedRowShowsInformationOnly()
{
    QTableView* supported = _window->supportedTable();
    // A connected drive stays highlighted in its own table while the pane moves on.
    clickRow(_window->connectedTable(), 1);
    // Eject is on while a connected drive is detailed.
    QVERIFY(_window->ejectButton()->isEnabled());
    clickRow(supported, 0);
    // The supported table's click leaves row 1 selected in the connected table.
    QCOMPARE(AppWindow::selectedRow(_window->connectedTable()), 1);
    const QString text = details();
    QVERIFY2(text.startsWith(QStringLiteral("Device Information \n")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Device Status")));
    // A supported row's details end with the profile's ActualVendorName line.
    QVERIFY2(text.endsWith(QStringLiteral("\n\nActualVendorName: LG Electronics\n")), qPrintable(text));
    // Eject would act on a drive the pane does not show: it is off.
    QVERIFY(!_window->ejectButton()->isEnabled());
    QVERIFY(!item("actionEject")->isEnabled());

    // Status changes leave a supported drive's details alone.
    QSignalSpy changes(_window->detailText()->document(), &QTextDocument::contentsChanged);
    postStatusChange(0); // delivered before it returns
    QCOMPARE(changes.count(), 0);

    // Asked all the same, it touches no drive.
    StdErrCapture log;
    // Called with no sender, as a menu or button might call it while the pane shows a supported
    // drive.
    _window->doEject(nullptr);
    // The drive thread answers in order: once a later request is answered, so is any eject.
    QVERIFY(_service.requestAndWait(QStringLiteral("sr0"), DriveAction::CloseTray));
    // Delivers any replies already posted to the window, so a stray eject answer would be handled
    // before the checks.
    QVERIFY(testsupport::handlePostedEvents());
    QVERIFY(log.text().isEmpty());
    QCOMPARE(changes.count(), 0);
    const auto sr1 =
        tz::cast<DRDevice>(_window->tableViewDictForRow(_window->connectedTable(), 1)->objectForKey(deviceKey));
    // sr1's tray started open and is still open, so no eject reached it.
    QVERIFY(sr1->trayIsOpen());
}

void tst_AppWindowDetails::clickBelowTheRowsClearsThePane()
{
    QTableView* connected = _window->connectedTable();
    clickRow(connected, 2);
    QVERIFY(!details().isEmpty());

    // Ten pixels in and three above the viewport's bottom edge; this point must fall outside every
    // row.
    const QPoint below(10, connected->viewport()->height() - 3);
    QVERIFY2(!connected->indexAt(below).isValid(), "the table needs space below its rows");
    QTest::mouseClick(connected->viewport(), Qt::LeftButton, {}, below);
    QVERIFY(details().isEmpty());
    // Clearing the pane sets the detailed row to -1 and turns off saving, printing of details and
    // eject, while printing the document stays allowed.
    QCOMPARE(_window->rowLastDetailed(), -1);
    QVERIFY(!item("actionSaveDetailAsText")->isEnabled());
    QVERIFY(!item("actionPrintDetailView")->isEnabled());
    QVERIFY(!_window->validateMenuItem(item("actionPrintDetailView")));
    QVERIFY(_window->validateMenuItem(item("actionPrintDocument")));
    QVERIFY(!_window->ejectButton()->isEnabled());

    // Nothing selected: status changes do not bring the details back.
    postStatusChange(2); // delivered before it returns
    // Checked at once, because postNotification delivers before it returns.
    QVERIFY(details().isEmpty());
}

void tst_AppWindowDetails::ejectTogglesTheTray()
{
    QTableView* connected = _window->connectedTable();
    clickRow(connected, 0);
    const tz::DictionaryPtr row = _window->tableViewDictForRow(connected, 0);
    // The same device object is read after each press; its trayIsOpen is the drive's live state.
    const auto device = tz::cast<DRDevice>(row->objectForKey(deviceKey));
    QVERIFY(!device->trayIsOpen());

    // The drive answers later: until then the button waits and a second press does nothing.
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QVERIFY(_window->isEjectPending());
    QVERIFY(!_window->ejectButton()->isEnabled());
    // A direct call while the eject is pending must do nothing: the tray below ends open after one
    // toggle, where a second toggle would close it again.
    _window->doEject(_window->ejectButton());
    QTRY_VERIFY(!_window->isEjectPending());
    QVERIFY(_window->ejectButton()->isEnabled());
    QVERIFY(device->trayIsOpen());
    // The pane refreshes after the drive answers, so the check retries.
    QTRY_VERIFY2(details().contains(QStringLiteral("IsTrayOpen: YES\n")), qPrintable(details()));
    // The pane reads the drive now; the row keeps what it read when it was built.
    const auto* rowStatus = tz::as<tz::Dictionary>(row->objectForKey(statusKey));
    QVERIFY(rowStatus);
    // boolValue gives an optional, which is compared against a false that is present.
    QCOMPARE(rowStatus->objectForKey(DRDeviceIsTrayOpenKey)->boolValue(), std::optional<bool>(false));

    // A second press closes the tray again.
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QTRY_VERIFY(!_window->isEjectPending());
    QVERIFY(!device->trayIsOpen());
    QTRY_VERIFY2(details().contains(QStringLiteral("IsTrayOpen: NO\n")), qPrintable(details()));
    // A successful eject leaves no message in the status bar.
    QVERIFY(_window->window()->statusBar()->currentMessage().isEmpty());
}

void tst_AppWindowDetails::failedEjectLogsOneLine()
{
    QTableView* connected = _window->connectedTable();
    clickRow(connected, 2);
    const QString before = details();
    StdErrCapture log;
    QTest::mouseClick(_window->ejectButton(), Qt::LeftButton);
    QTRY_VERIFY(!_window->isEjectPending());
    QVERIFY(_window->ejectButton()->isEnabled());
    const QString text = QString::fromUtf8(log.text());
    // Empty parts are skipped, so the trailing newline does not count as a second line.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    // The one line carries the source file tag and the method tag, followed by the drive's vendor
    // and model.
    QVERIFY2(lines.first().contains(QStringLiteral("\"AppWindow.cpp\",#")), qPrintable(text));
    QVERIFY2(lines.first().contains(QStringLiteral("(-[AppWindow doEject:]) Device ACME Busy Writer failed to open")),
             qPrintable(text));
    // A failed eject leaves the pane's text exactly as it was.
    QCOMPARE(details(), before);
}

QString tst_AppWindowDetails::simulateDriveWithPaths()
{
    // Neither the device path nor the mount point is created here, unlike in mountPointShowsIcons,
    // so both exist only up to the test's folder.
    const QString devicePath = path(QStringLiteral("dev/sr9"));
    const QString mounted = QStringLiteral("<key>Media</key><dict><key>Type</key><string>DVDROM</string>"
                                           "<key>State</key><string>Complete</string><key>Mounted</key><true/>"
                                           "<key>MountPoint</key><string>%1</string></dict>")
                                .arg(path(QStringLiteral("mnt/DISC9")));
    _window.reset();
    // serve returns the simulation file's path, or an empty string on failure; callers check it.
    const QString file = _drives.serve(_service, QStringList{withKeys(drive(devicePath, QStringLiteral("HL-DT-ST"),
                                                                 QStringLiteral("GH24NSD1"), QStringLiteral("Internal"),
                                                                 QStringLiteral("SATA")),
                                                           mounted)});
    _window = AppWindow::appWindow(_service);
    // QTRY_COMPARE returns from the function it is in, which cannot be this one because it returns
    // QString, so the check runs in a void lambda.
    [this] { QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 1); }();
    // Clicks the row, so the pane holds the drive's details when this returns.
    clickRow(_window->connectedTable(), 0);
    return file;
}

void tst_AppWindowDetails::everyTextFormIsTheCommandLinesText()
{
    const QString simulation = simulateDriveWithPaths();
    QVERIFY(!simulation.isEmpty());
    QVERIFY(details().contains(QChar(0xFFFC))); // the pane shows the paths' icons

    // Save Details.
    const QString saved = path(QStringLiteral("Item Detail.txt"));
    const QString pdf = path(QStringLiteral("details.pdf"));
    // Replaces the dialogs: the save panel returns a fixed path, opening does nothing, and the
    // print dialog sends output to a PDF and reports acceptance, so no window opens.
    ExportPresenters& presenters = _window->exportPresenters();
    presenters.savePanel = [&saved](QWidget*, const QString&, const QString&) { return saved; };
    presenters.open = [](const QString&) {};
    presenters.printDialog = [&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    // Saving writes the plain paths with no U+FFFC, each under its heading; the mount point
    // section ends the file.
    item("actionSaveDetailAsText")->trigger();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(!text.contains(QChar(0xFFFC)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nDevice Path\n") + path(QStringLiteral("dev/sr9")) + u'\n'), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\nMount Point\n") + path(QStringLiteral("mnt/DISC9")) + u'\n'),
             qPrintable(text));

    // Copy from the pane: all of it selected, the same text.
    _window->detailText()->setFocus();
    _window->detailText()->selectAll();
    QGuiApplication::clipboard()->clear();
    item("actionCopy")->trigger();
    // Copying the whole pane gives the same text as the saved file, so the icons are dropped there
    // too.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    // Printing: the paths read as text, without stand-ins for their icons.
    item("actionPrintDetailView")->trigger();
    QProcess toText;
    // pdftotext writes the text of the PDF to standard output when given "-"; if the tool is
    // missing, waitForFinished fails.
    toText.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(toText.waitForFinished(20000));
    const QString printed = QString::fromUtf8(toText.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("Device Path")), qPrintable(printed));
    QVERIFY2(!printed.contains(QChar(0xFFFC)), qPrintable(printed));

    // The command line's --details for the same drive, apart from the moments they were made.
    QProcess program;
    // The program with the same profile and simulation prints the details of row 0.
    program.start(QStringLiteral(BURNER_CATALOGUE_BIN),
                  {QStringLiteral("--profile"), path(QStringLiteral("profile.drprofile")), QStringLiteral("--simulate"),
                   simulation, QStringLiteral("--details"), QStringLiteral("0")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    // A four-digit year, two-digit date and time fields, and a signed four-digit offset; being
    // static, the pattern is compiled once.
    static const QRegularExpression moment(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}"));
    const auto withoutMoments = [](QString details) { return details.replace(moment, QStringLiteral("<date>")); };
    // Both texts have their moments replaced with <date> and must then match in full.
    QCOMPARE(withoutMoments(text), withoutMoments(QString::fromUtf8(program.readAllStandardOutput())));
}

void tst_AppWindowDetails::copyActsOnTheFocusedWidget()
{
    QMainWindow* window = _window->window();
    // The window must be active for the Ctrl shortcuts sent to it to reach the focused widget.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView* connected = _window->connectedTable();
    clickRow(connected, 0);

    // Ctrl+A, Ctrl+C in the pane: its text, not the row.
    QTextEdit* pane = _window->detailText();
    pane->setFocus();
    QTRY_VERIFY(pane->hasFocus());
    // Ctrl+A goes to the pane itself; Ctrl+C goes to the window, whose Copy acts on whichever
    // widget has the focus.
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(pane->textCursor().hasSelection());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Device Information \n")),
             qPrintable(QGuiApplication::clipboard()->text()));

    // Part of a line: just that.
    QTextCursor cursor = pane->document()->find(QStringLiteral("GH24NSD1"));
    QVERIFY(!cursor.isNull());
    pane->setTextCursor(cursor);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("GH24NSD1"));

    // The table with the focus copies its row.
    connected->setFocus();
    QTRY_VERIFY(connected->hasFocus());
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    // A row copies as its columns joined by tabs, ending with a newline.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("HL-DT-ST GH24NSD1, Internal via SATA\tHL-DT-ST\tSupported\n"));
}

void tst_AppWindowDetails::pathColoursReadOnLightAndDark_data()
{
    QTest::addColumn<QPalette>("palette");
    // The light palette is the style's standard one.
    QTest::newRow("light (default)") << QApplication::style()->standardPalette();
    // Only these roles are set for the dark palette; every other role keeps its default.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    QTest::newRow("dark") << dark;
}

void tst_AppWindowDetails::pathColoursReadOnLightAndDark()
{
    QFETCH(QPalette, palette);
    // The application palette is changed, and the guard restores it on every way out, including a
    // failed check.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });
    // Builds the drive with paths under the palette being tested.
    QVERIFY(!simulateDriveWithPaths().isEmpty());

    const QTextEdit* pane = _window->detailText();
    // The pane's own palette supplies the background and the default text colour to compare
    // against.
    const QColor base = pane->palette().color(QPalette::Base);
    const QColor text = pane->palette().color(QPalette::Text);
    // The existing part takes the pane's text colour, the missing rest (from "dev" and "mnt"
    // on) a red of its own; both read on the pane.
    QString inText;
    QString inRed;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        // With the markers removed, only the blocks that hold the device path or the mount point
        // are checked.
        const QString line = block.text().remove(QChar(0xFFFC));
        if (line != path(QStringLiteral("dev/sr9")) && line != path(QStringLiteral("mnt/DISC9")))
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Images carry no text colour, so only text fragments are checked.
            if (fragment.charFormat().isImageFormat())
                continue;
            const QBrush brush = fragment.charFormat().foreground();
            // A fragment with no brush draws in the pane's text colour.
            const QColor colour = brush.style() == Qt::NoBrush ? text : brush.color();
            const double contrast = ReadableColours::contrastRatio(colour, base);
            // Every fragment needs a contrast of at least 4.5:1 against the base; the message
            // shows the fragment, both colours and the ratio to one decimal.
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("\"%1\" in %2 on %3: %4:1")
                                                     .arg(fragment.text(), colour.name(), base.name())
                                                     .arg(contrast, 0, 'f', 1)));
            if (brush.style() == Qt::NoBrush) {
                inText += fragment.text();
            } else {
                inRed += fragment.text();
                // The hue must lie within 15 degrees of red; an achromatic colour reports hue -1,
                // which the saturation check below rules out.
                QVERIFY2(colour.hsvHue() < 15 || colour.hsvHue() > 345, qPrintable(colour.name()));
                QVERIFY2(colour.hsvSaturation() > 100, qPrintable(colour.name()));
            }
        }
    }
    // section keeps the first two parts split at '/': for a folder /a/b it gives /a, which the
    // text-coloured part must start with.
    QVERIFY2(inText.startsWith(path(QString()).section(u'/', 0, 1)), qPrintable(inText));
    QVERIFY2(inRed.contains(QStringLiteral("dev/sr9")) && inRed.contains(QStringLiteral("mnt/DISC9")),
             qPrintable(inRed));
    // No part of sr9 is in the text colour, because everything from dev on does not exist.
    QVERIFY(!inText.contains(QStringLiteral("sr9")));
}

// Builds the application object before running the slots; the widget tests need it.
QTEST_MAIN(tst_AppWindowDetails)
#include "tst_AppWindowDetails.moc"
