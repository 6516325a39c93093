/*
 * Stores a time as double seconds since 1970 and converts to and from QDateTime at millisecond
 * resolution in UTC.
 */
#include <tzkit/Foundation/Date.h>

#include <QHashFunctions>

#include <cmath>

namespace tz {

std::shared_ptr<const Date> Date::make(double secondsSince1970)
{
    return std::make_shared<const Date>(secondsSince1970);
}

std::shared_ptr<const Date> Date::fromDateTime(const QDateTime& dateTime)
{
    return make(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

std::shared_ptr<const Date> Date::now()
{
    return fromDateTime(QDateTime::currentDateTimeUtc());
}

QDateTime Date::dateTime() const
{
    // Floor rounds toward the earlier instant: -0.0005 s gives -1 ms, not 0.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(_seconds * 1000.0)), Qt::UTC);
}

QString Date::description() const
{
    // Fractional seconds are dropped; the offset is always +0000 because the time is UTC.
    return dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

bool Date::isEqual(const Object& other) const
{
    const auto* d = dynamic_cast<const Date*>(&other);
    return d && d->_seconds == _seconds;
}

std::size_t Date::hash() const
{
    return ::qHash(_seconds);
}

} // namespace tz
