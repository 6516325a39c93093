/*
 * Exercises TablePrinting by printing table views, plain widgets and text documents to PDF files
 * in a temporary folder, then reading each file back with the pdftotext and pdftoppm tools. The
 * text checks split pdftotext's output into pages and match labels such as r007c1 or line042,
 * which proves that each row or line lands whole, once and in order, under a header on every page.
 * The position checks rasterise the PDF and take the bounding box of strongly red pixels, since
 * only the printout is painted red. adjustPageHeightNew is checked on its own as a pure
 * calculation.
 */
#include "app/TablePrinting.h"

#include <QHeaderView>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// QtTest runs each private slot as a test; a slot ending in _data fills a table, and the slot of
// the same name runs once for each of its rows.
class tst_TablePrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void adjustPageHeightNew_data();
    void adjustPageHeightNew();
    void tablePagesBreakBetweenRows_data();
    void tablePagesBreakBetweenRows();
    void widgetFillsOnePage();
    void smallPrintoutsAreCentredAsAsked_data();
    void smallPrintoutsAreCentredAsAsked();
    void textDocument();
    void everyPageCarriesTheHeader_data();
    void everyPageCarriesTheHeader();
    void unwritableOutputReportsFailure();
};

namespace {

// Sends the printer's output to a PDF at path on a page of the given size; a caller that needs
// other margins sets them afterwards, as the centring test does.
void setUpPdf(QPrinter& printer, const QString& path, QPageSize::PageSizeId size)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
}

// The text of each page, laid out as on paper.
QStringList pdfPages(const QString& path)
{
    // Given "-", pdftotext writes to standard output; if it does not finish within
    // waitForFinished's default wait, or exits with an error, the list is empty, which makes the
    // page-count checks fail.
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed, so splitting leaves one extra piece after the
    // last page; dropping it when blank makes the list length equal the page count.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// Each row takes rowHeight + spacing, and the expected bottom is top plus the most whole steps
// that fit. For example, 100 / 19 is 5.26, so five rows end at 95; from 95 to 195 again fits five,
// ending at 190; 67 - 10 = 57 is exactly three steps, so 67 stays; 50 / 16.5 gives three steps,
// ending at 49.5. When not even one step fits (10 < 19), or the step is zero, the proposed bottom
// comes back unchanged.
void tst_TablePrinting::adjustPageHeightNew_data()
{
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("proposedBottom");
    QTest::addColumn<float>("rowHeight");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<float>("expected");

    QTest::newRow("page of 100 holds five rows of 17 + 2") << 0.0f << 100.0f << 17.0f << 2.0f << 95.0f;
    QTest::newRow("later page measured from its top") << 95.0f << 195.0f << 17.0f << 2.0f << 190.0f;
    QTest::newRow("exact fit unchanged") << 10.0f << 67.0f << 17.0f << 2.0f << 67.0f;
    QTest::newRow("fractional step") << 0.0f << 50.0f << 16.5f << 0.0f << 49.5f;
    QTest::newRow("shorter than one row: the page as proposed") << 40.0f << 50.0f << 17.0f << 2.0f << 50.0f;
    QTest::newRow("no row height: the page as proposed") << 0.0f << 100.0f << 0.0f << 0.0f << 100.0f;
}

// QCOMPARE on floats allows a small relative difference, so the fractional case need not match bit
// for bit; every row is tried with a limit below the page, at its bottom and far above it.
void tst_TablePrinting::adjustPageHeightNew()
{
    QFETCH(float, top);
    QFETCH(float, proposedBottom);
    QFETCH(float, rowHeight);
    QFETCH(float, spacing);
    QFETCH(float, expected);
    // The limit plays no part.
    for (const float limit : {0.0f, proposedBottom, 1.0e6f})
        QCOMPARE(TablePrinting::adjustPageHeightNew(top, proposedBottom, limit, rowHeight, spacing), expected);
}

// minimumPages is only a lower bound on the page count; printed holds logical column numbers in
// paper order, which is also the order of each row's cell labels.
void tst_TablePrinting::tablePagesBreakBetweenRows_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("minimumPages");
    QTest::addColumn<bool>("rearranged");    // column 2 moved to the front, column 1 hidden
    QTest::addColumn<QList<int>>("printed"); // columns in the order expected on paper

    QTest::newRow("narrow table") << 2 << 100 << 30 << 60 << 3 << false << QList<int>{0, 1};
    // Shrunk to the page's width, so many more rows fit on a page.
    QTest::newRow("table wider than the page")
        << 8 << 250 << 23 << 400 << 3 << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    // Shrunk until the header and one row fit: one whole row per page.
    QTest::newRow("rows taller than a page") << 2 << 100 << 900 << 5 << 5 << false << QList<int>{0, 1};
    // Moving visual section 2 to the front gives the order 2, 0, 1, and hiding logical column 1
    // leaves 2, 0 to be printed.
    QTest::newRow("moved and hidden columns") << 3 << 100 << 30 << 60 << 3 << true << QList<int>{2, 0};
    QTest::newRow("empty table: the header alone") << 2 << 100 << 30 << 0 << 1 << false << QList<int>{0, 1};
}

