/*
 * A read-only details view whose whole text and copied selections both go through
 * DetailsText::plainText, so copies match saved text.
 */
#include "app/DetailsTextEdit.h"

#include "app/DetailsText.h"

#include <QMimeData>
#include <QTextDocumentFragment>

DetailsTextEdit::DetailsTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // Keyboard users select and copy too (Ctrl+A, Shift and the arrows, Ctrl+C).
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString DetailsTextEdit::plainText() const
{
    return DetailsText::plainText(QTextDocumentFragment(document()));
}

QMimeData* DetailsTextEdit::createMimeDataFromSelection() const
{
    // QTextEdit takes ownership of the returned data; only plain text is offered.
    auto* data = new QMimeData;
    data->setText(DetailsText::plainText(textCursor().selection()));
    return data;
}
