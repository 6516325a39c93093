// AppWindow(notificationHandlerMethods): drives coming, going and changing state.
#include "app/AppWindow.h"

#include "app/ColumnWidths.h"
#include "app/DetailsText.h"
#include "app/DiscRecording/DRConstants.h"
#include "app/DiscRecording/DriveService.h"
#include "ui_AppWindow.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextEdit>

void AppWindow::handleDeviceListChangedNotice(const DRNotification& notification)
{
    announce(notification);
    QTableView* connected = connectedTable();
    // What the user picked, by identity: rows move when another drive comes or goes.
    const DRDevicePtr selected = deviceAtRow(selectedRow(connected));
    const bool paneOnConnected = connected && _viewLastDetailed == connected;
    const DRDevicePtr shown = paneOnConnected ? deviceAtRow(_rowLastDetailed) : nullptr;

    buildConnectedsTable();
    if (!_ui)
        return;
    reloadData(connected);

    // The remembered row named a place in the old rows; it now names the shown drive's new row,
    // or nothing when that drive has left (the pane keeps its text, but nothing acts on it).
    if (paneOnConnected) {
        const int shownRow = rowOfDevice(shown);
        const bool left = shownRow == -1 && _rowLastDetailed != -1;
        setViewLastDetailed(left ? nullptr : connected);
        setRowLastDetailed(shownRow);
        if (left)
            markDetailsDisconnected();
    }
    // The selection stays on its drive while it is attached, and never lands on another one.
    {
        const QScopedValueRollback rearranging(_rearrangingTables, _rearrangingTables + 1);
        selectRow(connected, rowOfDevice(selected));
    }

    ColumnWidths::fitColumnsToContents(*connected);
    updateEmptyState();
    updateEjectButton();
}

void AppWindow::handleDeviceStatusChangedNotice([[maybe_unused]] const DRNotification& notification)
{
    updateDetailsForSelectedDeviceIfAppropriate();
    updateEjectButton();
}

void AppWindow::announce(const DRNotification& notification)
{
    const auto device = tz::cast<DRDevice>(notification.object);
    if (!device)
        return;
    // The drives there at start-up are listed, not announced.
    if (notification.name == DRDeviceAppearedNotification && _service.arrivedLater(device->identifier()))
        showStatusMessage(QStringLiteral("%1 connected").arg(device->displayName()));
    else if (notification.name == DRDeviceDisappearedNotification)
        showStatusMessage(QStringLiteral("%1 disconnected").arg(device->displayName()));
}

void AppWindow::markDetailsDisconnected()
{
    QTextEdit* text = detailText();
    if (!text || text->document()->isEmpty())
        return;
    // A line above the kept text: what follows was read before the drive left.
    QTextCursor cursor(text->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Disconnected %1\n\n").arg(DetailsText::dateText(QDateTime::currentDateTime())),
                      bold);
}
