/*
 * Prints a table view, a widget or a text document on paged devices, with an optional page header
 * of title and date. printTable measures columns with printedColumnWidths and lets a TablePainter
 * lay out columns and one uniform row step. It then scales the table to the page and pages through
 * the body in whole rows, repeating the column header on each page. paintPageHeader draws in
 * device coordinates, and pageHeaderHeight reserves its band, so content is shifted down by that
 * band.
 */
#include "app/TablePrinting.h"

#include <QAbstractItemDelegate>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <cmath>

namespace TablePrinting {

float adjustPageHeightNew(float top, float proposedBottom, float /*limit*/, float rowHeight, float intercellSpacing)
{
    // Pulls the proposed bottom back to a whole number of steps below top. With top 0, a proposed
    // bottom of 500 and a step of 22, fmod gives 16 and the bottom becomes 484, which is 22 whole
    // rows. A step that is zero, negative or NaN, or a page shorter than one step, keeps the
    // proposed bottom.
    const float step = rowHeight + intercellSpacing;
    if (!(step > 0.0f))
        return proposedBottom;
    const float bottom = proposedBottom - std::fmod(proposedBottom - top, step);
    return bottom > top ? bottom : proposedBottom;
}

namespace {

// The widget's font with its size in the widget's pixels, so that it keeps its size
// relative to the table when the painter scales to another device's resolution.
QFont pixelSizedFont(const QWidget& widget)
{
    QFont font = widget.font();
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * widget.logicalDpiY() / 72.0)));
    return font;
}

// Visible sections of a header in visual order.
QList<int> shownSections(const QHeaderView& header)
{
    QList<int> sections;
    // Walks visual positions and maps each to its logical index, so moved columns print where they
    // are shown.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            sections.append(logical);
    }
    return sections;
}

// What a cell's text needs beside its own advance: the delegate's margins on both sides.
int cellMargin(const QTableView& table)
{
    return 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
}

int headerMargin(const QHeaderView& header)
{
    // Twice the style's header margin plus two, so a margin of 4 gives 10 pixels beside the
    // title's advance.
    return 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
}

// The font of the page header, sized for the device.
QFont pageHeaderFont(QPaintDevice& device)
{
    QFont font(QApplication::font(), &device);
    font.setPointSizeF(9.0);
    return font;
}

// The height the page header takes on the device, its rule and the gap below included.
qreal pageHeaderHeight(const PageHeader& header, QPaintDevice& device)
{
    // Two lines of header text: one for the title and date, the other for the rule at 1.25 lines
    // and the gap under it. Nothing is reserved when there is no title.
    return header.title.isEmpty() ? 0.0 : 2.0 * QFontMetricsF(pageHeaderFont(device), &device).height();
}

// Draws the page header across the top of the page, in the device's own coordinates.
void paintPageHeader(QPainter& painter, const PageHeader& header, QPaintDevice& device)
{
    if (header.title.isEmpty())
        return;
    painter.save();
    // The transform is reset and clipping turned off so the header lands at the top of the page
    // whatever scale, offset or clip the caller has set; save and restore give those back.
    painter.resetTransform();
    painter.setClipping(false);
    const QFont font = pageHeaderFont(device);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal line = QFontMetricsF(font, &device).height();
    const QRectF band(0.0, 0.0, device.width(), line);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, header.title);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, header.date);
    painter.drawLine(QPointF(0.0, line * 1.25), QPointF(device.width(), line * 1.25));
    painter.restore();
}

// logical is the model column; x is its left edge and width its printed width, both in table
// pixels.
struct Column
{
    int logical;
    int x;
    int width;
};

