/*
 * Keeps the whole text apart from the shown one. setFullText stores it and sets the tool tip, and
 * every resize elides it again to the room the contents rectangle leaves.
 */
#include "app/ElidedLabel.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(double widthShare, QWidget* parent) : QLabel(parent), _widthShare(widthShare)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text)
{
    _fullText = text;
    setToolTip(text);
    elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    int width = fontMetrics().horizontalAdvance(_fullText) + margins;
    // With a widthShare of 0.5 and a parent 800 pixels wide, the hint is at most 400 pixels even
    // for a longer text; without a parent it is the full text width.
    if (const QWidget* parent = parentWidget())
        width = std::min(width, int(parent->width() * _widthShare));
    return {width, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A few letters either side of the ellipsis.
    return {fontMetrics().averageCharWidth() * 12, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    setText(fontMetrics().elidedText(_fullText, Qt::ElideMiddle, contentsRect().width() - 2 * margin()));
}
