/*
 * Treats QImages as bitmap representations. Views wrap a bitmap's bytes without copying them. A
 * paint context puts a QPainter on such a view. RGBA8888Representation copies any bitmap into a
 * new RGBA8888 image by painting it with Source composition. bitmapWithFocusedViewRect copies a
 * y-up rectangle, given in points, out of an image or pixmap painter's device.
 */
#include <tzkit/Graphics/TzNSBitmapImageRepRGBA8888.h>

#include <QColorSpace>
#include <QPixmap>

namespace tz {

namespace {

QImage viewOf(uchar* bytes, const QImage& bitmap)
{
    // The view shares the bitmap's bytes and stride, so anything painted on it changes the bitmap
    // itself.
    return QImage(bytes, bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), bitmap.format());
}

bool isIndexed(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

bool canPaintOn(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: return false;
    default: return true;
    }
}

// The pixels of the y-up rectangle (points) of a canvas of the given size in points.
QRect pixelRect(const QRectF& rect, const QSizeF& points, qreal ratio)
{
    // Flips y from bottom-up to top-down. On a canvas 100 points high, a rect at y 10 with height
    // 20 starts at top 70.
    const QRectF flipped(rect.x(), points.height() - rect.y() - rect.height(), rect.width(), rect.height());
    // The ratio scales points to pixels, and toAlignedRect rounds outward to whole pixels.
    const QRectF pixels(flipped.topLeft() * ratio, flipped.size() * ratio);
    return pixels.toAlignedRect();
}

} // namespace

// The painter is built on _view, so _view must be declared before _painter.
BitmapContext::BitmapContext(QImage& bitmap) : _view(viewOf(bitmap.bits(), bitmap)), _painter(&_view)
{}

std::unique_ptr<BitmapContext> CGContextRefForRepresentation(QImage& bitmap)
{
    // QPainter cannot paint on mono or indexed formats, so these, like a null bitmap, give no
    // context.
    if (bitmap.isNull() || !canPaintOn(bitmap.format()))
        return nullptr;
    return std::make_unique<BitmapContext>(bitmap);
}

QImage CGImageRefForRepresentation(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    // The bytes stay the bitmap's: the view never writes to them.
    QImage view(bitmap.constBits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(), bitmap.format());
    // An image built over raw bytes starts without a colour table, so indexed formats need the
    // source's table copied in.
    if (isIndexed(bitmap.format()))
        view.setColorTable(bitmap.colorTable());
    return view;
}

const void* StupidCGProvider(const void* info)
{
    return info;
}

DataProvider dataProvider(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    // The length spans every row including its padding; the callback hands back the info pointer
    // it is given.
    return {bitmap.constBits(), bitmap.bytesPerLine() * bitmap.height(), StupidCGProvider};
}

QImage RGBA8888Representation(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    QImage result(bitmap.size(), rgba8888Format);
    if (result.isNull())
        return {};
    // The copy keeps the source's colour space, so painting converts only the pixel format.
    result.setColorSpace(bitmap.colorSpace());
    QImage source = CGImageRefForRepresentation(bitmap);
    if (isIndexed(source.format())) {
        // Qt reads past a short colour table; missing entries are transparent.
        QList<QRgb> table = source.colorTable();
        table.resize(source.format() == QImage::Format_Indexed8 ? 256 : 2, 0);
        source.setColorTable(table);
    }
    {
        // The result is freshly created in a paintable format, so a context exists. The inner
        // block ends the painter before the image is returned.
        const auto context = CGContextRefForRepresentation(result);
        // Copying every sample needs no cleared destination.
        context->painter().setCompositionMode(QPainter::CompositionMode_Source);
        context->painter().drawImage(QPoint(0, 0), source);
    }
    return result;
}

QImage bitmapWithFocusedViewRect(const QPainter& canvas, const QRectF& rect)
{
    QPaintDevice* const device = canvas.isActive() ? canvas.device() : nullptr;
    if (!device)
        return {};
    QImage result;
    if (device->devType() == QInternal::Image) {
        const auto& image = *static_cast<const QImage*>(device);
        const QRect pixels = pixelRect(rect, image.deviceIndependentSize(), image.devicePixelRatio());
        // A rectangle wholly off the device leaves the result null.
        if (pixels.intersects(image.rect()))
            result = image.copy(pixels);
    } else if (device->devType() == QInternal::Pixmap) {
        const auto& pixmap = *static_cast<const QPixmap*>(device);
        const QRect pixels = pixelRect(rect, pixmap.deviceIndependentSize(), pixmap.devicePixelRatio());
        if (pixels.intersects(pixmap.rect()))
            result = pixmap.copy(pixels).toImage();
    }
    // The ratio is reset to 1, so the result's size reads in pixels.
    result.setDevicePixelRatio(1.0);
    return result;
}

} // namespace tz
