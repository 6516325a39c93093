/*
 * Checks the bridges from a QImage bitmap in tz::rgba8888Format: a painting context, an image view
 * and a byte provider over the same buffer. It also checks tz::RGBA8888Representation, which
 * converts other images to premultiplied RGBA bytes, and tz::bitmapWithFocusedViewRect, which
 * reads a y-up rectangle back from a painter's device. Pixel checks read raw bytes rather than
 * QColor, so the byte order R, G, B, A and the premultiplication are tested directly.
 */
#include <tzkit/Graphics/TzNSBitmapImageRepRGBA8888.h>

#include <QColorSpace>
#include <QGuiApplication>
#include <QPicture>
#include <QPixmap>
#include <QTest>

namespace {

// Hex of the four bytes of pixel (x, y); assumes four bytes per pixel.
QByteArray pixelBytes(const QImage& image, int x, int y)
{
    return QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)) + 4 * x, 4).toHex(' ');
}

} // namespace

class tst_TzNSBitmapImageRepRGBA8888 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The painter, the image and the provider all work on the bitmap's own buffer: a write
    // through one is seen through the others.
    void bridgesShareTheBitmapsBytes()
    {
        QImage bitmap(4, 3, tz::rgba8888Format);
        bitmap.fill(Qt::transparent);
        // The address every bridge must keep using; a copy would show up as a different pointer.
        const uchar* const buffer = bitmap.constBits();

        const QImage image = tz::CGImageRefForRepresentation(bitmap);
        const tz::DataProvider provider = tz::dataProvider(bitmap);
        QCOMPARE(image.constBits(), buffer);
        QCOMPARE(provider.bytes(), buffer);
        // 4 bytes × 4 pixels × 3 rows = 48.
        QCOMPARE(provider.size, qsizetype(4 * 4 * 3));
        {
            // The block ends the context, and with it the painter, before the bytes are read.
            const auto context = tz::CGContextRefForRepresentation(bitmap);
            QVERIFY(context);
            context->painter().fillRect(QRect(1, 2, 1, 1), QColor(255, 0, 0, 128));
        }
        QCOMPARE(bitmap.constBits(), buffer);
        // Red at alpha 128, premultiplied: 255 × 128 / 255 = 128, which gives 80 00 00 80.
        QCOMPARE(pixelBytes(bitmap, 1, 2), QByteArray("80 00 00 80"));
        QCOMPARE(pixelBytes(image, 1, 2), QByteArray("80 00 00 80"));
        // Row 2 starts 2 × 16 bytes in, and pixel 1 is four bytes further.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(provider.bytes()) + 2 * 16 + 4, 4).toHex(' '),
                 QByteArray("80 00 00 80"));

        // bits() detaches an implicitly shared QImage, so the write is seen only because the image
        // and the provider point at the buffer itself.
        bitmap.bits()[0] = 0x11;
        QCOMPARE(image.constBits()[0], uchar(0x11));
        QCOMPARE(provider.bytes()[0], uchar(0x11));
    }

    void noneAndUnpaintableBitmaps()
    {
        QImage null;
        QVERIFY(!tz::CGContextRefForRepresentation(null));
        QVERIFY(tz::CGImageRefForRepresentation(null).isNull());
        QCOMPARE(tz::dataProvider(null).size, qsizetype(0));
        QVERIFY(!tz::dataProvider(null).bytes());
        QVERIFY(tz::RGBA8888Representation(null).isNull());

        // No colour table: the indexes stand for nothing, and read as transparent.
        QImage indexed(4, 4, QImage::Format_Indexed8);
        std::fill_n(indexed.bits(), indexed.sizeInBytes(), uchar(7));
        // An indexed image gets no painting context, but it can still be converted.
        QVERIFY(!tz::CGContextRefForRepresentation(indexed));
        const QImage rgba = tz::RGBA8888Representation(indexed);
        QCOMPARE(rgba.size(), QSize(4, 4));
        QCOMPARE(pixelBytes(rgba, 3, 3), QByteArray("00 00 00 00"));
        indexed.setColorTable(QList<QRgb>(8, qRgb(0, 255, 0)));
        // With a colour table, index 7 reads as opaque green.
        QCOMPARE(pixelBytes(tz::RGBA8888Representation(indexed), 3, 3), QByteArray("00 ff 00 ff"));
    }

    void representationIsPremultipliedRGBA_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<QByteArray>("first");
        QImage argb(2, 1, QImage::Format_ARGB32);
        // Alpha 80, red FF, not premultiplied; after conversion, red becomes 80.
        argb.setPixel(0, 0, 0x80FF0000);
        argb.setPixel(1, 0, 0xFF00FF40);
        // The colour space must be carried over to the result.
        argb.setColorSpace(QColorSpace::DisplayP3);
        QTest::newRow("ARGB32, not premultiplied") << argb << QByteArray("80 00 00 80");
        QImage rgb(2, 1, QImage::Format_RGB888);
        rgb.setPixel(0, 0, 0xFF800000);
        rgb.setPixel(1, 0, 0xFF00FF40);
        // The ratio is dropped in the result: the pixel size stays the same and the ratio becomes
        // 1.
        rgb.setDevicePixelRatio(2.0);
        QTest::newRow("RGB888, ratio 2") << rgb << QByteArray("80 00 00 ff");
    }
    void representationIsPremultipliedRGBA()
    {
        QFETCH(QImage, source);
        QFETCH(QByteArray, first);
        const QImage rgba = tz::RGBA8888Representation(source);
        QCOMPARE(rgba.format(), QImage::Format_RGBA8888_Premultiplied);
        QCOMPARE(rgba.size(), source.size());
        QCOMPARE(rgba.devicePixelRatio(), 1.0);
        // No padding at the end of a line.
        QCOMPARE(rgba.bytesPerLine(), 4 * rgba.width());
        QCOMPARE(rgba.colorSpace(), source.colorSpace());
        QCOMPARE(pixelBytes(rgba, 0, 0), first);
        QCOMPARE(pixelBytes(rgba, 1, 0), QByteArray("00 ff 40 ff"));
    }

    // The rectangle is y-up: (0, 0, 4, 2) is the left half of the bottom two rows.
    void snapshotOfTheFocusedCanvas()
    {
        QImage canvasImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPixmap canvasPixmap(8, 8);
        for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&canvasImage, &canvasPixmap}) {
            QPainter painter(device);
            painter.fillRect(QRect(0, 0, 8, 8), Qt::red);
            painter.fillRect(QRect(0, 6, 4, 2), Qt::blue);
            // In Qt's rows, the y-up rectangle (0, 0, 4, 2) is rows 6 and 7 of 8, where blue was
            // painted.
            const QImage bottom = tz::bitmapWithFocusedViewRect(painter, QRectF(0, 0, 4, 2));
            QCOMPARE(bottom.size(), QSize(4, 2));
            QCOMPARE(bottom.devicePixelRatio(), 1.0);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 4; ++x)
                    QCOMPARE(bottom.pixelColor(x, y), QColor(Qt::blue));
            }
            // The y-up rectangle (4, 6) is Qt rows 0 and 1, which are still red.
            QCOMPARE(tz::bitmapWithFocusedViewRect(painter, QRectF(4, 6, 4, 2)).pixelColor(0, 0), QColor(Qt::red));
            // A rectangle wholly outside the device gives a null image.
            QVERIFY(tz::bitmapWithFocusedViewRect(painter, QRectF(20, 20, 4, 4)).isNull());
        }
        QPicture picture;
        QPainter recording(&picture);
        // A QPicture has no pixels to read, either while recording or after end().
        QVERIFY(tz::bitmapWithFocusedViewRect(recording, QRectF(0, 0, 4, 4)).isNull());
        recording.end();
        QVERIFY(tz::bitmapWithFocusedViewRect(recording, QRectF(0, 0, 4, 4)).isNull());
    }
};

// QTEST_MAIN rather than the GUI-less one, because QPixmap needs a QGuiApplication.
QTEST_MAIN(tst_TzNSBitmapImageRepRGBA8888)
#include "tst_TzNSBitmapImageRepRGBA8888.moc"
