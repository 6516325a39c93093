/*
 * Draws an icon attachment's image into a cell's frame.
 */
#include <tzkit/Widgets/TzIconAttachmentCell.h>

#include <QPainter>

namespace tz {

void TzIconAttachmentCell::paint(QPainter& painter, const QRectF& frame) const
{
    if (!_attachment || _attachment->image().isNull())
        return;
    // The square's side is the frame height capped at 16: a 12-point frame gives 12 by 12.
    const qreal side = qMin<qreal>(frame.height(), 16);
    painter.drawImage(QRectF(frame.topLeft(), QSizeF(side, side)), _attachment->image());
}

} // namespace tz
