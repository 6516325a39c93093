/*
 * Converts calendar dates to and from fixed year-month-day text. Formatting goes through
 * stringWithCalendarFormat with YMDDateFormat. Parsing checks the layout by hand, reads the three
 * numbers with digitsValue, and builds the start of that day in the system time zone.
 */
#include <tzkit/Graphics/TzNSCalendarDateYMDAdditions.h>

#include <tzkit/Graphics/CalendarFormat.h>

namespace tz {

namespace {

// The value of the ASCII digits text[from, from + count), or -1.
int digitsValue(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QString YMDRepresentation(const CalendarDate& date)
{
    return stringWithCalendarFormat(date.zonedDateTime(), YMDDateFormat);
}

CalendarDatePtr dateWithYMDString(const QString& text)
{
    // Length and dash positions are checked first, so every index that digitsValue reads lies
    // inside the text.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return nullptr;
    const int year = digitsValue(text, 0, 4);
    const int month = digitsValue(text, 5, 2);
    const int day = digitsValue(text, 8, 2);
    const QDate date(year, month, day);
    // The -1 checks are needed beside QDate's own check: "ab12-05-06" gives year -1, a year QDate
    // accepts, but here it is rejected.
    if (year < 0 || month < 0 || day < 0 || !date.isValid())
        return nullptr;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // startOfDay gives the first moment of the day in the zone, so a day whose midnight is skipped
    // by a clock change still maps to a real instant.
    const QDateTime midnight = date.startOfDay(zone);
    if (!midnight.isValid())
        return nullptr;
    // Dividing milliseconds by 1000.0 keeps the fraction, giving seconds since the epoch.
    return CalendarDate::make(double(midnight.toMSecsSinceEpoch()) / 1000.0, zone);
}

} // namespace tz
