/*
 * Opens a top-level window sized to an image's frame that paints the image over blue; show()
 * creates it on the heap, and the window deletes itself when closed.
 */
#include <tzkit/Widgets/TzNSImageDebugImage.h>

#include <tzkit/Graphics/TzNSImageAdditions.h>

#include <QPainter>

namespace tz {

namespace {

class ImageWindow final : public QWidget
{
public:
    explicit ImageWindow(const QImage& image)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
          _image(image)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        // The size is fixed to the image's frame in points, so the window cannot be resized away
        // from the drawn image.
        setFixedSize(frame(image).size().toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::blue);
        painter.drawImage(frame(_image), _image);
    }

private:
    const QImage _image;
};

} // namespace

QWidget* show(const QImage& image, const QString& title)
{
    auto* const window = new ImageWindow(image);
    window->setWindowTitle(title.isNull() ? QStringLiteral("(untitled)") : title);
    window->show();
    window->raise();
    window->repaint();
    return window;
}

} // namespace tz
