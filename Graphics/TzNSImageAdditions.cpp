/*
 * Builds icon-sized RGBA8888 images and masks by painting into fresh transparent canvases from
 * imageWithSize. Canvas turns y-up rectangles into Qt's y-down pixels and sets the composition
 * mode and opacity for each draw. The edge effects come from drawing a mask again and again into
 * rectangles shrunk by one point at a time. Colour replacement and background guessing first
 * convert with RGBA8888Image, then read the bytes or pixels directly.
 */
#include <tzkit/Graphics/TzNSImageAdditions.h>

#include <tzkit/Graphics/PixelFromColor.h>
#include <tzkit/Graphics/TzNSBitmapImageRepRGBA8888.h>

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tz {

namespace {

// Rounds each side up: 33 pixels at ratio 2 (16.5 points) give 17.
QSize pointSize(const QImage& image)
{
    const QSizeF points = image.deviceIndependentSize();
    return {int(std::ceil(points.width())), int(std::ceil(points.height()))};
}

// A painter over a canvas made by imageWithSize, its drawings in y-up points.
class Canvas
{
public:
    // The painter stays active on the image for as long as the Canvas lives, which is why
    // imageWithBadge closes its Canvas in a block before scaling.
    explicit Canvas(QImage& image, bool smooth = true) : _height(image.height()), _painter(&image)
    {
        if (smooth)
            _painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    }

    // Draws the whole image scaled into the rectangle with the operator, its alpha times the
    // fraction (Qt's opacity does just that for source-over and destination-out, the operators
    // drawn here at fractions below 1). An empty rectangle draws nothing.
    void draw(const QImage& image, const QRectF& rect, QPainter::CompositionMode mode, qreal fraction = 1.0)
    {
        if (rect.isEmpty())
            return;
        _painter.setCompositionMode(mode);
        _painter.setOpacity(fraction);
        // Flips y: on a canvas 128 high, a y-up rectangle at y 0 with height 64 lands at y-down
        // 64, the lower half.
        const QRectF target(rect.x(), _height - rect.y() - rect.height(), rect.width(), rect.height());
        _painter.drawImage(target, image, QRectF(image.rect()));
    }

    void fill(const QRectF& rect, const QColor& color) { _painter.fillRect(rect, color); }

private:
    qreal _height;
    QPainter _painter;
};

// The image drawn at its size in points; the image itself when that is its pixel size.
QImage snapshotOfFrame(const QImage& image)
{
    // At ratio 1, points equal pixels, so the image is returned shared and not redrawn.
    if (image.devicePixelRatio() == 1.0)
        return image;
    QImage canvas = imageWithSize(pointSize(image));
    if (!canvas.isNull()) {
        Canvas painter(canvas);
        // Source mode writes the scaled image's pixels, alpha included, in place of the canvas's.
        painter.draw(image, frame(canvas), QPainter::CompositionMode_Source);
    }
    return canvas;
}

// Whether the set colour's alpha is 0.05 or less, as the colour stores it.
bool clearsNearlyTransparent(const QColor& setColor)
{
    // An invalid colour counts as transparent. 0.05 × 65535 rounds to 3277, which is compared with
    // the 16-bit alpha.
    return !setColor.isValid() || setColor.rgba64().alpha() <= quint16(std::lround(0.05 * 65535));
}

} // namespace

QRectF imageRect(const QImage& image)
{
    return image.isNull() ? QRectF() : QRectF(QPointF(0, 0), image.deviceIndependentSize());
}

QRectF frame(const QImage& image)
{
    return imageRect(image);
}

QImage bitMapRep(const QImage& image)
{
    return image;
}

QImage imageWithSize(const QSize& size)
{
    // isEmpty covers zero and negative sides, so the size of a null image gives a null image.
    if (size.isEmpty())
        return {};
    QImage image(size, rgba8888Format);
    // A new QImage's bytes are undefined, so it is cleared to transparent before any drawing.
    image.fill(Qt::transparent);
    return image;
}

QImage imageWithRepresentation(const QImage& representation)
{
    return representation;
}

QImage imageWithFocusedViewRect(const QPainter& canvas, const QRectF& rect)
{
    return imageWithRepresentation(bitmapWithFocusedViewRect(canvas, rect));
}

QImage RGBA8888Image(const QImage& image)
{
    return RGBA8888Representation(snapshotOfFrame(image));
}

QImage RGBA8888ImageWithImage(const QImage& image)
{
    return RGBA8888Image(image);
}

QImage unscaledImage(const QImage& image)
{
    QImage copy = image;
    // Only the copy's ratio changes; the two images share pixels until one of them is written.
    copy.setDevicePixelRatio(1.0);
    return copy;
}

QImage normalizedImage(const QImage& image)
{
    return RGBA8888Image(unscaledImage(image));
}

QImage bitmapImage(const QImage& image)
{
    const QImage unscaled = unscaledImage(image);
    QImage canvas = imageWithSize(unscaled.size());
    if (!canvas.isNull()) {
        // Without smoothing, and drawn at its own pixel size, each pixel is copied as it is.
        Canvas painter(canvas, false);
        painter.draw(unscaled, frame(canvas), QPainter::CompositionMode_Source);
    }
    return canvas;
}

QImage featheredAlphaMask(const QImage&)
{
    return {};
}

QImage featheredBlackBorderMask(const QImage&)
{
    return {};
}

QImage featheredImage(const QImage&)
{
    return {};
}

QImage featheredDarkBorderImage(const QImage&)
{
    return {};
}

QImage maskWithColor(const QImage& image, const QColor& color)
{
    QImage mask = imageWithSize(pointSize(image));
    if (mask.isNull())
        return {};
    Canvas painter(mask, false);
    painter.fill(frame(mask), color);
    // The fill must come first: destination-in then keeps it only where the image has alpha,
    // scaled by that alpha.
    painter.draw(image, frame(mask), QPainter::CompositionMode_DestinationIn);
    return mask;
}

QImage blackMaskWithFeatherEdge(const QImage& image, uint n)
{
    const QImage black = maskWithColor(image, Qt::black);
    QImage canvas = imageWithSize(black.size());
    if (canvas.isNull())
        return {};
    Canvas painter(canvas);
    // Once the rectangle is empty every later one is too.
    QRectF rect = frame(canvas);
    // Draw i uses opacity 1/(n+1-i). For n = 2 that is 1/3, 1/2 and 1, so the outer ring ends at
    // 1/3, the next at 2/3 and the inside at 1. The qint64 casts keep n + 1 from wrapping at the
    // largest uint.
    for (qint64 i = 0; i <= qint64(n) && !rect.isEmpty(); ++i) {
        painter.draw(black, rect, QPainter::CompositionMode_SourceOver, 1.0 / double(qint64(n) + 1 - i));
        rect.adjust(1, 1, -1, -1);
    }
    return canvas;
}

QImage darkBorderMask(const QImage& image, uint n)
{
    const QImage half = maskWithColor(image, QColor::fromRgbF(0, 0, 0, 0.5f));
    if (half.isNull())
        return {};
    // For n = 0 the division is skipped and the step is full black; otherwise the step's alpha is
    // 1/n.
    const QImage step = maskWithColor(image, QColor::fromRgbF(0, 0, 0, n == 0 ? 1.0f : float(1.0 / n)));
    QImage canvas = half;
    Canvas painter(canvas);
    painter.draw(half, frame(half).adjusted(-1, -1, 1, 1), QPainter::CompositionMode_SourceOver);
    QRectF rect = frame(half).adjusted(1, 1, -1, -1);
    for (uint i = 0; i < n && !rect.isEmpty(); ++i) {
        // Destination-out removes the step's alpha times the opacity from what lies beneath. With
        // n = 2 the step has alpha 0.5 and is drawn at opacity 0.5, then 1, so each ring further
        // in loses more of the rim.
        painter.draw(step, rect, QPainter::CompositionMode_DestinationOut, 1.0 / double(n - i));
        rect.adjust(1, 1, -1, -1);
    }
    // Each of the five full-opacity cuts removes the step's share of the alpha left inside the
    // last rectangle; when that rectangle is empty, draw does nothing.
    for (int i = 0; i < 5; ++i)
        painter.draw(step, rect, QPainter::CompositionMode_DestinationOut);
    return canvas;
}

QImage imageWithEdgesAlphaFeathered(const QImage& image, uint n)
{
    QImage mask = blackMaskWithFeatherEdge(image, n);
    if (!mask.isNull()) {
        Canvas painter(mask, false);
        // Source-in keeps the image's colour, with alpha equal to the image's alpha times the
        // mask's.
        painter.draw(image, frame(mask), QPainter::CompositionMode_SourceIn);
    }
    return mask;
}

QImage imageWithEdgesDarkened(const QImage& image, uint n)
{
    QImage mask = darkBorderMask(image, n);
    if (!mask.isNull()) {
        Canvas painter(mask, false);
        // Destination-atop keeps the rim over the image, and the result's alpha is the image's, so
        // the rim shows only where the image has coverage.
        painter.draw(image, frame(mask), QPainter::CompositionMode_DestinationAtop);
    }
    return mask;
}

QImage imageWithColorToColorSetToColor(const QImage& image, const QColor& low, const QColor& high,
                                       const QColor& setColor)
{
    // Worked out from setColor alone, before conversion, so the same rule holds for every pixel.
    const bool clearsTransparent = clearsNearlyTransparent(setColor);
    QImage result = RGBA8888Image(image);
    if (result.isNull())
        return {};
    uchar lo[4];
    uchar hi[4];
    uchar to[4];
    PixelFromColor(lo, low);
    PixelFromColor(hi, high);
    PixelFromColor(to, setColor);
    // Only the three colour bytes are swapped; alpha takes no part in the range test.
    if (!(lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2]))
        std::swap_ranges(lo, lo + 3, hi);

    uchar* const bytes = result.bits();
    // bits() detaches the converted image, so the writes stay in result. The loop walks back from
    // the last pixel; rows are exactly 4 × width bytes here, so every 4-byte step is one pixel.
    for (qsizetype at = result.sizeInBytes() - 4; at >= 0; at -= 4) {
        uchar* const p = bytes + at;
        const bool inRange =
            p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] && p[2] <= hi[2];
        // The alpha test uses the stored byte: a pixel of alpha 5 takes setColor whatever its
        // colour, when clearing applies.
        if (inRange || (clearsTransparent && p[3] < 6))
            std::memcpy(p, to, 4);
    }
    return result;
}

