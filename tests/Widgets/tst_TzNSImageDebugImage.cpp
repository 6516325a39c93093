/*
 * Tests the debug window that shows an image. It is a top-level, always-on-top window with a close
 * button, sized to the image in device-independent pixels and titled as given. It paints blue
 * behind the image's transparent parts. A null title shows as (untitled), while an empty one stays
 * empty. Closing the window deletes it.
 */
#include <tzkit/Widgets/TzNSImageDebugImage.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TzNSImageDebugImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Blue where the image is transparent, the image elsewhere; gone once closed.
    void showsTheImageOverBlue()
    {
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Left half transparent, right half (x from 4 to 7) red, so the pixel at (1, 1) must come
        // out blue and the one at (6, 4) red.
        for (int y = 0; y < 6; ++y) {
            for (int x = 4; x < 8; ++x)
                image.setPixelColor(x, y, Qt::red);
        }
        QPointer<QWidget> window = tz::show(image, u"Probe"_s);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowTitle(), u"Probe"_s);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(window->size(), QSize(8, 6));
        const QImage shown = window->grab().toImage();
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(6, 4), QColor(Qt::red));

        window->close();
        // Polled, since the deletion may happen only once control returns to the event loop.
        QTRY_VERIFY(!window);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QString() << u"(untitled)"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("given") << u"Badge"_s << u"Badge"_s;
    }
    void titles()
    {
        QFETCH(QString, title);
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(Qt::green);
        // At ratio 2 the 16 × 8 image takes 8 × 4 points, which is the window's size.
        image.setDevicePixelRatio(2.0);
        // The test takes the window and deletes it when the scope ends.
        const std::unique_ptr<QWidget> window(tz::show(image, title));
        QTEST(window->windowTitle(), "shown");
        QCOMPARE(window->size(), QSize(8, 4));
    }
};

QTEST_MAIN(tst_TzNSImageDebugImage)
#include "tst_TzNSImageDebugImage.moc"
