/*
 * Renders a QDateTime by walking the format once. Plain characters are copied, and each "%x" pair
 * is replaced by a zero- or space-padded number, an English name, or the moment's zone
 * abbreviation or offset. Date, time and zone all come from the moment as given, with no
 * conversion.
 */
#include <tzkit/Graphics/CalendarFormat.h>

#include <QTimeZone>

namespace tz {

namespace {

QString padded(int value, int width, QChar fill = u'0')
{
    return QStringLiteral("%1").arg(value, width, 10, fill);
}

const QStringList& monthNames()
{
    static const QStringList names =
        QStringLiteral("January,February,March,April,May,June,July,August,September,October,November,December")
            .split(u',');
    return names;
}

const QStringList& dayNames()
{
    static const QStringList names =
        QStringLiteral("Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday").split(u',');
    return names;
}

QString offsetText(int seconds)
{
    const int minutes = qAbs(seconds) / 60;
    // Sign and magnitude are split so the minutes stay positive: -19800 seconds is 330 minutes,
    // giving "-0530".
    return (seconds < 0 ? u'-' : u'+') + padded(minutes / 60, 2) + padded(minutes % 60, 2);
}

} // namespace

QString stringWithCalendarFormat(const QDateTime& moment, QStringView format)
{
    if (!moment.isValid())
        return {};
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    // Sixteen extra characters is only a growth guess; append still grows the string past it.
    text.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A lone "%" at the very end is copied as a plain character.
        if (c != u'%' || i + 1 == format.size()) {
            text.append(c);
            continue;
        }
        const char16_t spec = format[++i].unicode();
        switch (spec) {
        case u'Y': text.append(padded(date.year(), 4)); break;
        // The year's magnitude modulo 100: 2026 gives "26", and year -45 gives "45".
        case u'y': text.append(padded(qAbs(date.year()) % 100, 2)); break;
        case u'm': text.append(padded(date.month(), 2)); break;
        case u'd': text.append(padded(date.day(), 2)); break;
        case u'e': text.append(padded(date.day(), 2, u' ')); break;
        case u'j': text.append(padded(date.dayOfYear(), 3)); break;
        case u'H': text.append(padded(time.hour(), 2)); break;
        // Twelve-hour clock: hour 0 gives "12", hour 13 gives "01", hour 12 gives "12".
        case u'I': text.append(padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2)); break;
        case u'M': text.append(padded(time.minute(), 2)); break;
        case u'S': text.append(padded(time.second(), 2)); break;
        case u'F': text.append(padded(time.msec(), 3)); break;
        case u'p': text.append(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM")); break;
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), hence the index shift.
        case u'A': text.append(dayNames().at(date.dayOfWeek() - 1)); break;
        case u'a': text.append(dayNames().at(date.dayOfWeek() - 1).first(3)); break;
        case u'B': text.append(monthNames().at(date.month() - 1)); break;
        case u'b': text.append(monthNames().at(date.month() - 1).first(3)); break;
        // Sunday's 7 becomes 0, so the count runs Sunday 0 to Saturday 6.
        case u'w': text.append(QString::number(date.dayOfWeek() % 7)); break;
        case u'Z': text.append(moment.timeZoneAbbreviation()); break;
        case u'z': text.append(offsetText(moment.offsetFromUtc())); break;
        case u'%': text.append(u'%'); break;
        // An unknown specifier keeps its percent sign: "%Q" stays "%Q".
        default: text.append(u'%'); text.append(QChar(spec));
        }
    }
    return text;
}

} // namespace tz
