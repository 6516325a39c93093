// The device window at its first start (nothing remembered) on a 1366×768 screen: it fits the
// screen, every column is in view, and the Model column takes the spare width.
#include "SimulatedDrives.h"
#include "app/AppWindow.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using namespace testfiles;

// Each test calls open(), which clears settings, builds the window, waits until it is shown and
// both drive rows are listed; cleanup drops it again. initTestCase installs the built-in support
// profile and serves two simulated drives, one with a very long model name, which puts pressure on
// the column widths. The checks compare header section sizes with the window's available screen
// area, with each table's viewport width and with cell texts measured in the table's own font.
class tst_AppWindowFirstStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void fitsTheScreen();
    void everyColumnIsInView_data();
    void everyColumnIsInView();

private:
    void open();
    // The sum of the table's column widths.
    [[nodiscard]] static int columnsWidth(const QTableView* table);

    // Holds the simulated drives served in initTestCase for the whole run.
    SimulatedDrives _drives;
    DriveService _service;
    std::shared_ptr<AppWindow> _window;
};

void tst_AppWindowFirstStart::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
    // The width checks assume this exact screen, so any other size fails here first.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    _service.install();
    _service.setSupportProfile(DeviceSupportProfile::readProfile(DeviceSupportProfile::builtInPath),
                               DeviceSupportProfile::builtInPath);
    // Odd names, as real drives and simulations have them.
    QVERIFY(!_drives
                 .serve(_service,
                        {drive(QStringLiteral("sr0"), QStringLiteral("HL-DT-ST"),
                               QStringLiteral("BD-RE  WH16NS60 Ultra HD Blu-ray with M-DISC support"),
                               QStringLiteral("Internal"), QStringLiteral("SATA")),
                         drive(QStringLiteral("sr1"), QStringLiteral("Matshita"), QStringLiteral("DVD-RAM UJ8E2"),
                               QStringLiteral("External"), QStringLiteral("USB"))})
                 .isEmpty());
}

void tst_AppWindowFirstStart::cleanup()
{
    _window.reset();
}

void tst_AppWindowFirstStart::open()
{
    // Cleared before every window, so it opens as on a first start.
    QSettings().clear();
    _window = AppWindow::appWindow(_service);
    // Geometry is only checked once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(_window->window()));
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 2);
}

int tst_AppWindowFirstStart::columnsWidth(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    int width = 0;
    // Sums by logical index; the order does not change a total.
    for (int column = 0; column < header->count(); ++column)
        width += header->sectionSize(column);
    return width;
}

void tst_AppWindowFirstStart::fitsTheScreen()
{
    open();
    // Available geometry leaves out the screen's reserved areas; the frame includes the window
    // decorations.
    const QRect available = _window->window()->screen()->availableGeometry();
    QVERIFY2(available.contains(_window->window()->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(_window->window()->width()).arg(_window->window()->height())));
}

void tst_AppWindowFirstStart::everyColumnIsInView_data()
{
    QTest::addColumn<int>("windowWidth"); // 0: as it opens
    QTest::newRow("first-run size") << 0;
    QTest::newRow("933 px") << 933;
    QTest::newRow("1380 px") << 1380;
}

void tst_AppWindowFirstStart::everyColumnIsInView()
{
    QFETCH(int, windowWidth);
    open();
    // Zero keeps the opening size; otherwise the test resizes and QTRY waits until the new width
    // has been applied.
    if (windowWidth)
        _window->window()->resize(windowWidth, _window->window()->height());
    QTRY_VERIFY(!windowWidth || _window->window()->width() == windowWidth);
    // Lets the tables lay out their columns again after the resize.
    QApplication::processEvents();

    for (const QTableView* table : {_window->connectedTable(), _window->supportedTable()}) {
        const QHeaderView* header = table->horizontalHeader();
        const QString name = table->objectName();
        // No column behind a horizontal scroll bar, each title whole.
        QVERIFY2(columnsWidth(table) <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1: columns %2, viewport %3")
                                .arg(name)
                                .arg(columnsWidth(table))
                                .arg(table->viewport()->width())));
        // A maximum of zero means the table cannot scroll sideways.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        for (int column = 0; column < header->count(); ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(QStringLiteral("%1: column %2").arg(name).arg(column)));
        // The Model column (the first) takes what the others leave.
        QCOMPARE(columnsWidth(table), table->viewport()->width());
        // The others are as wide as their titles and texts need, no wider.
        for (int column = 1; column < header->count(); ++column) {
            // Needed width is the larger of the header hint and the widest cell text, and 30 px of
            // slack is allowed; for a hint of 80 and a widest cell of 120, the column may be at
            // most 150.
            int needed = header->sectionSizeHint(column);
            for (int row = 0; row < table->model()->rowCount(); ++row)
                needed = std::max(needed, table->fontMetrics().horizontalAdvance(
                                              table->model()->index(row, column).data().toString()));
            QVERIFY2(header->sectionSize(column) <= needed + 30,
                     qPrintable(QStringLiteral("%1: column %2 is %3 wide for %4")
                                    .arg(name)
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
    }
    // Wide enough, the longest model is shown whole.
    if (windowWidth >= 1380) {
        const QTableView* connected = _window->connectedTable();
        const QString model = connected->model()->index(0, 0).data().toString();
        QVERIFY2(connected->columnWidth(0) >= connected->fontMetrics().horizontalAdvance(model),
                 qPrintable(QStringLiteral("%1 for %2").arg(connected->columnWidth(0)).arg(model)));
    }
}

QTEST_MAIN(tst_AppWindowFirstStart)
#include "tst_AppWindowFirstStart.moc"
