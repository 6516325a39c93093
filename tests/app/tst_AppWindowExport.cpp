// Saving and printing from the device window, through injected save panel, "open" and print dialog.
#include "ScreenPicture.h"
#include "SimulatedDrives.h"
#include "support/StdErrCapture.h"
#include "app/AppWindow.h"
#include "app/PrintInfo.h"
#include "app/TablePrinting.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace testfiles;

// Drives the window's save-as-text and print actions through replaced presenters, so no real
// panel, viewer or print dialog appears and each test can read back what the window asked for.
// initTestCase installs the drive service once, with a two-entry support profile and two simulated
// drives. init then builds a fresh window for each test, waits for both connected rows and calls
// usePresenters, whose lambdas record suggested names, opened files and alerts, and return
// _chosenPath or send printing to a PDF at _pdf. Setting either path to null before an action acts
// as cancelling that panel or dialog.
class tst_AppWindowExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void saveTableByTag_data();
    void saveTableByTag();
    void savesTheColumnsAsArranged();
    void cancelledSaveWritesNothing();
    void failedWriteKeepsTheEarlierFileAndIsLogged();
    void failedSaveAlertsAndOpensNothing_data();
    void failedSaveAlertsAndOpensNothing();
    void savesTheDetailsAsPlainText();
    void printsByTag_data();
    void printsByTag();
    void cancelledPrintPrintsNothing();
    void printsOnTheSharedPageLayout();
    void printedColumnsHoldTheirWholeText();

private:
    // Every file lives in the temporary directory, which QTemporaryDir removes when the fixture is
    // destroyed.
    [[nodiscard]] QString path(const QString& name) const { return _dir.filePath(name); }
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty expectation.
    [[nodiscard]] static QByteArray contents(const QString& file);
    // A menu item stand-in with a tag.
    [[nodiscard]] static std::unique_ptr<QObject> item(int tag);
    // Puts the test's stand-ins for the panels and the print dialog in the window.
    void usePresenters();

    QTemporaryDir _dir;
    // Installed and filled once in initTestCase, then shared by every test's window.
    DriveService _service;
    // Rebuilt in init and dropped in cleanup, so no test sees another's window.
    std::shared_ptr<AppWindow> _window;
    // What the injected presenters saw.
    QStringList _suggestedNames;
    // Files the window asked to open after a save; empty means the open step never ran.
    QStringList _opened;
    QStringList _alerts;                                         // "message|reason"
    QString _chosenPath;                                         // null: the save panel is cancelled
    QString _pdf;                                                // null: the print dialog is cancelled
    std::optional<QPageLayout::Orientation> _printedOrientation; // the printer's, in the dialog
};

void tst_AppWindowExport::initTestCase()
{
    // Test mode points the standard locations at test-only folders.
    QStandardPaths::setTestModeEnabled(true);
    // Windows are created and destroyed in every test, so closing the last one must not quit the
    // application mid-run.
    QApplication::setQuitOnLastWindowClosed(false);
    // Two support entries, the second with an empty first name; the supported-table expectations
    // show the first entry's manufacturer cell joining both names with " / " and the second
    // showing only its second name.
    QVERIFY(write(path(QStringLiteral("profile.drprofile")),
                  profile({profileEntry(QStringLiteral("LG Electronics"), QStringLiteral("HL-DT-ST"),
                                        {QStringLiteral("GH24NSD1")}),
                           profileEntry(QString(), QStringLiteral("ASUS"), {QStringLiteral("DRW-24D5MT")})})));
    _service.install();
    _service.setSupportProfile(DeviceSupportProfile::readProfile(path(QStringLiteral("profile.drprofile"))));
    // sr0 matches a profile entry and is expected as Supported; sr1 matches none and is expected
    // as Unsupported.
    QVERIFY(write(path(QStringLiteral("drives.plist")),
                  simulation({drive(QStringLiteral("sr0"), QStringLiteral("HL-DT-ST"), QStringLiteral("GH24NSD1"),
                                    QStringLiteral("Internal"), QStringLiteral("SATA")),
                              drive(QStringLiteral("sr1"), QStringLiteral("NoName"), QStringLiteral("Slim 8X"),
                                    QStringLiteral("External"), QStringLiteral("USB"))})));
    _service.useSimulatedDrives(path(QStringLiteral("drives.plist")));
    // The drives must be known before any window reads them.
    QVERIFY(_service.waitForDrives());
}

