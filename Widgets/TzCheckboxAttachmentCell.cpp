/*
 * Lets a check-box image embedded in a QTextEdit be toggled by a click. The cell filters mouse
 * presses on the edit's viewport and finds the image character under the click. It reads the state
 * from the digit after the mark-class prefix in the stored file name. It then puts in an
 * attachment with the digit flipped and the matching TIFF image, and emits toggled with the
 * document position and the new state.
 */
#include <tzkit/Widgets/TzCheckboxAttachmentCell.h>

#include <tzkit/Foundation_Additions/NSAttributedString/AttributedStringTextDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzButtonAttachment.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace tz {

namespace {

// The index of the state digit in a check-box mark's file name, or -1.
qsizetype stateDigitIndex(const QString& name)
{
    const QString prefix = TzCheckboxAttachmentString::markClass().prefix();
    // Needs at least one character after the prefix, so the digit index is in range; only '0' or
    // '1' is accepted.
    if (!name.startsWith(prefix) || name.size() <= prefix.size())
        return -1;
    const QChar digit = name[prefix.size()];
    return digit == u'0' || digit == u'1' ? prefix.size() : -1;
}

} // namespace

TzCheckboxAttachmentCell::TzCheckboxAttachmentCell(QObject* parent) : QObject(parent)
{}

void TzCheckboxAttachmentCell::setAttachment(TextAttachmentPtr attachment)
{
    _attachment = std::move(attachment);
}

bool TzCheckboxAttachmentCell::isChecked() const
{
    if (!_attachment)
        return false;
    const qsizetype digit = stateDigitIndex(_attachment->preferredFileName());
    // A name without a valid state digit reads as unchecked.
    return digit >= 0 && _attachment->preferredFileName()[digit] == u'1';
}

QByteArray TzCheckboxAttachmentCell::TIFFData() const
{
    return checkboxTIFFData(isChecked());
}

QImage TzCheckboxAttachmentCell::cellImage() const
{
    // The image is decoded from the TIFF bytes on each call; nothing is cached.
    return QImage::fromData(TIFFData());
}

void TzCheckboxAttachmentCell::paint(QPainter& painter, const QRectF& frame) const
{
    painter.drawImage(frame, cellImage());
}

TextAttachmentPtr TzCheckboxAttachmentCell::toggledAttachment() const
{
    if (!_attachment)
        return {};
    QString name = _attachment->preferredFileName();
    const qsizetype digit = stateDigitIndex(name);
    if (digit < 0)
        return {};
    // checked is the new state: a current '0' becomes checked, and both the name and the TIFF data
    // are made for it.
    const bool checked = name[digit] == u'0';
    name[digit] = checked ? u'1' : u'0';
    return TextAttachment::withFile(name, checkboxTIFFData(checked));
}

void TzCheckboxAttachmentCell::trackMouseInTextEdit(QTextEdit* edit)
{
    // The filter is installed on the viewport, whose parent is the edit; eventFilter relies on
    // that to reach the QTextEdit.
    edit->viewport()->installEventFilter(this);
}

bool TzCheckboxAttachmentCell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && wantsToTrackMouse()) {
        auto* const mouse = static_cast<QMouseEvent*>(event);
        auto* const edit = qobject_cast<QTextEdit*>(watched->parent());
        // Only a left press that actually toggles an image is consumed; every other event reaches
        // the viewport as usual.
        if (edit && mouse->button() == Qt::LeftButton && toggleAt(*edit, mouse->position().toPoint()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool TzCheckboxAttachmentCell::toggleAt(QTextEdit& edit, const QPoint& viewportPosition)
{
    // The image lies on one side of the cursor position nearest to the click.
    QTextCursor cursor = edit.cursorForPosition(viewportPosition);
    // The position before the cursor is tried second, and skipped at the start of the document.
    for (const int position : {cursor.position(), cursor.position() - 1}) {
        if (position < 0)
            continue;
        cursor.setPosition(position);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        // One selected object replacement character marks an embedded object; the image-format
        // check below rules out other objects.
        if (cursor.selectedText() != QString(QChar::ObjectReplacementCharacter))
            continue;
        const QTextCharFormat format = cursor.charFormat();
        if (!format.isImageFormat())
            continue;
        const QString name = format.property(AttachmentFileNameProperty).toString();
        const qsizetype digit = stateDigitIndex(name);
        if (digit < 0)
            continue;
        // The attachment is first rebuilt from the clicked image's name, so toggledAttachment
        // flips that image's state, not the state of the one set last.
        setAttachment(TextAttachment::withFile(name, checkboxTIFFData(name[digit] == u'1')));
        const auto toggled = toggledAttachment();
        QTextImageFormat imageFormat = format.toImageFormat();
        // The resource URL carries the new file name, so each state is stored under its own name
        // in the document.
        const QUrl resource(QStringLiteral("tzcheckbox:%1").arg(toggled->preferredFileName()));
        edit.document()->addResource(QTextDocument::ImageResource, resource, toggled->image());
        imageFormat.setName(resource.toString());
        imageFormat.setProperty(AttachmentFileNameProperty, toggled->preferredFileName());
        // Setting the format on the one-character selection changes the image shown in the
        // document.
        cursor.setCharFormat(imageFormat);
        setAttachment(toggled);
        // isChecked now reads the toggled attachment, so the signal carries the new state.
        Q_EMIT this->toggled(position, isChecked());
        return true;
    }
    return false;
}

} // namespace tz
