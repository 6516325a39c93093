// What stands between a device table and its model: the search filter (any column, any letter
// case) and sorting as people read, by the user's locale, letter case aside, numbers by value
// ("Dell" before "DRDevice", "drive 9" before "drive 10").
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

class DeviceSortFilterProxy final : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit DeviceSortFilterProxy(QObject* parent = nullptr);

protected:
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator _collator;
};
