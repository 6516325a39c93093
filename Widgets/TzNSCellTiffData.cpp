/*
 * Renders a widget off-screen into a transparent premultiplied image and encodes it as TIFF
 * through an in-memory buffer.
 */
#include <tzkit/Widgets/TzNSCellTiffData.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace tz {

QByteArray TIFFData(QWidget& widget)
{
    // A widget never created nor resized still has its default size, so its size hint is used
    // instead.
    if (!widget.testAttribute(Qt::WA_WState_Created) && !widget.testAttribute(Qt::WA_Resized))
        widget.resize(widget.sizeHint());
    const QSize size = widget.size();
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "TIFF"))
        return {};
    return bytes;
}

} // namespace tz