void tst_AppWindowExport::init()
{
    // Cleared so settings left by an earlier test cannot reach the new window.
    QSettings().clear();
    _suggestedNames.clear();
    _opened.clear();
    _alerts.clear();
    _printedOrientation.reset();
    // Both paths are reset to non-null because tests null them to simulate cancelling; the files
    // are removed so each test sees only what it wrote.
    _chosenPath = path(QStringLiteral("saved.txt"));
    _pdf = path(QStringLiteral("printed.pdf"));
    QFile::remove(_chosenPath);
    QFile::remove(_pdf);
    _window = AppWindow::appWindow(_service);
    // QTRY polls, since the connected table may fill only after the window is built.
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 2);
    // The presenters live on the window, so every new window needs them again, as
    // printsOnTheSharedPageLayout shows.
    usePresenters();
}

void tst_AppWindowExport::usePresenters()
{
    ExportPresenters& presenters = _window->exportPresenters();
    presenters.savePanel = [this](QWidget*, const QString& name, const QString& extension) {
        _suggestedNames.append(name);
        // Only a "txt" extension gets _chosenPath; any other extension gets a relative name, so a
        // wrong extension shows up as the expected file being missing.
        return extension == QLatin1String("txt") ? _chosenPath : QStringLiteral("wrong extension");
    };
    presenters.open = [this](const QString& file) { _opened.append(file); };
    presenters.alert = [this](QWidget*, const QString& message, const QString& reason) {
        _alerts.append(message + u'|' + reason);
    };
    // Returning false acts as a cancelled dialog. Otherwise it records the orientation the window
    // set before the dialog and sends output to a PDF file that can be read back.
    presenters.printDialog = [this](QPrinter& printer, QWidget*) {
        if (_pdf.isNull())
            return false;
        _printedOrientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(_pdf);
        return true;
    };
}

void tst_AppWindowExport::cleanup()
{
    // Destroys the window between tests; init builds the next one.
    _window.reset();
}

QByteArray tst_AppWindowExport::contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<QObject> tst_AppWindowExport::item(int tag)
{
    // The caller owns it and keeps it alive across the call, because the window gets only a raw
    // pointer and reads the "tag" property from it.
    auto sender = std::make_unique<QObject>();
    sender->setProperty("tag", tag);
    return sender;
}

void tst_AppWindowExport::saveTableByTag_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("suggestedName"); // null: nothing happens
    QTest::addColumn<QByteArray>("text");
    // Expected text is tab-separated, with a header row first and a newline after every row, the
    // last one included.
    QTest::newRow("0: connected") << 0 << QStringLiteral("Connected Devices")
                                  << QByteArray("Model\tManufacturer\tSupported\n"
                                                "HL-DT-ST GH24NSD1, Internal via SATA\tHL-DT-ST\tSupported\n"
                                                "NoName Slim 8X, External via USB\tNoName\tUnsupported\n");
    QTest::newRow("1: supported") << 1 << QStringLiteral("Supported Burners")
                                  << QByteArray("Model\tManufacturer\n"
                                                "GH24NSD1\tLG Electronics / HL-DT-ST\n"
                                                "DRW-24D5MT\tASUS\n");
    // Tags other than 0 and 1 must not open the save panel at all.
    QTest::newRow("2: nothing") << 2 << QString() << QByteArray();
    QTest::newRow("-1: nothing") << -1 << QString() << QByteArray();
}

void tst_AppWindowExport::saveTableByTag()
{
    QFETCH(int, tag);
    QFETCH(QString, suggestedName);
    QFETCH(QByteArray, text);
    const auto sender = item(tag);
    _window->doSaveTableAsText(sender.get());
    if (suggestedName.isNull()) {
        QVERIFY(_suggestedNames.isEmpty());
        QVERIFY(!QFile::exists(_chosenPath));
        QVERIFY(_opened.isEmpty());
        return;
    }
    // Exactly one save panel, suggesting the table's title without an extension.
    QCOMPARE(_suggestedNames, QStringList{suggestedName});
    QCOMPARE(contents(_chosenPath), text);
    QCOMPARE(_opened, QStringList{_chosenPath});
    // Only a successful save reports the path in the status bar.
    QCOMPARE(_window->window()->statusBar()->currentMessage(), QStringLiteral("Saved to ") + _chosenPath);
}

