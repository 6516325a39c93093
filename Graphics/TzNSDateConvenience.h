/// Conversions between plain and calendar dates. \file
#pragma once

#include <tzkit/tzkit_text_export.h>

#include <tzkit/Graphics/CalendarDate.h>

namespace tz {

/// A new plain date for the same instant; nullptr for nullptr.
[[nodiscard]] TZKIT_TEXT_EXPORT std::shared_ptr<const Date> dateWithDate(const std::shared_ptr<const Date>& date);
/// A new calendar date for the same instant in the default time zone; nullptr for nullptr.
[[nodiscard]] TZKIT_TEXT_EXPORT CalendarDatePtr calendarDateWithDate(const std::shared_ptr<const Date>& date);
/// The date itself when it is a calendar date, else calendarDateWithDate of it.
[[nodiscard]] TZKIT_TEXT_EXPORT CalendarDatePtr asCalendarDate(const std::shared_ptr<const Date>& date);

} // namespace tz