QImage imageBlackMaskedUpTo(const QImage& image, const QColor& color)
{
    return imageWithColorToColorSetToColor(unscaledImage(image), Qt::black, color, Qt::transparent);
}

QImage imageWhiteMaskedDownTo(const QImage& image, const QColor& color)
{
    return imageWithColorToColorSetToColor(unscaledImage(image), color, Qt::white, Qt::transparent);
}

QImage imageWithBadge(const QImage& image, const QImage& badge)
{
    if (badge.isNull())
        return image;
    // A null image gives a null canvas and so a null result, even when a badge is given.
    QImage canvas = imageWithSize(image.isNull() ? QSize() : QSize(128, 128));
    if (canvas.isNull())
        return {};
    {
        Canvas painter(canvas);
        painter.draw(image, frame(canvas), QPainter::CompositionMode_SourceOver);
        // The rectangle is y-up, so (0, 0, 64, 64) is the lower-left quarter of the 128-point
        // canvas.
        painter.draw(badge, QRectF(0, 0, 64, 64), QPainter::CompositionMode_SourceOver);
    }
    // Smooth scaling brings the 128 × 128 composite back to the image's size in points.
    return canvas.scaled(pointSize(image), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QColor probableBackgroundColor(const QImage& image)
{
    const QImage pixels = RGBA8888Image(image);
    if (pixels.isNull())
        return {};
    const int w = pixels.width();
    const int h = pixels.height();
    // For a 1 × 1 image the first point maps to pixel (1, 0), outside the image, so the loop stops
    // at once and the colour is invalid.
    const QPoint corners[] = {{1, h - 1}, {1, 1}, {w - 1, h - 1}, {w - 1, 1}};
    QList<std::pair<QColor, int>> seen;
    for (const QPoint& corner : corners) {
        // The pixel holding the y-up point.
        const QPoint pixel(corner.x(), h - 1 - corner.y());
        if (!pixels.valid(pixel))
            break;
        const QColor color = pixels.pixelColor(pixel).toRgb();
        // Colours match only by exact QColor equality, so corners that are nearly alike count
        // apart.
        const auto known = std::find_if(seen.begin(), seen.end(), [&](const auto& c) { return c.first == color; });
        if (known == seen.end())
            seen.append({color, 1});
        else
            ++known->second;
    }
    // seen keeps the order of first sight, so the earliest colour with two hits is chosen.
    for (const auto& [color, count] : seen) {
        if (count >= 2)
            return color;
    }
    return {};
}

} // namespace tz