void tst_AppWindowExport::savesTheColumnsAsArranged()
{
    // Moving Supported to the front must also reorder the saved header and rows, so the export
    // follows the visual order and not the model's.
    _window->connectedTable()->horizontalHeader()->moveSection(2, 0);
    const auto sender = item(0);
    _window->doSaveTableAsText(sender.get());
    QVERIFY(contents(_chosenPath).startsWith("Supported\tModel\tManufacturer\nSupported\tHL-DT-ST GH24NSD1"));
}

void tst_AppWindowExport::cancelledSaveWritesNothing()
{
    // A null path is what the save panel returns on cancel.
    _chosenPath = QString();
    const auto sender = item(1);
    _window->doSaveTableAsText(sender.get());
    _window->detailText()->setPlainText(QStringLiteral("details"));
    // The details save suggests a name that already carries ".txt", unlike the table saves.
    _window->doSaveDetailAsText(nullptr);
    QCOMPARE(_suggestedNames, (QStringList{QStringLiteral("Supported Burners"), QStringLiteral("Item Detail.txt")}));
    // No .txt file of any name may appear in the folder.
    QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("*.txt")}), QStringList());
    QVERIFY(_opened.isEmpty());
}

void tst_AppWindowExport::failedWriteKeepsTheEarlierFileAndIsLogged()
{
    // A supported table of some 3000 bytes, on a disk that fills up after 1000.
    QStringList products;
    // 100 names from "Writer 000" to "Writer 099"; with their manufacturer cells these make a
    // table of over 2000 bytes.
    for (int i = 0; i < 100; ++i)
        products.append(QStringLiteral("Writer %1").arg(i, 3, 10, QLatin1Char('0')));
    QVERIFY(write(path(QStringLiteral("long.drprofile")),
                  profile({profileEntry(QStringLiteral("ACME"), QStringLiteral("ACME"), products)})));
    _service.setSupportProfile(DeviceSupportProfile::readProfile(path(QStringLiteral("long.drprofile"))));
    // The window is rebuilt while the long profile is active, and the service then goes back to
    // the short profile.
    _window.reset();
    _window = AppWindow::appWindow(_service);
    _service.setSupportProfile(DeviceSupportProfile::readProfile(path(QStringLiteral("profile.drprofile"))));
    // Presenters are set one by one and accept any extension; no print dialog is set, because this
    // test never prints.
    _window->exportPresenters().savePanel = [this](QWidget*, const QString&, const QString&) { return _chosenPath; };
    _window->exportPresenters().open = [this](const QString& file) { _opened.append(file); };
    _window->exportPresenters().alert = [this](QWidget*, const QString& message, const QString& reason) {
        _alerts.append(message + u'|' + reason);
    };
    // The text must be well over the 1000-byte limit set below, so each write fails partway.
    QVERIFY(_window->tableToText(_window->supportedTable()).size() > 2000);
    // An earlier file whose content must survive both failed saves.
    QVERIFY(write(_chosenPath, QStringLiteral("earlier")));

    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. Both limit and handler are restored straight after the two
    // saves and before any check, because a failing QCOMPARE returns early.
    small.rlim_cur = 1000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    StdErrCapture capture; // the log lines are shorter than the limit
    const auto sender = item(1);
    _window->doSaveTableAsText(sender.get());
    // The same save, called directly with no panel, alert or open, must report failure.
    const bool direct = _window->saveTableAsTextToPath(_window->supportedTable(), _chosenPath);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    const QByteArray log = capture.text();

    QVERIFY(!direct);
    QCOMPARE(contents(_chosenPath), QByteArray("earlier"));
    // Only saved.txt may carry "saved" in its name, so no partial or temporary file is left beside
    // it.
    QCOMPARE(QDir(_dir.path()).entryList(QDir::Files).filter(QStringLiteral("saved")),
             QStringList{QStringLiteral("saved.txt")});
    // One log line for each failed save: the menu action and the direct call.
    QCOMPARE(log.count("Could not write"), 2);
    QVERIFY(log.contains("AppWindowPrivateMethods.cpp"));
    // The user is told, and nothing is opened as if it had worked.
    QCOMPARE(_opened, QStringList());
    QCOMPARE(_window->window()->statusBar()->currentMessage(), QString());
    // A single alert, so the direct call alerts no one.
    QCOMPARE(_alerts.size(), 1);
    QVERIFY2(
        _alerts.first().startsWith(QStringLiteral("The file \u201c%1\u201d could not be saved.|").arg(_chosenPath)),
        qPrintable(_alerts.first()));
    // The reason after the separator must be a real message, not empty.
    QVERIFY2(_alerts.first().section(u'|', 1).size() > 3, qPrintable(_alerts.first()));
}

