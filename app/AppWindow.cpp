/*
 * Controls the device window. appWindow() hands out one shared instance through a weak pointer.
 * window() builds the layout on first use and wires the tables, menus and search; windowDidLoad
 * then fills the tables, subscribes to drive notices and shows the window. Each table views a
 * DeviceTableModel through a sort/filter proxy, so view rows are mapped back to model rows. Eject
 * runs from detailedDevice to an asynchronous drive call whose answer clears the pending flag.
 */
#include "app/AppWindow.h"

#include <tzkit/Foundation/LogLine.h>
#include "app/ColumnWidths.h"
#include "app/DeviceRows.h"
#include "app/DeviceSortFilterProxy.h"
#include "app/DeviceTableModel.h"
#include "app/EjectFailure.h"
#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DriveService.h"
#include "app/PrintInfo.h"
#include "ui_AppWindow.h"


#include <QHeaderView>
#include <QLineEdit>

namespace {
// The instance appWindow() hands out; its holders keep it alive.
std::weak_ptr<AppWindow> result;
} // namespace

std::shared_ptr<AppWindow> AppWindow::appWindow(DriveService& service, std::shared_ptr<const PrintInfo> printInfo)
{
    if (auto existing = result.lock())
        return existing;
    auto instance = std::make_shared<AppWindow>(service, std::move(printInfo));
    // Stored before window() runs, so a call to appWindow made during loading finds this instance
    // instead of making a second one.
    result = instance;
    instance->window();
    return instance;
}

AppWindow::AppWindow(DriveService& service, std::shared_ptr<const PrintInfo> printInfo)
    : _service(service),
      _printInfo(printInfo ? std::move(printInfo) : std::make_shared<const PrintInfo>()),
      _supporteds(tz::Array::make()),
      _connecteds(tz::Array::make())
{}

AppWindow::~AppWindow()
{
    // Unsubscribes from every name and object, so the center stops calling handlers on a destroyed
    // window.
    _service.notificationCenter()->removeObserverNameObject(this, {}, {});
    // The window goes while the rows are still here: hiding its tables asks the data source.
    if (_window) {
        _window->close();
        _window.reset();
    }
}

QMainWindow* AppWindow::window()
{
    if (!_window) {
        _window = std::make_unique<QMainWindow>();
        _ui = std::make_unique<Ui::AppWindow>();
        _ui->setupUi(_window.get());
        // The connected table gets its required columns followed by the optional ones;
        // setUpColumnsMenu hides everything from the index it is given, so that index must equal
        // the required count.
        setUpTable(_ui->connectedTable,
                   DeviceColumns::connectedColumns() + DeviceColumns::optionalConnectedColumns());
        setUpColumnsMenu(_ui->connectedTable, int(DeviceColumns::connectedColumns().size()));
        setUpTable(_ui->supportedTable, DeviceColumns::supportedColumns());
        setUpEmptyState();
        setUpStatusBar();
        connectMenuItems();
        connect(_ui->ejectButton, &QPushButton::clicked, this, [this] { doEject(_ui->ejectButton); });
        setUpSearch();
        setUpAccessibility();
        _window->installEventFilter(this);
        _ui->detailText->installEventFilter(this);
        // The saved state is applied before windowDidLoad shows the window.
        restoreWindowState();
        windowDidLoad();
    }
    return _window.get();
}

void AppWindow::windowDidLoad()
{
    // The picture fills its button.
    _ui->iconButton->setIconSize(_ui->iconButton->size());

    buildTables();
    _window->centralWidget()->update();

    // Drives appearing and disappearing share one handler; status changes have their own.
    DRNotificationCenter* center = _service.notificationCenter();
    center->addObserverSelectorNameObject(this, &AppWindow::handleDeviceListChangedNotice, DRDeviceAppearedNotification,
                                          {});
    center->addObserverSelectorNameObject(this, &AppWindow::handleDeviceListChangedNotice,
                                          DRDeviceDisappearedNotification, {});
    center->addObserverSelectorNameObject(this, &AppWindow::handleDeviceStatusChangedNotice,
                                          DRDeviceStatusChangedNotification, {});

    updateColumnMinWidthsForTable(_ui->connectedTable);
    updateColumnMinWidthsForTable(_ui->supportedTable);
    ColumnWidths::fitColumnsToContents(*_ui->supportedTable);
    updateEmptyState();
    reportDataFileProblems();
    _window->show();
}

void AppWindow::setUpTable(QTableView* table, const QList<DeviceColumn>& columns)
{
    // The view sorts and filters through a proxy; the model keeps the rows' own order.
    auto* proxy = new DeviceSortFilterProxy(table);
    // The model reads its rows from this controller; the proxy is parented to the table and is
    // destroyed with it.
    proxy->setSourceModel(new DeviceTableModel(this, table, columns));
    table->setModel(proxy);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection keeps selectedRow and detailedDevice to at most one row.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control; the arrow keys move between rows.
    table->setTabKeyNavigation(false);
    // Unsorted until the user clicks a header; a third click returns to the rows' own order.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorClearable(true);
    // Enabling sorting sorts by the indicator's section at once; with the indicator cleared to -1
    // first, the rows keep their order.
    table->setSortingEnabled(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint& position) { tableContextMenuRequested(table, position); });
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    // Fixed row heights keep long tables cheap to lay out.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's line height plus 6 pixels: a 14-pixel line gives 20-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionsMovable(true);
    // The Model column takes the spare width; the others start as wide as their titles.
    stretchModelColumn(table);
    for (int column = 0; column < columns.size(); ++column)
        table->horizontalHeader()->resizeSection(column, table->horizontalHeader()->sectionSizeHint(column));
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, table] {
        if (_rearrangingTables == 0)
            tableViewSelectionDidChange(table);
    });
    // Sorting moves the rows, never what the pane shows.
    connect(proxy, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { ++_rearrangingTables; });
    // Each layoutAboutToBeChanged is paired with a layoutChanged, so the counter returns to its
    // earlier value when the sort ends.
    connect(proxy, &QAbstractItemModel::layoutChanged, this, [this] { --_rearrangingTables; });
    // The clicked index is a view row; modelRow maps it back through the proxy before doClick sees
    // it.
    connect(table, &QAbstractItemView::clicked, this, [this, table](const QModelIndex& index) {
        doClick(table, DeviceTableModel::modelRow(table, index.row()));
    });
    // A click below the rows reaches no index: eventFilter sees it on the viewport.
    table->viewport()->installEventFilter(this);
}