// Every row must appear whole (all its cells on one line) on exactly one page, the pages must
// follow each other without gaps, and every page starts with the header.
void tst_TablePrinting::tablePagesBreakBetweenRows()
{
    QFETCH(int, columns);
    QFETCH(int, columnWidth);
    QFETCH(int, rowHeight);
    QFETCH(int, rows);
    QFETCH(int, minimumPages);
    QFETCH(bool, rearranged);
    QFETCH(QList<int>, printed);
    QStandardItemModel model(rows, columns);
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles << u"Title%1"_s.arg(c);
    model.setHorizontalHeaderLabels(titles);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model.setItem(r, c, new QStandardItem(u"r%1c%2"_s.arg(r, 3, 10, QChar(u'0')).arg(c)));
    QTableView table;
    table.setModel(&model);
    table.horizontalHeader()->setDefaultSectionSize(columnWidth);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    table.verticalHeader()->setMinimumSectionSize(1);
    if (rearranged) {
        table.horizontalHeader()->moveSection(2, 0);
        table.setColumnHidden(1, true);
    }
    QStringList printedTitles;
    for (const int c : std::as_const(printed))
        printedTitles << titles[c];

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"table.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    // A small A6 page makes even the narrow table need several pages.
    setUpPdf(printer, pdf, QPageSize::A6);
    QVERIFY(TablePrinting::printTable(table, printer));

    const QStringList pages = pdfPages(pdf);
    QVERIFY2(pages.size() >= minimumPages, qPrintable(QString::number(pages.size())));
    // An empty table still prints exactly one page, holding only the header line.
    if (rows == 0)
        QCOMPARE(pages.size(), 1);
    const QRegularExpression cell(u"r\\d+c\\d"_s);
    int nextRow = 0;
    QList<int> rowsPerPage;
    for (const QString& page : pages) {
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // simplified() collapses the layout spacing, so the header line must read the visible
        // titles in print order, separated by single spaces.
        QCOMPARE(lines.first().simplified(), printedTitles.join(u' '));
        int onPage = 0;
        for (const QString& line : lines.mid(1)) {
            QStringList found;
            for (auto it = cell.globalMatch(line); it.hasNext();)
                found << it.next().captured(0);
            QStringList whole;
            for (const int c : std::as_const(printed))
                whole << u"r%1c%2"_s.arg(nextRow, 3, 10, QChar(u'0')).arg(c);
            // The labels found on this line must be exactly those of row nextRow, in print order;
            // a row cut between pages, repeated, skipped or showing a hidden column's cell fails
            // here.
            QCOMPARE(found, whole);
            ++nextRow;
            ++onPage;
        }
        rowsPerPage << onPage;
    }
    // Every row was seen exactly once across all pages.
    QCOMPARE(nextRow, rows);
    // Full pages hold the same whole number of rows; only the last may hold fewer.
    for (qsizetype i = 1; i + 1 < rowsPerPage.size(); ++i)
        QCOMPARE(rowsPerPage[i], rowsPerPage.first());
    QVERIFY(rowsPerPage.last() <= rowsPerPage.first());
}

// Eight rows: the window and the table, each placed at the top left, centred across, centred down
// and centred both ways.
void tst_TablePrinting::smallPrintoutsAreCentredAsAsked_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("horizontally");
    QTest::addColumn<bool>("vertically");
    for (const bool table : {false, true}) {
        const char* what = table ? "table" : "window";
        QTest::addRow("%s at the top left", what) << table << false << false;
        QTest::addRow("%s centred across", what) << table << true << false;
        QTest::addRow("%s centred down", what) << table << false << true;
        QTest::addRow("%s centred both ways", what) << table << true << true;
    }
}

