/*
 * Adapts the window's keyed row values to a Qt table model. Each column names a row key, and
 * optionally a key inside that row's INFO dictionary. Every cell is fetched from the data source
 * when asked, so nothing is cached here. Static helpers find this model beneath a sorting proxy
 * and translate row numbers between view and model.
 */
#include "app/DeviceTableModel.h"

#include <tzkit/Foundation/String.h>
#include "app/AppWindow.h"
#include "app/DeviceRows.h"

#include <QSortFilterProxyModel>
#include <QTableView>

DeviceTableModel::DeviceTableModel(const AppWindow* dataSource, QTableView* table, QList<DeviceColumn> columns)
    : QAbstractTableModel(table),
      _dataSource(dataSource),
      _table(table),
      _columns(std::move(columns))
{
    // Built once in column order, so _columns, _keys and _infoKeys share an index. An empty
    // infoKey is stored as nil, which valueAt reads as "the row's value itself".
    for (const DeviceColumn& column : std::as_const(_columns)) {
        _keys.append(tz::str(column.identifier));
        _infoKeys.append(column.infoKey.isEmpty() ? tz::Id() : tz::str(column.infoKey));
    }
}

tz::Id DeviceTableModel::valueAt(int row, int column) const
{
    const tz::Id value = _dataSource->tableViewObjectValueForTableColumnRow(_table, _keys.at(column), row);
    // For INFO columns the row's value must be a dictionary. A non-dictionary or a missing key
    // yields nil, which data turns into an empty cell.
    if (!_infoKeys.at(column))
        return value;
    const auto* info = tz::as<tz::Dictionary>(value);
    return info ? info->objectForKey(_infoKeys.at(column)) : tz::Id();
}

QString DeviceTableModel::modelToolTip(int row) const
{
    // The first line is the Model cell's text. Each optional connected column whose INFO entry has
    // text then adds "Title: text", so a drive with one such value gets two lines. A row without
    // an INFO dictionary gets the model line alone.
    QStringList lines{DeviceColumns::cellText(_dataSource->tableViewObjectValueForTableColumnRow(_table, modelKey, row))};
    const auto* info =
        tz::as<tz::Dictionary>(_dataSource->tableViewObjectValueForTableColumnRow(_table, infoKey, row));
    for (const DeviceColumn& column : DeviceColumns::optionalConnectedColumns()) {
        const QString text = info ? tz::textOf(info->objectForKey(column.infoKey)) : QString();
        if (!text.isEmpty())
            lines.append(QStringLiteral("%1: %2").arg(column.title, text));
    }
    return lines.join(u'\n');
}

void DeviceTableModel::reloadData()
{
    // Nothing happens between the two calls: the rows live in the data source, so the reset only
    // makes views and proxies drop what they hold and ask again.
    beginResetModel();
    endResetModel();
}

int DeviceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _dataSource->numberOfRowsInTableView(_table);
}

int DeviceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_columns.size());
}

QVariant DeviceTableModel::data(const QModelIndex& index, int role) const
{
    // Only display and tooltip are served. A tooltip on any column but Model repeats the cell's
    // display text.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() < 0 || index.column() >= _keys.size())
        return {};
    if (role == Qt::ToolTipRole && _columns.at(index.column()).identifier == modelKey)
        return modelToolTip(index.row());
    const tz::Id value = valueAt(index.row(), index.column());
    // A nil value gives an invalid QVariant, so the cell is blank.
    if (!value)
        return {};
    return DeviceColumns::cellText(value);
}

QVariant DeviceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section >= 0 && section < _columns.size() ? _columns[section].title : QString();
}

DeviceTableModel* DeviceTableModel::of(const QTableView* table)
{
    QAbstractItemModel* model = table ? table->model() : nullptr;
    // Only one level of proxy is unwrapped, and qobject_cast yields nullptr for any other model
    // class.
    if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<DeviceTableModel*>(model);
}

int DeviceTableModel::modelRow(const QTableView* table, int viewRow)
{
    const QAbstractItemModel* model = table ? table->model() : nullptr;
    if (!model || viewRow < 0)
        return -1;
    // Column 0 serves only to carry the row. An out-of-range view row gives an invalid index,
    // whose row, mapped or not, is -1.
    const QModelIndex index = model->index(viewRow, 0);
    if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(model))
        return proxy->mapToSource(index).row();
    return index.row();
}

int DeviceTableModel::viewRow(const QTableView* table, int modelRow)
{
    const QAbstractItemModel* model = table ? table->model() : nullptr;
    if (!model || modelRow < 0)
        return -1;
    // A model row the filter hides maps to an invalid proxy index, so -1.
    if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(model))
        return proxy->mapFromSource(proxy->sourceModel()->index(modelRow, 0)).row();
    return model->index(modelRow, 0).row();
}
