// Printing what the window shows: a table page by page without cutting a row, the whole
// window scaled to one page, and a text document.
#pragma once

#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QTableView;
class QTextDocument;
class QWidget;

namespace TablePrinting {

// Where a printout smaller than the page goes: centred on each axis that is set, else against
// the top or left edge of the printable area.
struct Centering
{
    bool horizontally = false;
    bool vertically = false;
};

// The line at the top of every printed page: what is printed on the left, when on the right,
// above a rule. None without a title.
struct PageHeader
{
    QString title;
    QString date;
};

// The bottom of a printed table page: the proposed bottom moved up to the last whole row
// step (row height + intercell spacing) below top. The limit is not used. When not even one
// step fits (or the step is not positive), the proposed bottom itself: that one row is cut,
// but every page still moves the printout on.
[[nodiscard]] float adjustPageHeightNew(float top, float proposedBottom, float limit, float rowHeight,
                                        float intercellSpacing);

// The width each shown column takes on paper, in the table's pixels and visual order: its width
// on screen, widened where its title or a cell's text would not fit whole (the page's scale then
// shrinks the whole table to the paper's width, so no text is cut or elided).
[[nodiscard]] QList<int> printedColumnWidths(const QTableView& table);

// Prints the header and every row of the table (not only those scrolled into view) with the
// table's delegate, font, column widths and order; hidden rows and columns stay hidden, no
// selection is drawn, and every row takes the tallest row's height. Columns take their
// printedColumnWidths. The header repeats on
// every page and pages end where adjustPageHeightNew puts them (Qt draws the grid inside a
// row, so the spacing is 0). The table keeps its size on paper, shrunk to the page's width,
// and further when the header and one row would not fit a page, so no page cuts a row. A table
// narrower than the page is centred across it when asked; one that fits on a single page is
// centred down it when asked.
// False when the device cannot be painted on or refuses a new page.
// Every page under the page header, when there is one.
bool printTable(const QTableView& table, QPagedPaintDevice& device, Centering centering = {},
                const PageHeader& header = {});
// The widget as it looks on screen, at its size on paper, shrunk to fit one page (aspect ratio
// kept), centred on the axes asked for. False when the printer cannot be painted on.
bool printWidget(QWidget& widget, QPrinter& printer, Centering centering = {}, const PageHeader& header = {});
// The document laid out on the printer's pages, each under the page header when there is one.
// False when the printer cannot be painted on.
bool printTextDocument(const QTextDocument& document, QPrinter& printer, const PageHeader& header = {});

} // namespace TablePrinting