void tst_TablePrinting::smallPrintoutsAreCentredAsAsked()
{
    QFETCH(bool, table);
    QFETCH(bool, horizontally);
    QFETCH(bool, vertically);
    // Red where the printout is; both are far smaller than the page.
    QWidget widget;
    widget.resize(150, 80);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    // Every cell is painted red so the table's rows show in the raster; the header above them is
    // not red.
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QStandardItem(u"cell"_s);
            item->setBackground(Qt::red);
            model.setItem(r, c, item);
        }
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->setDefaultSectionSize(120);
    // The columns keep their 120-pixel width instead of stretching, so the table stays far
    // narrower than the page.
    view.horizontalHeader()->setStretchLastSection(false);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"small.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, QPageSize::A5);
    // With zero margins the gaps below run to the paper's edge, so a printout placed at the top
    // left must touch that corner within a few pixels.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const TablePrinting::Centering centering{horizontally, vertically};
    QVERIFY(table ? TablePrinting::printTable(view, printer, centering)
                  : TablePrinting::printWidget(widget, printer, centering));

    const QString png = dir.filePath(u"small"_s);
    // Rasterises at 30 dots per inch; with -singlefile, pdftoppm writes only the first page, to
    // the given name plus ".png", which is why the suffix is added below.
    QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"30"_s, u"-png"_s, u"-singlefile"_s, pdf, png}), 0);
    const QImage image(png + u".png"_s);
    QVERIFY(!image.isNull());
    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // The loose thresholds also catch the edges of red areas; red grows into the bounding
            // box of all such pixels.
            if (color.red() > 200 && color.green() < 80 && color.blue() < 80)
                red |= QRect(x, y, 1, 1);
        }
    QVERIFY(!red.isEmpty());
    // A printout half the page or larger would leave gaps too small to tell centred from placed at
    // the top left.
    QVERIFY2(red.width() < image.width() / 2 && red.height() < image.height() / 2, "the printout is not small");
    const int left = red.left();
    // The gaps are counted in raster pixels from the box to each page edge, taking the last pixel
    // index as the far edge.
    const int right = image.width() - 1 - red.right();
    const int top = red.top();
    const int bottom = image.height() - 1 - red.bottom();
    const QString gaps = u"left %1 right %2 top %3 bottom %4"_s.arg(left).arg(right).arg(top).arg(bottom);
    // At 30 dots per inch, a tolerance of 3 pixels is a tenth of an inch.
    if (horizontally)
        QVERIFY2(std::abs(left - right) <= 3, qPrintable(gaps));
    else
        QVERIFY2(left <= 3, qPrintable(gaps));
    // The table's header stands above its red rows, so its gaps differ by the header's height.
    const int header = table ? qRound(view.horizontalHeader()->sizeHint().height() * 30.0 / view.logicalDpiY()) : 0;
    // The header's screen height is scaled to 30 dpi: a 30-pixel header at 96 dpi gives round(30 ×
    // 30 / 96) = 9, which is taken off the top gap before it is compared with the bottom one.
    if (vertically)
        QVERIFY2(std::abs(top - header - bottom) <= 4, qPrintable(gaps));
    else
        QVERIFY2(top <= header + 3, qPrintable(gaps));
}

// A window bigger than the page must print on a single page, scaled down until its red background
// spans most of the printable width.
void tst_TablePrinting::widgetFillsOnePage()
{
    QWidget widget;
    widget.resize(1600, 1000); // larger than the page: shrunk to fit
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"window.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, QPageSize::A5);
    QVERIFY(TablePrinting::printWidget(widget, printer));
    QCOMPARE(pdfPages(pdf).size(), 1);

    const QString png = dir.filePath(u"window"_s);
    QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"20"_s, u"-png"_s, u"-singlefile"_s, pdf, png}), 0);
    const QImage image(png + u".png"_s);
    QVERIFY(!image.isNull());
    // The window's width fills the printable width of the page (the margins stay white).
    int redColumns = 0;
    // The sampled pixel row lies a quarter of the way down the page, where the scaled-down window
    // is expected to be.
    const int y = image.height() / 4;
    for (int x = 0; x < image.width(); ++x) {
        const QColor color = image.pixelColor(x, y);
        if (color.red() > 200 && color.green() < 80 && color.blue() < 80)
            ++redColumns;
    }
    QVERIFY2(redColumns > image.width() * 3 / 4, qPrintable(u"%1 of %2"_s.arg(redColumns).arg(image.width())));
}

