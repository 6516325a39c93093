/*
 * Converts between Qt's y-down global coordinates and y-up points whose origin is the bottom left
 * of the primary screen. It uses that to give a screen's available area, and its edges inset by
 * screenMargin, in y-up points. Each conversion looks up the primary screen again, so results
 * follow its current geometry.
 */
#include <tzkit/Graphics/TzNSScreenEdges.h>

#include <QGuiApplication>

namespace tz {

namespace {

// The global coordinates of the y-up origin.
QPointF yUpOrigin()
{
    const QScreen* const primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect geometry = primary->geometry();
    // The origin is the primary screen's bottom-left corner: a geometry at (0, 0) with height 1080
    // gives (0, 1080).
    return QPointF(geometry.x(), geometry.y() + geometry.height());
}

} // namespace

QPointF yUpPoint(const QPointF& global)
{
    const QPointF origin = yUpOrigin();
    return {global.x() - origin.x(), origin.y() - global.y()};
}

QPointF globalPoint(const QPointF& yUp)
{
    const QPointF origin = yUpOrigin();
    return {yUp.x() + origin.x(), origin.y() - yUp.y()};
}

QRectF visibleFrame(const QScreen& screen)
{
    const QRect available = screen.availableGeometry();
    // The available area's bottom edge in Qt coordinates becomes the y-up origin; the size carries
    // over unchanged, since only the direction of y flips.
    const QPointF bottomLeft = yUpPoint(QPointF(available.x(), available.y() + available.height()));
    return {bottomLeft, QSizeF(available.size())};
}

float _screenTop(const QScreen& screen)
{
    const QRectF frame = visibleFrame(screen);
    // The upper edge minus the margin: a frame at y 0 with height 1050 gives 1046.
    return float(frame.y() + frame.height()) - screenMargin;
}

float _screenLeft(const QScreen& screen)
{
    return float(visibleFrame(screen).x()) + screenMargin;
}

float _screenBottom(const QScreen& screen)
{
    return float(visibleFrame(screen).y()) + screenMargin;
}

float _screenRight(const QScreen& screen)
{
    const QRectF frame = visibleFrame(screen);
    return float(frame.x() + frame.width()) - screenMargin;
}

} // namespace tz
