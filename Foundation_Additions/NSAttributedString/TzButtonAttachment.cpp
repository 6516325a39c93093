/*
 * Draws the two check-box images once, as TIFF bytes, and builds marks from them.
 * newInstanceWithState names each mark's attachment file with the class prefix, a state digit and
 * a UUID. The search methods find a mark again by an attachment whose file name starts with that
 * prefix. Each mark class is reached through its static markClass singleton. The base class's
 * prefix and newInstance only log a subclass-responsibility message, so the base class makes only
 * empty marks and its searches find nothing; TzEmptyAttachmentString's newInstance is also empty.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzButtonAttachment.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/RangeFunctions.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TextAttachment.h>
#include <tzkit/Foundation_Additions/NSString/TzUUIDString.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace tz {

namespace {

// Baseline offset every new mark carries; insertLinePrefixColumnPrefixForLineRange adds it to the
// offset of the character the mark is put before.
constexpr double markBaselineOffset = -4.0;

// A plain box, and a cross when checked: for use before a QApplication exists.
void drawPlainCheckbox(QImage& image, bool checked)
{
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Insets the rectangle so the one-pixel outline stays inside the image.
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    if (checked) {
        // On the 13 by 13 fallback image the cross runs from (3,3) to (9,9) and from (3,9) to
        // (9,3), inside the box.
        painter.drawLine(3, 3, image.width() - 4, image.height() - 4);
        painter.drawLine(3, image.height() - 4, image.width() - 4, 3);
    }
}

QByteArray drawCheckbox(bool checked)
{
    // qobject_cast gives null when there is no application object or it is not a QApplication, so
    // the widget style is asked for only under a QApplication; otherwise the image is 13 by 13.
    QStyle* const style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    const int width = style ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 13;
    const int height = style ? style->pixelMetric(QStyle::PM_IndicatorHeight) : 13;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The image is cleared to transparent first, because a new QImage's pixels are uninitialised
    // and the style may not paint the whole rectangle.
    image.fill(Qt::transparent);
    if (style) {
        QStyleOptionButton option;
        option.rect = image.rect();
        option.palette = QApplication::palette();
        option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    } else {
        drawPlainCheckbox(image, checked);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    return bytes;
}

} // namespace

const QByteArray& checkboxTIFFData(bool checked)
{
    // Function-local statics are initialised once and thread-safely, so both images are drawn at
    // first use with the style in effect then and are kept for the rest of the process; a later
    // style change does not redraw them.
    static const QByteArray on = drawCheckbox(true);
    static const QByteArray off = drawCheckbox(false);
    return checked ? on : off;
}

const TzButtonAttachmentString& TzButtonAttachmentString::markClass()
{
    static const TzButtonAttachmentString instance;
    return instance;
}

QString TzButtonAttachmentString::prefix() const
{
    TZ_SUBCLASS_RESPONSIBILITY("+[TzButtonAttachmentString prefix]");
    return {};
}

AttributedString TzButtonAttachmentString::newInstance() const
{
    TZ_SUBCLASS_RESPONSIBILITY("+[TzButtonAttachmentString newInstance]");
    return {};
}

AttributedString TzButtonAttachmentString::newInstanceWithState(bool checked) const
{
    const QString markPrefix = prefix();
    if (markPrefix.isEmpty())
        return {};
    // With prefix "CBOX" and checked true this gives "CBOX1-", then the UUID string, then ".tiff";
    // the UUID keeps the file names of separate marks distinct.
    const QString name = markPrefix + (checked ? u'1' : u'0') + u'-' + UUIDString() + QStringLiteral(".tiff");
    const auto attachment = TextAttachment::withFile(name, checkboxTIFFData(checked));
    // One attachment character carrying the shared attachment and the -4 baseline offset.
    return AttributedString(AttributedString::attachmentString().string(),
                            {{AttachmentAttributeName, QVariant::fromValue(attachment)},
                             {BaselineOffsetAttributeName, markBaselineOffset}});
}

bool TzButtonAttachmentString::attributedStringHasMyMarkAtIndex(const AttributedString& text, qsizetype index) const
{
    // An index outside the text gives false instead of reading an attribute there.
    if (index < 0 || index >= text.length())
        return false;
    const auto attachment = text.attributeAtIndex(AttachmentAttributeName, index).value<TextAttachmentPtr>();
    if (!attachment)
        return false;
    const QString markPrefix = prefix();
    // Only the file name is tested, so any attachment whose name starts with the prefix counts as
    // this class's mark; an empty prefix never matches.
    return !markPrefix.isEmpty() && attachment->preferredFileName().startsWith(markPrefix);
}

Range TzButtonAttachmentString::attributedStringRangeOfMarkInRange(const AttributedString& text, Range range) const
{
    const Range window = clippedRange(range, text.length());
    qsizetype start = window.location;
    const qsizetype end = qsizetype(window.end());
    while (start < end) {
        // Only U+FFFC characters can carry attachments, so the search jumps from one to the next;
        // a hit at or past the window's end stops it.
        const qsizetype found = text.string().indexOf(QChar::ObjectReplacementCharacter, start);
        if (found < 0 || found >= end)
            break;
        if (attributedStringHasMyMarkAtIndex(text, found))
            return makeRange(quint32(found), 1);
        start = found + 1;
    }
    return notFoundRange;
}

bool TzButtonAttachmentString::attributedStringContainsMarkInRange(const AttributedString& text, Range range) const
{
    return attributedStringRangeOfMarkInRange(text, range).found();
}

const TzCheckboxAttachmentString& TzCheckboxAttachmentString::markClass()
{
    static const TzCheckboxAttachmentString instance;
    return instance;
}

QString TzCheckboxAttachmentString::prefix() const
{
    return QStringLiteral("CBOX");
}

AttributedString TzCheckboxAttachmentString::newInstance() const
{
    return newInstanceWithState(false);
}

const TzEmptyAttachmentString& TzEmptyAttachmentString::markClass()
{
    static const TzEmptyAttachmentString instance;
    return instance;
}

AttributedString TzEmptyAttachmentString::newInstance() const
{
    // Empty on purpose: a caller inserting this class's mark finds nothing to insert.
    return {};
}

} // namespace tz