// Prints two plain-text lines on A4 and expects both, verbatim, on the only page that pdftotext
// finds.
void tst_TablePrinting::textDocument()
{
    QTextDocument document;
    document.setPlainText(u"Vendor ID: ACME\nProduct ID: BD-RE 9000"_s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"details.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, QPageSize::A4);
    TablePrinting::printTextDocument(document, printer);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(u"Vendor ID: ACME"_s));
    QVERIFY(pages.first().contains(u"Product ID: BD-RE 9000"_s));
}

// The same header check runs once for each of the three print functions, chosen by name.
void tst_TablePrinting::everyPageCarriesTheHeader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("table") << u"table"_s;
    QTest::newRow("text") << u"text"_s;
    QTest::newRow("widget") << u"widget"_s;
}

void tst_TablePrinting::everyPageCarriesTheHeader()
{
    QFETCH(QString, kind);
    // Enough lines for several A6 pages.
    constexpr int lines = 120;
    // The same 120 labels fill a one-column table and a text document, so the table and text cases
    // must spill over several A6 pages.
    QStandardItemModel model(lines, 1);
    QString text;
    for (int r = 0; r < lines; ++r) {
        model.setItem(r, 0, new QStandardItem(u"line%1"_s.arg(r, 3, 10, QChar(u'0'))));
        text += u"line%1\n"_s.arg(r, 3, 10, QChar(u'0'));
    }
    QTableView table;
    table.setModel(&model);
    // The widget case prints the view as it stands at this size, so only the rows visible in it
    // appear; for that reason line labels are checked only for the table and text cases.
    table.resize(300, 200);
    QTextDocument document;
    document.setPlainText(text);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"headed.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, QPageSize::A6);
    // PageHeader holds a title and a date, and both must appear on the first line of every page.
    const TablePrinting::PageHeader header{u"Connected Devices"_s, u"2026-12-13 05:59:40 +0000"_s};
    if (kind == u"table"_s)
        QVERIFY(TablePrinting::printTable(table, printer, {}, header));
    else if (kind == u"text"_s)
        QVERIFY(TablePrinting::printTextDocument(document, printer, header));
    else
        QVERIFY(TablePrinting::printWidget(table, printer, {}, header));

    const QStringList pages = pdfPages(pdf);
    QVERIFY(!pages.isEmpty());
    if (kind != u"widget"_s)
        QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
    QStringList printed;
    for (const QString& page : pages) {
        // The header comes first on the page, above what it heads.
        const QString first = page.trimmed().section(u'\n', 0, 0);
        QVERIFY2(first.contains(header.title) && first.contains(header.date), qPrintable(page));
        if (kind != u"widget"_s) {
            static const QRegularExpression line(u"line\\d{3}"_s);
            for (auto match = line.globalMatch(page); match.hasNext();)
                printed.append(match.next().captured());
        }
    }
    // Nothing is hidden under a header: every line once, in order.
    if (kind != u"widget"_s) {
        // The labels are gathered across all pages, so a line printed at the foot of one page and
        // again at the top of the next also fails.
        QCOMPARE(printed.size(), lines);
        for (int r = 0; r < lines; ++r)
            QCOMPARE(printed.at(r), u"line%1"_s.arg(r, 3, 10, QChar(u'0')));
    }
}

// No folder can be created under /proc, so QPainter::begin fails and each print call must return
// false. ignoreMessage expects the warning once per call, and the test fails if that warning never
// comes.
void tst_TablePrinting::unwritableOutputReportsFailure()
{
    QStandardItemModel model(1, 1);
    QTableView table;
    table.setModel(&model);
    QWidget widget;
    widget.resize(100, 100);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, u"/proc/no-such-folder/out.pdf"_s, QPageSize::A4);
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!TablePrinting::printTable(table, printer));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!TablePrinting::printWidget(widget, printer));
}

// Generates main, which builds the application object and runs every private slot; the moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_TablePrinting)
#include "tst_TablePrinting.moc"