class TablePainter
{
public:
    TablePainter(const QTableView& table, QPainter& painter) : _table(table), _painter(painter), _model(*table.model())
    {
        const QHeaderView& header = *table.horizontalHeader();
        int x = 0;
        const QList<int> sections = shownSections(header);
        const QList<int> widths = printedColumnWidths(table);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            // Entry i of widths belongs to section i, since both come from the same shown
            // sections; value(i) gives 0 for an index past its end.
            _columns.append({sections[i], x, widths.value(i)});
            x += widths.value(i);
        }
        _width = x;
        _rows = shownSections(*table.verticalHeader());
        // Qt draws the grid inside each section, so a row step is the tallest row alone.
        _rowHeight = std::max(1, table.verticalHeader()->defaultSectionSize());
        for (const int row : std::as_const(_rows))
            _rowHeight = std::max(_rowHeight, table.verticalHeader()->sectionSize(row));
        _headerHeight = header.isHidden() ? 0 : header.sizeHint().height();
    }

    int width() const { return _width; }
    int headerHeight() const { return _headerHeight; }
    int rowHeight() const { return _rowHeight; }
    // Every row takes the same step, so row i begins at i times rowHeight.
    float bodyHeight() const { return float(_rows.size()) * float(_rowHeight); }

    void paintHeader()
    {
        if (_headerHeight == 0)
            return;
        const QHeaderView& header = *_table.horizontalHeader();
        const QFont font = pixelSizedFont(header);
        _painter.setFont(font);
        for (qsizetype i = 0; i < _columns.size(); ++i) {
            const Column& column = _columns[i];
            QStyleOptionHeader option;
            option.initFrom(&header);
            // Focus and hover are cleared so the print does not show the screen header's state.
            // position tells the style which sections sit at the ends.
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            option.state |= QStyle::State_Horizontal | QStyle::State_Raised;
            option.fontMetrics = QFontMetrics(font);
            option.orientation = Qt::Horizontal;
            option.rect = QRect(column.x, 0, column.width, _headerHeight);
            option.section = column.logical;
            option.text = _model.headerData(column.logical, Qt::Horizontal, Qt::DisplayRole).toString();
            option.textAlignment = header.defaultAlignment();
            option.position = _columns.size() == 1 ? QStyleOptionHeader::OnlyOneSection
                : i == 0                           ? QStyleOptionHeader::Beginning
                : i == _columns.size() - 1         ? QStyleOptionHeader::End
                                                   : QStyleOptionHeader::Middle;
            header.style()->drawControl(QStyle::CE_Header, &option, &_painter, &header);
        }
    }

    // Rows that overlap [top, bottom) of the body, drawn from y = origin on.
    void paintRows(float top, float bottom, int origin)
    {
        // Row i covers [i × step, (i + 1) × step). With a step of 20, top 40 and bottom 100 select
        // rows 2 to 4, including any row cut by either edge; the caller's clip hides what falls
        // outside.
        const int first = std::max(0, int(std::floor(top / float(_rowHeight))));
        const int last = std::min(int(_rows.size()), int(std::ceil(bottom / float(_rowHeight))));
        const int grid = _table.showGrid() ? 1 : 0;
        QStyleOptionViewItem base;
        base.initFrom(&_table);
        base.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
        base.widget = &_table;
        base.font = pixelSizedFont(_table);
        base.fontMetrics = QFontMetrics(base.font);
        // Columns are wide enough for their texts: nothing is replaced by an ellipsis.
        base.textElideMode = Qt::ElideNone;
        base.showDecorationSelected = true;
        base.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (_table.iconSize().isValid())
            base.decorationSize = _table.iconSize();
        _painter.save();
        // Moves body position top to device position origin, so the page's first row sits just
        // under the column header.
        _painter.translate(0.0, qreal(origin) - qreal(top));
        _painter.setFont(base.font);
        for (int i = first; i < last; ++i) {
            const int y = i * _rowHeight;
            for (const Column& column : std::as_const(_columns)) {
                const QModelIndex index = _model.index(_rows[i], column.logical);
                QStyleOptionViewItem option = base;
                // When the grid is shown, each cell gives up its last column and row of pixels, so
                // the grid lines drawn afterwards fall in that gap.
                option.rect = QRect(column.x, y, column.width - grid, _rowHeight - grid);
                // Alternation goes by position among shown rows, not by model row, so hidden rows
                // do not break the stripes.
                if (_table.alternatingRowColors() && i % 2 == 1)
                    option.features |= QStyleOptionViewItem::Alternate;
                if (QAbstractItemDelegate* delegate = _table.itemDelegateForIndex(index))
                    delegate->paint(&_painter, option, index);
            }
        }
        if (grid == 1 && last > first)
            paintGrid(first, last, base);
        _painter.restore();
    }

private:
    void paintGrid(int first, int last, const QStyleOptionViewItem& base)
    {
        const int gridHint = _table.style()->styleHint(QStyle::SH_Table_GridLineColor, &base, &_table);
        _painter.setPen(QPen(QColor::fromRgba(static_cast<QRgb>(gridHint)), 1, _table.gridStyle()));
        const int yTop = first * _rowHeight;
        const int yBottom = last * _rowHeight - 1;
        for (int i = first; i < last; ++i) {
            // Lines run along each row's bottom pixel and each column's right pixel, matching the
            // pixels the cells left free; vertical lines span only the painted rows.
            const int y = (i + 1) * _rowHeight - 1;
            _painter.drawLine(0, y, _width - 1, y);
        }
        for (const Column& column : std::as_const(_columns)) {
            const int x = column.x + column.width - 1;
            _painter.drawLine(x, yTop, x, yBottom);
        }
    }

    const QTableView& _table;
    QPainter& _painter;
    const QAbstractItemModel& _model;
    QList<Column> _columns;
    QList<int> _rows;
    int _width = 0;
    int _headerHeight = 0;
    int _rowHeight = 1;
};

} // namespace

QList<int> printedColumnWidths(const QTableView& table)
{
    QList<int> widths;
    const QAbstractItemModel* model = table.model();
    if (!model)
        return widths;
    const QHeaderView& header = *table.horizontalHeader();
    const QFontMetrics cellMetrics(table.font());
    const QFontMetrics titleMetrics(header.font());
    const QList<int> rows = shownSections(*table.verticalHeader());
    // Each shown column gets the largest of three widths: its on-screen section size, its header
    // title plus margin, and every shown cell's display text plus the cell margin. The text is
    // measured with the screen fonts, and every shown cell of the model is read.
    for (const int logical : shownSections(header)) {
        int width = header.sectionSize(logical);
        const QString title = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, titleMetrics.horizontalAdvance(title) + headerMargin(header));
        for (const int row : rows) {
            const QString text = model->index(row, logical).data(Qt::DisplayRole).toString();
            width = std::max(width, cellMetrics.horizontalAdvance(text) + cellMargin(table));
        }
        widths.append(width);
    }
    return widths;
}

