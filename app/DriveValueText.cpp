/*
 * Turns drive property values into display text. forKey chooses a form by key: speeds and
 * write-speed lists go through speedText, sizes through the library's file-size formatter, write
 * modes through their text and track lists through trackText. The 1x unit comes in as a parameter,
 * so one value from speedOfOneX can govern every speed shown for a drive.
 */
#include "app/DriveValueText.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringFormattedFileSize.h>
#include "app/DiscRecording/DRConstants.h"

#include <QLocale>

#include <cmath>

namespace DriveValueText {

namespace {

// Grouped in the United States English form whatever the system locale, so 7056 reads "7,056" on
// every machine; the locale is built once and reused.
QString grouped(std::int64_t number)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(qlonglong(number));
}

// Numbers only: a text that reads as one is not a measure.
std::optional<std::int64_t> integerOf(const tz::Id& value)
{
    const auto* number = tz::as<tz::Number>(value);
    return number && !number->isBoolean() ? number->longLongValue() : std::nullopt;
}

std::optional<std::int64_t> integerAt(const tz::Dictionary& dict, const QString& key)
{
    return integerOf(dict.objectForKey(key));
}

} // namespace

double speedOfOneX(const QString& mediaType)
{
    // The common prefix is 17 characters long, so only the family part after it is compared; a
    // value without the prefix, or an empty one, falls through to the CD rate.
    const QString tail = mediaType.startsWith(QStringLiteral("DRDeviceMediaType")) ? mediaType.sliced(17) : QString();
    if (tail.startsWith(QStringLiteral("DVD")))
        return 1385.0;
    if (tail.startsWith(QStringLiteral("BD")))
        return 4495.0;
    return 176.4;
}

QString speedText(std::int64_t kilobytesPerSecond, double oneX)
{
    // Rounded to one decimal before the choice. 3,324 KB/s over 1,385 gives 2.4 and "2.4x". 2,770
    // over 176.4 gives 15.7, which at 10x or more is written whole as "16x".
    const double times = std::round(double(kilobytesPerSecond) / oneX * 10.0) / 10.0;
    const bool whole = times >= 10.0 || times == std::floor(times);
    const QString factor = whole ? QString::number(std::llround(times)) : QString::number(times, 'f', 1);
    return factor + QStringLiteral("x (") + grouped(kilobytesPerSecond) + QStringLiteral(" KB/s)");
}

QString trackText(const tz::Id& track)
{
    const auto* dict = tz::as<tz::Dictionary>(track);
    if (!dict)
        return tz::describe(track);
    const std::int64_t length = integerAt(*dict, DRDeviceTrackLengthKey).value_or(0);
    const bool audio = tz::textOf(dict->objectForKey(DRDeviceTrackTypeKey)) == DRDeviceTrackTypeAudio;
    // 75 blocks make a second of CD audio; a data block holds 2,048 bytes.
    const std::int64_t seconds = length / 75;
    // For audio, 13,875 blocks make 185 seconds, shown as 3:05 with the seconds padded to two
    // digits; blocks left over below a whole second are dropped.
    const QString measure = audio ? QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'))
                                  : tz::formattedFileSize(double(length) * 2048.0);
    return QStringLiteral("Track %1: %2, %3 (%4 blocks) from block %5")
        .arg(integerAt(*dict, DRDeviceTrackNumberKey).value_or(0))
        .arg(audio ? QStringLiteral("Audio") : QStringLiteral("Data"), measure, grouped(length),
             grouped(integerAt(*dict, DRDeviceTrackStartKey).value_or(0)));
}

QString forKey(const QString& key, const tz::Id& value, double oneX)
{
    // Speeds and sizes are single numbers, so they are handled before the array check below; a
    // value that is not an integer gives a null QString.
    if (key == DRDeviceMaximumReadSpeedKey || key == DRDeviceMaximumWriteSpeedKey) {
        const std::optional<std::int64_t> speed = integerOf(value);
        return speed ? speedText(*speed, oneX) : QString();
    }
    if (key == DRDeviceBufferSizeKey || key == DRDeviceMediaCapacityKey || key == DRDeviceMediaFreeSpaceKey
        || key == DRDeviceMediaUsedSpaceKey) {
        const std::optional<std::int64_t> size = integerOf(value);
        return size ? tz::formattedFileSize(double(*size)) : QString();
    }
    const auto* array = tz::as<tz::Array>(value);
    if (!array)
        return {};
    QStringList parts;
    if (key == DRDeviceWriteSpeedsKey) {
        for (const tz::Id& speed : array->objects()) {
            if (const std::optional<std::int64_t> s = integerOf(speed))
                parts.append(speedText(*s, oneX));
        }
        return parts.join(QStringLiteral(", "));
    }
    if (key == DRDeviceWriteModesKey) {
        for (const tz::Id& mode : array->objects())
            parts.append(tz::textOf(mode));
        return parts.join(QStringLiteral(", "));
    }
    if (key == DRDeviceMediaTracksKey) {
        // An empty list still yields its count, "0", because the trailing newline is chopped
        // below.
        QString lines = QString::number(array->count()) + u'\n';
        for (const tz::Id& track : array->objects())
            lines += QStringLiteral("    ") + trackText(track) + u'\n';
        lines.chop(1);
        return lines;
    }
    return {};
}

} // namespace DriveValueText