void AppWindow::validateDetailItems()
{
    // This updates the items' enabled state now, not only when a menu opens.
    _ui->actionSaveDetailAsText->setEnabled(validateMenuItem(_ui->actionSaveDetailAsText));
    _ui->actionPrintDetailView->setEnabled(validateMenuItem(_ui->actionPrintDetailView));
}

void AppWindow::reloadData(QTableView* table)
{
    if (auto* model = DeviceTableModel::of(table))
        model->reloadData();
}

QTableView* AppWindow::connectedTable() const
{
    // The outlets read through _ui, which exists only after window() has loaded the layout.
    return _ui ? _ui->connectedTable : nullptr;
}

QTextEdit* AppWindow::detailText() const
{
    return _ui ? _ui->detailText : nullptr;
}

QTableView* AppWindow::supportedTable() const
{
    return _ui ? _ui->supportedTable : nullptr;
}

QLabel* AppWindow::count() const
{
    return _ui ? _ui->count : nullptr;
}

QPushButton* AppWindow::ejectButton() const
{
    return _ui ? _ui->ejectButton : nullptr;
}

QToolButton* AppWindow::iconButton() const
{
    return _ui ? _ui->iconButton : nullptr;
}

QLineEdit* AppWindow::searchField() const
{
    return _ui ? _ui->searchField : nullptr;
}

QAction* AppWindow::menuItem(const QString& objectName) const
{
    // Searches by object name among all of the window's descendants.
    return _window ? _window->findChild<QAction*>(objectName) : nullptr;
}

DRDevicePtr AppWindow::deviceAtRow(int row) const
{
    // A row of -1 skips the lookup. The device is the deviceKey entry of the row's dictionary,
    // cast to DRDevice.
    const tz::DictionaryPtr dict = row == -1 ? nullptr : tableViewDictForRow(connectedTable(), row);
    return dict ? tz::cast<DRDevice>(dict->objectForKey(deviceKey)) : nullptr;
}

int AppWindow::rowOfDevice(const DRDevicePtr& device) const
{
    // With no device, no rows are scanned and the result is -1; otherwise rows are checked in
    // model order until one holds this device.
    const int rows = device ? numberOfRowsInTableView(connectedTable()) : 0;
    for (int row = 0; row < rows; ++row) {
        if (deviceAtRow(row) == device)
            return row;
    }
    return -1;
}

DRDevicePtr AppWindow::detailedDevice() const
{
    QTableView* connected = connectedTable();
    // All four must hold: the layout is loaded, the pane last detailed the connected table, a row
    // was detailed, and that row is still selected. For example, if row 2 is detailed but row 3 is
    // selected, the result is null.
    if (!connected || _viewLastDetailed != connected || _rowLastDetailed == -1
        || selectedRow(connected) != _rowLastDetailed)
        return nullptr;
    return deviceAtRow(_rowLastDetailed);
}

void AppWindow::updateEjectButton()
{
    if (!_ui)
        return;
    const DRDevicePtr device = detailedDevice();
    const bool closes = device && device->trayIsOpen();
    _ui->actionEject->setText(closes ? QStringLiteral("&Close Tray") : QStringLiteral("&Eject"));
    _ui->ejectButton->setText(closes ? QStringLiteral("Close Tray") : QStringLiteral("Eject"));
    _ui->ejectButton->setEnabled(device && !_ejectPending);
    _ui->actionEject->setEnabled(device && !_ejectPending);
}

void AppWindow::doEject([[maybe_unused]] const QObject* sender)
{
    const DRDevicePtr device = detailedDevice();
    if (!device)
        return;
    if (_ejectPending)
        return;
    // The flag is set before the drive call, so the button is already disabled when the answer
    // arrives.
    setEjectPending(true);
    // The drive answers later, on this thread; the button waits until then.
    const bool closing = device->trayIsOpen();
    const auto answered = [this, device, closing](bool ok) {
        // Each outcome clears the pending flag first, so the button is enabled again before any
        // message shows.
        setEjectPending(false);
        if (ok) {
            // An older failure no longer describes the drives.
            showStatusMessage({});
            return;
        }
        if (closing) {
            showStatusMessage(QStringLiteral("Device %1 failed to close").arg(device->displayName()));
            return;
        }
        // Only a failed eject is logged and given a reason; a failed close names just the device.
        TZ_LOG_LINE("-[AppWindow doEject:]", "Device %@ failed to open", device->displayName());
        showStatusMessage(
            QStringLiteral("Device %1 failed to open: %2").arg(device->displayName(), EjectFailure::reason(*device)));
    };
    if (closing)
        device->closeTray(this, answered);
    else
        device->ejectMedia(this, answered);
}

void AppWindow::setEjectPending(bool pending)
{
    // Each change of the flag refreshes the button and the menu item together.
    _ejectPending = pending;
    updateEjectButton();
}
