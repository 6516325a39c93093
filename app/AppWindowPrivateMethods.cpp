// AppWindow(privateMethods): saving the tables and the details as text, and printing.
#include "app/AppWindow.h"

#include <tzkit/Foundation/LogLine.h>
#include "app/AppInfo.h"
#include "app/ColumnWidths.h"
#include "app/DetailsText.h"
#include "app/PrintInfo.h"
#include "app/TablePrinting.h"
#include "app/TableText.h"
#include "app/TextFileWriter.h"
#include "ui_AppWindow.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// This extension is passed to the save panel for both table and detail exports.
const QString textExtension = QStringLiteral("txt");

// The sender's "tag" property; -1 without one.
int tagOf(const QObject* sender)
{
    bool ok = false;
    // A null sender, or one without a "tag" property, leaves ok false. toInt also clears ok when
    // the value cannot be converted. Example: actionClose has no tag, so this returns -1.
    const int tag = sender ? sender->property("tag").toInt(&ok) : 0;
    return ok ? tag : -1;
}

} // namespace

// A null table gives empty text, so saving it still writes an empty file.
QString AppWindow::tableToText(const QTableView* table) const
{
    return table ? TableText::tableToText(*table) : QString();
}

bool AppWindow::saveTableAsTextToPath(const QTableView* table, const QString& path)
{
    return saveTextToPath(tableToText(table), path);
}

// The error text, when one is requested, is filled by the writer. A failure is also logged with
// the path.
bool AppWindow::saveTextToPath(const QString& text, const QString& path, QString* error)
{
    if (TextFileWriter::writeTextFile(text, path, error))
        return true;
    TZ_LOG_LINE("-[AppWindow(privateMethods) saveTextToPath:]", "Could not write %@", path);
    return false;
}

// The status message and the opening of the file happen only after a successful write.
void AppWindow::saveAndOpen(const QString& text, const QString& path)
{
    QString reason;
    if (!saveTextToPath(text, path, &reason)) {
        // Nothing was written: say so, and open nothing.
        _exportPresenters.alert(_window.get(), QStringLiteral("The file \u201c%1\u201d could not be saved.").arg(path),
                                reason);
        return;
    }
    showStatusMessage(QStringLiteral("Saved to %1").arg(path));
    _exportPresenters.open(path);
}

void AppWindow::saveTableAsTextWithName(const QTableView* table, const QString& suggestedName)
{
    const QString path = _exportPresenters.savePanel(_window.get(), suggestedName, textExtension);
    // A null path stops here, before any text is built or written.
    if (path.isNull())
        return;
    saveAndOpen(tableToText(table), path);
}

void AppWindow::doSaveTableAsText(const QObject* sender)
{
    if (!_ui)
        return;
    // Tag 0 saves the connected table and tag 1 the supported one. Any other value, including -1
    // or 2, does nothing.
    switch (tagOf(sender)) {
    case 0: saveTableAsTextWithName(_ui->connectedTable, QStringLiteral("Connected Devices")); break;
    case 1: saveTableAsTextWithName(_ui->supportedTable, QStringLiteral("Supported Burners")); break;
    default: break;
    }
}

void AppWindow::saveTextView(const QTextEdit* view)
{
    if (!view)
        return;
    const QString path = _exportPresenters.savePanel(_window.get(), QStringLiteral("Item Detail.txt"), textExtension);
    if (path.isNull())
        return;
    // The whole document is saved, including any bold "Disconnected" line inserted above the kept
    // details.
    saveAndOpen(DetailsText::plainText(QTextDocumentFragment(view->document())), path);
}

void AppWindow::doSaveDetailAsText([[maybe_unused]] const QObject* sender)
{
    saveTextView(detailText());
}

// The printer starts from the stored page layout. If the dialog returns false, nothing is printed.
// When printing fails, the log names the printer, or the output file when the printer name is
// empty (printing to a file).
void AppWindow::print(const std::function<bool(QPrinter&)>& printOn)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(_printInfo->pageLayout());
    if (!_exportPresenters.printDialog(printer, _window.get()))
        return;
    if (!printOn(printer))
        TZ_LOG_LINE("-[AppWindow(privateMethods) print:]", "Could not print to %@",
                    printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName());
}

TablePrinting::Centering AppWindow::centering() const
{
    return {_printInfo->isHorizontallyCentered(), _printInfo->isVerticallyCentered()};
}

// Tags 0 and 1 print a table under the matching title. Anything else, including 2 and -1, prints
// the whole window under the program's display name.
void AppWindow::printDocument(const QObject* sender)
{
    if (!_ui)
        return;
    const int tag = tagOf(sender);
    if (tag == 0 || tag == 1) {
        const QTableView* table = tag == 0 ? _ui->connectedTable : _ui->supportedTable;
        const TablePrinting::PageHeader header =
            pageHeader(tag == 0 ? QStringLiteral("Connected Devices") : QStringLiteral("Supported Burners"));
        // The table pointer and the header are captured by value, so the header's date is the
        // moment the command ran. Centering, by contrast, is read when the printer is ready.
        print([this, table, header](QPrinter& printer) {
            return TablePrinting::printTable(*table, printer, centering(), header);
        });
    } else {
        print([this](QPrinter& printer) {
            return TablePrinting::printWidget(*_window, printer, centering(), pageHeader(AppInfo::displayName()));
        });
    }
}

void AppWindow::doPrintDetailView([[maybe_unused]] const QObject* sender)
{
    if (!_ui)
        return;
    // Only the detail document is printed; its page header carries a fixed title and the current
    // date.
    print([this](QPrinter& printer) {
        return TablePrinting::printTextDocument(*_ui->detailText->document(), printer,
                                                pageHeader(QStringLiteral("Drive Details")));
    });
}

TablePrinting::PageHeader AppWindow::pageHeader(const QString& title)
{
    // The date is formatted the same way as the "Disconnected" line in the details.
    return {title, DetailsText::dateText(QDateTime::currentDateTime())};
}

void AppWindow::updateColumnMinWidthsForTable(QTableView* table)
{
    if (table)
        ColumnWidths::updateColumnMinWidthsForTable(*table);
}

// The row height used is the header's default section size, so rows with a different height are
// measured at that default.
float AppWindow::adjustPageHeightNew(const QTableView& table, float top, float proposedBottom, float limit)
{
    // Qt draws the grid inside each row: the step is the row height alone.
    return TablePrinting::adjustPageHeightNew(top, proposedBottom, limit,
                                              float(table.verticalHeader()->defaultSectionSize()), 0.0f);
}
