/*
 * Makes shared CalendarDate values that pair an instant with a time zone. Their text is rendered
 * through the calendar formatter in that zone.
 */
#include <tzkit/Graphics/CalendarDate.h>

#include <tzkit/Graphics/CalendarFormat.h>

namespace tz {

CalendarDatePtr CalendarDate::make(double secondsSince1970)
{
    return make(secondsSince1970, QTimeZone::systemTimeZone());
}

CalendarDatePtr CalendarDate::make(double secondsSince1970, const QTimeZone& timeZone)
{
    // An invalid zone is replaced by UTC, so zonedDateTime always converts to a usable zone.
    return std::make_shared<const CalendarDate>(secondsSince1970, timeZone.isValid() ? timeZone : QTimeZone::utc());
}

QDateTime CalendarDate::zonedDateTime() const
{
    return dateTime().toTimeZone(_timeZone);
}

QString CalendarDate::description() const
{
    // %z renders the zone's offset as sign, hours and minutes, for example +0100.
    return stringWithCalendarFormat(zonedDateTime(), u"%Y-%m-%d %H:%M:%S %z");
}

} // namespace tz
