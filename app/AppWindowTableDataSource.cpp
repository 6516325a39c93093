// AppWindow(tableDataSourceMethods): what the two tables show, row by row.
#include "app/AppWindow.h"

#include <tzkit/Foundation/String.h>
#include "ui_AppWindow.h"

// Finds the row dictionary for whichever of the two tables is asked. A null table, a missing UI or
// any other table gives null. The row is passed unchanged to objectAtIndex, so it is a model row,
// not a view row.
tz::DictionaryPtr AppWindow::tableViewDictForRow(const QTableView* table, int row) const
{
    if (!table || !_ui)
        return {};
    // The conditional yields an ArrayPtr prvalue, which is null for an unknown table; the const
    // reference keeps that temporary alive until the return.
    const ArrayPtr& rows = table == _ui->supportedTable ? _supporteds
        : table == _ui->connectedTable                  ? _connecteds
                                                        : nullptr;
    return rows ? tz::cast<tz::Dictionary>(rows->objectAtIndex(row)) : nullptr;
}

// Counts the matching table's array; a null array, an unknown table or a missing UI count as zero
// rows.
int AppWindow::numberOfRowsInTableView(const QTableView* table) const
{
    if (!table || !_ui)
        return 0;
    if (table == _ui->supportedTable)
        return _supporteds ? int(_supporteds->count()) : 0;
    if (table == _ui->connectedTable)
        return _connecteds ? int(_connecteds->count()) : 0;
    return 0;
}

// Converts the column identifier to a tz string and defers to the Id overload.
tz::Id AppWindow::tableViewObjectValueForTableColumnRow(const QTableView* table, const QString& columnIdentifier,
                                                        int row) const
{
    return tableViewObjectValueForTableColumnRow(table, tz::str(columnIdentifier), row);
}

tz::Id AppWindow::tableViewObjectValueForTableColumnRow(const QTableView* table, const tz::Id& columnKey, int row) const
{
    // The column key is looked up in the row's dictionary; with no dictionary for the row, the
    // result is an empty Id.
    const tz::DictionaryPtr dict = tableViewDictForRow(table, row);
    return dict ? dict->objectForKey(columnKey) : tz::Id();
}
