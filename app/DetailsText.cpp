/*
 * Builds the details pane's attributed text for one row and turns it, or what a text view shows of
 * it, into plain text. forRow stacks a dated information heading and the row's formatted INFO.
 * When the row holds a device, it adds the device's status and its device path and mount point as
 * iconic path strings recoloured by pathText. Both plainText overloads drop the icons and pass the
 * result through withPlainSeparators, so saved, copied and command-line text agree.
 */
#include "app/DetailsText.h"

#include <tzkit/Foundation/Format.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringAdditions.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringIconicAttributedStringForPath.h>
#include <tzkit/Foundation/String.h>
#include "app/DiscRecording/DRConstants.h"
#include "app/AttributesFormatter.h"
#include "app/DeviceRows.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cstdlib>

namespace DetailsText {

QString dateText(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc();
    // The offset is split from its absolute value so the sign is written once: an offset of -16200
    // seconds gives 270 minutes, written "-0430".
    const int minutes = std::abs(offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + QLatin1Char(offset < 0 ? '-' : '+')
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// Separators as line ends, no-break spaces as blanks, as QTextDocument::toPlainText has them.
QString withPlainSeparators(QString text)
{
    return text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n').replace(QChar::Nbsp, u' ');
}

// The iconic path with its existing part uncoloured (the reader's text colour) and the
// missing rest in the colour given; as the library makes it without one.
tz::AttributedString pathText(const QString& path, const QColor& missingPathColour)
{
    tz::MutableAttributedString text(tz::iconicAttributedStringForPath(path));
    if (!missingPathColour.isValid())
        return text;
    // The library's black marks the existing part, any other colour the missing rest.
    QList<std::pair<tz::Range, bool>> coloured;
    // Runs are collected first and recoloured afterwards, since adding or removing attributes
    // while walking the runs could change how the text is split into runs.
    for (qsizetype run = 0; run < text.runs().size(); ++run) {
        const QVariant colour = text.runs().at(run).attributes.value(tz::ForegroundColorAttributeName);
        // Runs with no foreground colour are left as they are.
        if (colour.isValid())
            coloured.append({text.rangeOfRun(run), colour.value<QColor>() == QColor(Qt::black)});
    }
    for (const auto& [range, exists] : coloured) {
        if (exists)
            text.removeAttributeInRange(tz::ForegroundColorAttributeName, range);
        else
            text.addAttributeInRange(tz::ForegroundColorAttributeName, missingPathColour, range);
    }
    return text;
}

} // namespace

QString plainText(const tz::AttributedString& text)
{
    QString plain;
    // The full length is an upper bound, as skipped runs only shorten the result.
    plain.reserve(text.length());
    for (qsizetype run = 0; run < text.runs().size(); ++run) {
        // Runs carrying an attachment are left out, so a path's icon character never reaches the
        // plain text.
        if (text.runs().at(run).attributes.contains(tz::AttachmentAttributeName))
            continue;
        const tz::Range range = text.rangeOfRun(run);
        plain += QStringView(text.string()).sliced(range.location, range.length);
    }
    return withPlainSeparators(plain);
}

QString plainText(const QTextDocumentFragment& shown)
{
    // The fragment is copied into a scratch document so it can be walked block by block.
    QTextDocument document;
    QTextCursor(&document).insertFragment(shown);
    QString plain;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Blocks are joined with line ends, with none after the last block.
        if (block != document.begin())
            plain += u'\n';
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // Image fragments, the icons as a view shows them, are skipped.
            if (!fragment.fragment().charFormat().isImageFormat())
                plain += fragment.fragment().text();
        }
    }
    return withPlainSeparators(plain);
}

tz::AttributedString forRow(const tz::DictionaryPtr& row, const QColor& missingPathColour)
{
    using tz::AttributedString;
    using tz::attributedStringByAppendingAttributedString;

    // A lambda, so each heading takes the time at which it is built rather than one time shared by
    // both headings.
    const auto now = [] { return dateText(QDateTime::currentDateTime()); };
    // A null row gives nil for every key and so no device section.
    const auto value = [&row](const QString& key) { return row ? row->objectForKey(key) : tz::Id(); };

    const auto device = tz::cast<DRDevice>(value(deviceKey));
    // The status is read from the device once here and used both for the media type and for the
    // status section.
    const tz::DictionaryPtr status = device ? device->status() : nullptr;
    // The drive's speeds count in the unit of the medium in it.
    const QString mediaType = tz::textOf(status ? status->objectForKey(DRDeviceMediaTypeKey) : tz::Id());

    AttributedString text =
        AttributedString::attributedStringWithString(tz::format("Device Information \n%@\n\n", now()));
    text = attributedStringByAppendingAttributedString(
        text, AttributesFormatter::stringFromAttributesDict(tz::cast<tz::Dictionary>(value(infoKey)), mediaType));

    // Everything below needs a device; a row without one ends after its information.
    if (device) {
        text = attributedStringByAppendingAttributedString(
            text, AttributedString::attributedStringWithString(tz::format("\nDevice Status\n%@\n\n", now())));
        text = attributedStringByAppendingAttributedString(text, AttributesFormatter::stringFromAttributesDict(status));
        const auto info = tz::cast<tz::Dictionary>(value(infoKey));
        const auto appendPath = [&text, &missingPathColour](const QString& title, const QString& path) {
            // An empty path text adds neither its heading nor a line, so a missing path leaves no
            // empty section.
            if (path.isEmpty())
                return;
            text = attributedStringByAppendingAttributedString(
                text, AttributedString::attributedStringWithString(u'\n' + title + u'\n'));
            text = attributedStringByAppendingAttributedString(text, pathText(path, missingPathColour));
            text = attributedStringByAppendingAttributedString(
                text, AttributedString::attributedStringWithString(QStringLiteral("\n")));
        };
        // The device path comes from INFO and the mount point from the status just read, in that
        // order.
        appendPath(QStringLiteral("Device Path"), tz::textOf(info ? info->objectForKey(DRDevicePathKey) : tz::Id()));
        appendPath(QStringLiteral("Mount Point"),
                   tz::textOf(status ? status->objectForKey(DRDeviceMountPointKey) : tz::Id()));
    }
    return text;
}

} // namespace DetailsText
