/*
 * Keeps table columns at least as wide as their widest cell text, and widens columns to fit their
 * contents. The minimums live in a SectionMinimums object parented to the header and found again
 * by findChild, so a second update reuses the same object and replaces its list. It listens to
 * sectionResized and pushes any section resized below its minimum back up, except a hidden or
 * stretching one. fitColumnsToContents only ever widens, caps each column at a quarter of the
 * window, and skips the column that stretchColumn made stretch.
 */
#include "app/ColumnWidths.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QTableView>

#include <cmath>

namespace ColumnWidths {

namespace {

// Keeps each section of its header at least as wide as its minimum.
class SectionMinimums : public QObject
{
    Q_OBJECT
public:
    // Parented to the header, so it is deleted with it and minimumsOf can find it among the
    // header's direct children.
    explicit SectionMinimums(QHeaderView& header) : QObject(&header), _header(header)
    {
        connect(&header, &QHeaderView::sectionResized, this, &SectionMinimums::clamp);
    }

    // A section beyond the list, such as a column added after the last update, has minimum 0.
    qreal minimum(int section) const { return _minimums.value(section, 0.0); }

    void setMinimums(QList<qreal> minimums)
    {
        _minimums = std::move(minimums);
        // Applies the new minimums at once, as if each section had just been resized to its
        // current size.
        for (int section = 0; section < _minimums.size(); ++section)
            clamp(section, 0, _header.sectionSize(section));
    }

private:
    void clamp(int section, int /*oldSize*/, int newSize)
    {
        // A stretching section takes what the others leave: resizing it would only start a tug of war.
        if (section < 0 || section >= _minimums.size() || _header.isSectionHidden(section)
            || _header.sectionResizeMode(section) == QHeaderView::Stretch)
            return;
        // Rounds up, so a minimum of 57.6 becomes 58 and the text is not clipped by a fraction of
        // a pixel.
        const int minimum = int(std::ceil(_minimums[section]));
        // resizeSection emits sectionResized again, which re-enters clamp with newSize equal to
        // the minimum, and that call stops.
        if (newSize < minimum)
            _header.resizeSection(section, minimum);
    }

    QHeaderView& _header;
    QList<qreal> _minimums;
};

SectionMinimums* minimumsOf(const QHeaderView& header)
{
    return header.findChild<SectionMinimums*>(QString(), Qt::FindDirectChildrenOnly);
}

// The widest of the column's display texts by advance (0 without rows). Shaping a text costs far
// more than hashing it, and columns repeat their texts (one manufacturer for many models): each
// distinct text is measured once.
template <typename Advance>
auto widestText(const QAbstractItemModel& model, int column, Advance advance)
{
    // The result type follows the advance function: qreal with QFontMetricsF, int with
    // QFontMetrics.
    decltype(advance(QString())) widest = 0;
    QSet<QString> measured;
    for (int row = 0; row < model.rowCount(); ++row) {
        QString text = model.index(row, column).data(Qt::DisplayRole).toString();
        if (!measured.contains(text)) {
            widest = std::max(widest, advance(text));
            measured.insert(std::move(text));
        }
    }
    return widest;
}

} // namespace

void updateColumnMinWidthsForTable(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return;
    // Float metrics keep fractional advances. For example, text measuring 53.6 gets a minimum of
    // 57.6, which clamp rounds up to 58.
    const QFontMetricsF metrics(table.font(), &table);
    const int columnCount = model->columnCount();
    QList<qreal> minimums;
    minimums.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        const qreal width =
            widestText(*model, column, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
        minimums.append(width + 4.0);
    }
    QHeaderView& header = *table.horizontalHeader();
    SectionMinimums* sectionMinimums = minimumsOf(header);
    if (!sectionMinimums)
        sectionMinimums = new SectionMinimums(header);
    // Each call replaces the whole list, so columns are indexed by their model position.
    sectionMinimums->setMinimums(std::move(minimums));
}

qreal columnMinWidth(const QTableView& table, int column)
{
    const SectionMinimums* sectionMinimums = minimumsOf(*table.horizontalHeader());
    return sectionMinimums ? sectionMinimums->minimum(column) : 0.0;
}

void stretchColumn(QTableView& table, int column)
{
    QHeaderView& header = *table.horizontalHeader();
    // Turns off the header's own last-section stretch, so that only the chosen column stretches.
    header.setStretchLastSection(false);
    for (int section = 0; section < header.count(); ++section)
        header.setSectionResizeMode(section, section == column ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void fitColumnsToContents(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return;
    QHeaderView& header = *table.horizontalHeader();
    const QFontMetrics metrics = table.fontMetrics();
    // Margin is both focus-frame margins plus one each, then 8 more; with a metric of 2 that is
    // 2*(2+1)+8 = 14 pixels.
    const int margin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 8;
    // The cap is a quarter of the window but never below the header's minimum section size; an
    // 800-pixel window caps columns at 200.
    const int widest = std::max(header.minimumSectionSize(), table.window()->width() / 4);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header.sectionResizeMode(column) == QHeaderView::Stretch)
            continue;
        const int text =
            widestText(*model, column, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
        // Takes the larger of the title's size hint and the widest text plus margin; with no rows
        // only the title counts.
        int wanted = std::max(header.sectionSizeHint(column), model->rowCount() > 0 ? text + margin : 0);
        wanted = std::min(wanted, widest);
        // A column already wider than wanted is left alone.
        if (header.sectionSize(column) < wanted)
            header.resizeSection(column, wanted);
    }
}

} // namespace ColumnWidths

#include "ColumnWidths.moc"
