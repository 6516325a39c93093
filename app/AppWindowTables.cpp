// AppWindow: building the two device tables, the count label, and the optional columns' menu.
#include "app/AppWindow.h"

#include <tzkit/Foundation/Format.h>
#include "app/DeviceRows.h"
#include "app/DiscRecording/DriveService.h"
#include "ui_AppWindow.h"

#include <QHeaderView>
#include <QMenu>

void AppWindow::buildConnectedsTable()
{
    // The rows are collected first and stored once: a whole new array, never a changed one.
    setConnecteds(tz::Array::make(DeviceRows::connectedRows(_service)));
}

void AppWindow::setUpColumnsMenu(QTableView* table, int firstOptional)
{
    QHeaderView* header = table->horizontalHeader();
    _columnsMenu = new QMenu(header);
    _columnsMenu->setObjectName(QStringLiteral("columnsMenu"));
    for (int section = firstOptional; section < header->count(); ++section) {
        QAction* item = _columnsMenu->addAction(table->model()->headerData(section, Qt::Horizontal).toString());
        item->setCheckable(true);
        item->setData(section);
        header->setSectionHidden(section, true);
        connect(item, &QAction::toggled, header, [header, section](bool shown) { header->setSectionHidden(section, !shown); });
        // The saved layout may have shown it.
        connect(_columnsMenu, &QMenu::aboutToShow, item,
                [item, header, section] { item->setChecked(!header->isSectionHidden(section)); });
    }
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, _columnsMenu,
            [this, header](const QPoint& position) { _columnsMenu->popup(header->mapToGlobal(position)); });
}

void AppWindow::buildSupportedTable()
{
    // The profile read at start-up, the one the service judges support levels by.
    _profileProblem = _service.supportProfileProblem();
    setSupporteds(tz::Array::make(DeviceRows::supportedRowsFromProfile(_service.supportProfile())));
}

void AppWindow::buildTables()
{
    buildSupportedTable();
    if (!_ui)
        return;
    reloadData(_ui->supportedTable);
    _ui->count->setText(tz::format("%d Supported Drives in This Version of OS-X", _supporteds->count()));
}
