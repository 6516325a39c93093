// AppWindow: what the keyboard and the row menu do with a row (copy), the Model column's width,
// and the About box.
#include "app/AppWindow.h"

#include "app/AppInfo.h"
#include "app/ColumnWidths.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "app/DeviceTableModel.h"
#include "ui_AppWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

// Takes only the first selected row. Its cells are read in on-screen column order, and hidden
// columns are skipped. Example: with Manufacturer dragged before Model and a third column hidden,
// the result is "Manufacturer\tModel\n". No table, or no selection, gives an empty string.
QString AppWindow::selectedRowText(const QTableView* table)
{
    const QItemSelectionModel* selection = table ? table->selectionModel() : nullptr;
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (rows.isEmpty())
        return {};
    const QAbstractItemModel* model = table->model();
    const QHeaderView* header = table->horizontalHeader();
    QStringList fields;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            fields.append(model->index(rows.first().row(), logical).data().toString());
    }
    return fields.join(u'\t') + u'\n';
}

void AppWindow::copy()
{
    if (!_ui)
        return;
    // A focused text editor or line edit copies its own selection. Otherwise the focused device
    // table is used, and if focus is elsewhere, the table last shown in the details supplies the
    // row.
    QWidget* focus = _window->focusWidget();
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        text->copy();
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        line->copy();
        return;
    }
    auto* table = qobject_cast<QTableView*>(focus);
    if (table != _ui->connectedTable && table != _ui->supportedTable)
        table = _viewLastDetailed;
    const QString text = selectedRowText(table);
    // Empty text leaves the clipboard as it was, instead of clearing it.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void AppWindow::stretchModelColumn(QTableView* table)
{
    // Every column whose identifier equals modelKey is stretched. A table without a
    // DeviceTableModel is left alone.
    if (const DeviceTableModel* model = DeviceTableModel::of(table)) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->columnIdentifier(column) == modelKey)
                ColumnWidths::stretchColumn(*table, column);
        }
    }
}

QString AppWindow::aboutText() const
{
    return QStringLiteral("%1 %2\n%3\n\nProfile in use: %4")
        .arg(AppInfo::displayName(), AppInfo::version(), AppInfo::licence(),
             DeviceSupportProfile::displayPath(_service.supportProfilePath()));
}

void AppWindow::showAbout()
{
    // The box is modeless and deletes itself when closed, so each call opens another independent
    // box.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("About %1").arg(AppInfo::displayName()),
                                aboutText(), QMessageBox::Ok, _window.get());
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
