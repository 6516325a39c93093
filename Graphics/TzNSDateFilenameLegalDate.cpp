/*
 * Formats a date as text fit for a file name. The user's short date and time formats are read from
 * QSettings, or taken from the locale when unset. Each format has its slashes and colons swapped
 * for look-alike characters before the moment is formatted, and the two parts are joined with ",
 * ".
 */
#include <tzkit/Graphics/TzNSDateFilenameLegalDate.h>

#include <tzkit/Graphics/CalendarFormat.h>

#include <QLocale>
#include <QSettings>

#include <cmath>

namespace tz {

namespace {

QString withClones(QString format)
{
    // The swap is made in the format, so separators written into it change: "h:mm" becomes h,
    // U+2236, mm.
    return format.replace(u'/', QChar(slashClone)).replace(u':', QChar(colonClone));
}

// The moment through the user's calendar format under key, or the locale's own format.
QString part(const QDateTime& moment, const QSettings& settings, const QString& key, const QString& localeFormat)
{
    const QString userFormat = settings.value(key).toString();
    if (!userFormat.isEmpty())
        return stringWithCalendarFormat(moment, withClones(userFormat));
    return QLocale().toString(moment, withClones(localeFormat));
}

} // namespace

QString filenameLegalDateTime(const Date& date)
{
    // A non-finite interval (NaN or infinity) gives null text before any QDateTime is built from
    // it.
    if (!std::isfinite(date.timeIntervalSince1970()))
        return {};
    const QDateTime moment = date.dateTime().toLocalTime();
    if (!moment.isValid())
        return {};
    // A default-constructed QSettings reads the application's own settings store.
    const QSettings settings;
    const QLocale locale;
    return part(moment, settings, QStringLiteral("NSShortDateFormatString"), locale.dateFormat(QLocale::ShortFormat))
        + QStringLiteral(", ")
        + part(moment, settings, QStringLiteral("NSTimeFormatString"), locale.timeFormat(QLocale::ShortFormat));
}

} // namespace tz
