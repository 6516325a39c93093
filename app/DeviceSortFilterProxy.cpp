#include "app/DeviceSortFilterProxy.h"

namespace {

// The user's locale; for the C locale, which sorts by code point (capitals first, digits one by
// one), English.
QLocale readersLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

DeviceSortFilterProxy::DeviceSortFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent), _collator(readersLocale())
{
    _collator.setCaseSensitivity(Qt::CaseInsensitive);
    _collator.setNumericMode(true);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(-1);
}

bool DeviceSortFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QString a = left.data(sortRole()).toString();
    const QString b = right.data(sortRole()).toString();
    // Equal for the collator ("dell" and "Dell"): the plain order keeps the sort stable and total.
    const int order = _collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}
