/*
 * Builds new plain or calendar dates from a date's seconds since 1970, passing nullptr through as
 * nullptr.
 */
#include <tzkit/Graphics/TzNSDateConvenience.h>

namespace tz {

std::shared_ptr<const Date> dateWithDate(const std::shared_ptr<const Date>& date)
{
    return date ? Date::make(date->timeIntervalSince1970()) : nullptr;
}

CalendarDatePtr calendarDateWithDate(const std::shared_ptr<const Date>& date)
{
    return date ? CalendarDate::make(date->timeIntervalSince1970()) : nullptr;
}

CalendarDatePtr asCalendarDate(const std::shared_ptr<const Date>& date)
{
    // An existing calendar date comes back as the same shared object, keeping its own time zone,
    // not a copy in the default zone.
    if (auto calendarDate = std::dynamic_pointer_cast<const CalendarDate>(date))
        return calendarDate;
    return calendarDateWithDate(date);
}

} // namespace tz