bool printTable(const QTableView& table, QPagedPaintDevice& device, Centering centering, const PageHeader& header)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    if (!table.model())
        return true;
    TablePainter tablePainter(table, painter);
    const qreal headerBand = pageHeaderHeight(header, device);
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height() - headerBand;
    // Natural size on paper, shrunk to the page's width, and to its height when the header and
    // one row would not fit otherwise: every page then holds at least one whole row.
    qreal scale = qreal(device.logicalDpiY()) / table.logicalDpiY();
    if (tablePainter.width() > 0)
        scale = std::min(scale, pageWidth / tablePainter.width());
    // A 600 DPI printer and a 96 DPI table give 6.25. That is cut down when the table is wider
    // than the page, or when the header and one row would be taller than it.
    scale = std::min(scale, pageHeight / (tablePainter.headerHeight() + tablePainter.rowHeight()));
    // The body room on each page, in table pixels; the column header is taken off because it is
    // repeated on every page.
    const float pageBody = float(pageHeight / scale) - float(tablePainter.headerHeight());
    const float total = tablePainter.bodyHeight();
    const qreal printedWidth = tablePainter.width() * scale;
    const qreal printedHeight = (tablePainter.headerHeight() + qreal(total)) * scale;
    // Horizontal centering never moves the table left of the page edge. Vertical centering applies
    // only when the whole table fits on one page, and both offsets come after the page header
    // band.
    painter.translate(centering.horizontally ? std::max(0.0, (pageWidth - printedWidth) / 2) : 0.0,
                      headerBand
                          + (centering.vertically && printedHeight <= pageHeight ? (pageHeight - printedHeight) / 2
                                                                                 : 0.0));
    painter.scale(scale, scale);
    const QRectF pageRect(0.0, 0.0, pageWidth / scale, pageHeight / scale);
    float top = 0.0f;
    for (bool firstPage = true;; firstPage = false) {
        if (!firstPage && !device.newPage())
            return false;
        // Pages end on whole rows: a body of 500 with rows of 22 ends page one at 484 and page two
        // at 968.
        const float bottom = adjustPageHeightNew(top, top + pageBody, total, float(tablePainter.rowHeight()), 0.0f);
        paintPageHeader(painter, header, device);
        painter.save();
        painter.setClipRect(pageRect);
        tablePainter.paintHeader();
        // The body clip starts under the column header and is as tall as this page's rows, so
        // nothing beyond them shows.
        painter.setClipRect(QRectF(0.0, tablePainter.headerHeight(), pageRect.width(), bottom - top));
        tablePainter.paintRows(top, bottom, tablePainter.headerHeight());
        painter.restore();
        // Stops once the body is printed, and also when a page makes no progress, which would
        // otherwise loop forever.
        if (bottom >= total || !(bottom > top))
            break;
        top = bottom;
    }
    return painter.end();
}

bool printWidget(QWidget& widget, QPrinter& printer, Centering centering, const PageHeader& header)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintPageHeader(painter, header, printer);
    const qreal headerBand = pageHeaderHeight(header, printer);
    const qreal pageHeight = printer.height() - headerBand;
    const QSize size = widget.size();
    if (!size.isEmpty()) {
        // Natural size on paper, shrunk to fit the page.
        const qreal scale = std::min({qreal(printer.logicalDpiY()) / widget.logicalDpiY(),
                                      qreal(printer.width()) / size.width(), pageHeight / size.height()});
        painter.translate(centering.horizontally ? (printer.width() - size.width() * scale) / 2 : 0.0,
                          headerBand + (centering.vertically ? (pageHeight - size.height() * scale) / 2 : 0.0));
        painter.scale(scale, scale);
        widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return painter.end();
}

bool printTextDocument(const QTextDocument& document, QPrinter& printer, const PageHeader& header)
{
    // Without a title, the document paginates itself through QTextDocument::print, which reports
    // no failure, so this path returns true.
    if (header.title.isEmpty()) {
        document.print(&printer);
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Laid out for the printer, on pages as tall as the room under the header.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    const qreal headerBand = pageHeaderHeight(header, printer);
    const QSizeF body(printer.width(), printer.height() - headerBand);
    copy->setPageSize(body);
    // At least one page is printed, so an empty document still gets its page header.
    const int pages = std::max(1, copy->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        paintPageHeader(painter, header, printer);
        painter.save();
        const QRectF shown(0.0, page * body.height(), body.width(), body.height());
        // Page n shows the slice of the document from n times the body height downward. It is
        // shifted up by that much and down by the header band, and the clip and paint context both
        // limit drawing to that slice.
        painter.translate(0.0, headerBand - shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

} // namespace TablePrinting