void tst_AppWindowExport::failedSaveAlertsAndOpensNothing_data()
{
    QTest::addColumn<int>("tag"); // 0, 1: a table; -1: the details
    QTest::newRow("connected table") << 0;
    QTest::newRow("supported table") << 1;
    QTest::newRow("details") << -1;
}

void tst_AppWindowExport::failedSaveAlertsAndOpensNothing()
{
    QFETCH(int, tag);
    // A "folder" that is a plain file: no one can save in it, root included.
    QVERIFY(write(path(QStringLiteral("plain")), QStringLiteral("x")));
    // The parent of this path is a plain file, so creating it fails for every user.
    _chosenPath = path(QStringLiteral("plain/saved.txt"));
    _window->detailText()->setPlainText(QStringLiteral("Device Information"));
    StdErrCapture capture;
    // A negative tag takes the details save; the others take the table save with that tag.
    if (tag < 0) {
        _window->doSaveDetailAsText(nullptr);
    } else {
        const auto sender = item(tag);
        _window->doSaveTableAsText(sender.get());
    }
    QCOMPARE(_opened, QStringList());
    QCOMPARE(_window->window()->statusBar()->currentMessage(), QString());
    QCOMPARE(_alerts.size(), 1);
    const QString message = _alerts.first().section(u'|', 0, 0);
    const QString reason = _alerts.first().section(u'|', 1);
    QVERIFY2(message.contains(_chosenPath), qPrintable(message));
    // Either wording of the system's failure reason is accepted.
    QVERIFY2(reason.contains(QStringLiteral("directory"), Qt::CaseInsensitive)
                 || reason.contains(QStringLiteral("No such file"), Qt::CaseInsensitive),
             qPrintable(reason));
}

void tst_AppWindowExport::savesTheDetailsAsPlainText()
{
    // Rich text with bold and a line break must save as UTF-8 plain text: the tags go, the break
    // becomes a newline and the non-ASCII characters survive.
    _window->detailText()->setHtml(QStringLiteral("<b>Device Information</b><br>caf\u00e9 \u2014 ok"));
    _window->doSaveDetailAsText(nullptr);
    QCOMPARE(_suggestedNames, QStringList{QStringLiteral("Item Detail.txt")});
    // No trailing newline is expected here, unlike the table texts.
    QCOMPARE(QString::fromUtf8(contents(_chosenPath)), QStringLiteral("Device Information\ncaf\u00e9 \u2014 ok"));
    QCOMPARE(_opened, QStringList{_chosenPath});
}

void tst_AppWindowExport::printsByTag_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("expectedText"); // a text the PDF holds; "" for the window (drawn, not text)
    QTest::addColumn<QString>("title");        // in the header of the page, beside the date
    QTest::newRow("0: connected table") << 0 << QStringLiteral("NoName Slim 8X") << QStringLiteral("Connected Devices");
    QTest::newRow("1: supported table") << 1 << QStringLiteral("DRW-24D5MT") << QStringLiteral("Supported Burners");
    QTest::newRow("2: the window") << 2 << QString() << QStringLiteral("Burner Catalogue"); // drawn as pictures
    // -2 is no menu tag; this row goes to doPrintDetailView instead of printDocument.
    QTest::newRow("details") << -2 << QStringLiteral("Device Information") << QStringLiteral("Drive Details");
}

void tst_AppWindowExport::printsByTag()
{
    QFETCH(int, tag);
    QFETCH(QString, expectedText);
    QFETCH(QString, title);
    // ISO date, as the page header is expected to show it.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    if (tag == -2) {
        _window->detailText()->setPlainText(QStringLiteral("Device Information\nx"));
        _window->doPrintDetailView(nullptr);
    } else {
        const auto sender = item(tag);
        _window->printDocument(sender.get());
    }
    const QByteArray pdf = contents(_pdf);
    QVERIFY(pdf.startsWith("%PDF"));
    // At least one page object; the key may be followed by a newline or a space.
    QVERIFY(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page "));

    // What was printed, read back from the PDF.
    QProcess toText;
    // The PDF is turned back into text by an external command; "-" sends the text to standard
    // output.
    toText.start(QStringLiteral("pdftotext"), {_pdf, QStringLiteral("-")});
    QVERIFY(toText.waitForFinished(20000));
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());
    QVERIFY2(text.contains(expectedText), qPrintable(text));
    const QString firstLine = text.trimmed().section(u'\n', 0, 0);
    // The title must head the page, either on the first line or at the start of the trimmed text.
    QVERIFY2(firstLine.contains(title) || text.trimmed().startsWith(title), qPrintable(text));
    QVERIFY2(text.contains(today), qPrintable(text));
    if (tag == 2) {
        // The whole window: a page that is not blank.
        QProcess render;
        // The window prints as pictures, so the page is rendered to one 30 dpi PNG and checked by
        // its colours.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-singlefile"),
                      _pdf, path(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(20000));
        const QImage page(path(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        // More than 20 distinct colours rules out a blank or flat page.
        const int colours = picture::distinctColours(page);
        QVERIFY2(colours > 20, qPrintable(QString::number(colours)));
    }
    // The connected printout must not contain the supported table's rows.
    if (tag == 0)
        QVERIFY(!text.contains(QStringLiteral("DRW-24D5MT")));
}

void tst_AppWindowExport::cancelledPrintPrintsNothing()
{
    // A null _pdf makes the print dialog return false.
    _pdf = QString();
    const auto sender = item(2);
    _window->printDocument(sender.get());
    QVERIFY(QDir(_dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

void tst_AppWindowExport::printsOnTheSharedPageLayout()
{
    // The default settings print upright.
    const auto window = item(2);
    _window->printDocument(window.get());
    QVERIFY(_printedOrientation);
    QCOMPARE(*_printedOrientation, QPageLayout::Portrait);

    // Landscape settings reach the printer, and the page comes out wider than tall.
    _window.reset();
    auto settings = std::make_shared<PrintInfo>();
    QPageLayout layout = settings->pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    settings->setPageLayout(layout);
    _window = AppWindow::appWindow(_service, settings);
    // The new window needs the presenters again.
    usePresenters();
    // Removes the earlier PDF, so the render below reads only this printout.
    QFile::remove(_pdf);
    _printedOrientation.reset();
    _window->printDocument(window.get());
    QVERIFY(_printedOrientation);
    QCOMPARE(*_printedOrientation, QPageLayout::Landscape);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-singlefile"),
                  _pdf, path(QStringLiteral("wide"))});
    QVERIFY(render.waitForFinished(20000));
    const QImage page(path(QStringLiteral("wide.png")));
    QVERIFY(!page.isNull());
    // A rendered page wider than tall proves the landscape layout reached the page, not just the
    // printer.
    QVERIFY2(page.width() > page.height(), qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
}

void tst_AppWindowExport::printedColumnsHoldTheirWholeText()
{
    QTableView* table = _window->connectedTable();
    QHeaderView* header = table->horizontalHeader();
    // Model is narrowed to 30 px and Manufacturer widened to 400 px, then Supported moves to the
    // front, so printed widths are expected in the order Supported, Model, Manufacturer.
    header->resizeSection(0, 30);
    header->resizeSection(1, 400);
    header->moveSection(2, 0); // Supported first
    const QList<int> widths = TablePrinting::printedColumnWidths(*table);
    QCOMPARE(widths.size(), 3);
    // The narrowed Model column widens to its longest text; the wide one keeps its width.
    const QFontMetrics metrics(table->font());
    int longest = 0;
    // Longest Model text, measured in the table's font over model column 0.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        longest = std::max(longest, metrics.horizontalAdvance(table->model()->index(row, 0).data().toString()));
    QVERIFY(longest > 30);
    // Model, now second, must grow past its longest text, not keep the 30 px.
    QVERIFY2(widths.at(1) > longest, qPrintable(QString::number(widths.at(1))));
    QCOMPARE(widths.at(2), 400);
    // Supported, now first, must fit its widest value, "Unsupported".
    QVERIFY(widths.at(0) >= metrics.horizontalAdvance(QStringLiteral("Unsupported")));

    // And the printout is still made.
    const auto sender = item(0);
    _window->printDocument(sender.get());
    // The printout is still made with these widths.
    QVERIFY(QFileInfo(_pdf).size() > 0);
}

QTEST_MAIN(tst_AppWindowExport)
#include "tst_AppWindowExport.moc"
