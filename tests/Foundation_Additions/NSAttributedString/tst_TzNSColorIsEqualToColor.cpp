/*
 * Tests tz::isEqualToColor on colors and brushes. Colors from different specs compare equal when
 * they give the same color, while one alpha step or one 16-bit channel step makes them differ. An
 * extended value beyond white does not match white, and an invalid color equals nothing, itself
 * included. Each row is checked both ways round.
 */
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSColorIsEqualToColor.h>

#include <QTest>

class tst_TzNSColorIsEqualToColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colors_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("black: rgb and cmyk") << QColor(Qt::black) << QColor::fromCmykF(0, 0, 0, 1) << true;
        // With lightness 0, HSL gives black whatever the hue and saturation.
        QTest::newRow("black: rgb and hsl") << QColor(Qt::black) << QColor::fromHslF(0.5f, 0.3f, 0) << true;
        QTest::newRow("grey: rgb and hsv") << QColor(128, 128, 128) << QColor::fromHsv(0, 0, 128) << true;
        QTest::newRow("blue: rgb and extended")
            << QColor(Qt::blue) << QColor::fromRgbF(0, 0, 1).toExtendedRgb() << true;
        QTest::newRow("alpha differs") << QColor(255, 0, 0, 255) << QColor(255, 0, 0, 254) << false;
        // Channels one step apart out of 65535 must differ, so the comparison keeps 16-bit
        // precision.
        QTest::newRow("one step of 16 bits") << QColor::fromRgba64(0, 0, 1) << QColor::fromRgba64(0, 0, 0) << false;
        QTest::newRow("beyond white is not white") << QColor(Qt::white) << QColor::fromRgbF(1.5f, 1.5f, 1.5f) << false;
        QTest::newRow("invalid") << QColor(Qt::black) << QColor() << false;
        QTest::newRow("invalid with itself") << QColor() << QColor() << false;
    }

    void colors()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(bool, equal);
        QCOMPARE(tz::isEqualToColor(a, b), equal);
        QCOMPARE(tz::isEqualToColor(b, a), equal);
    }

    void brushes()
    {
        QVERIFY(tz::isEqualToColor(QBrush(Qt::black), QBrush(QColor::fromCmykF(0, 0, 0, 1))));
        // A patterned brush does not match a solid one of the same color, and even two identical
        // cross-pattern brushes compare unequal.
        QVERIFY(!tz::isEqualToColor(QBrush(Qt::black), QBrush(Qt::black, Qt::Dense4Pattern)));
        QVERIFY(!tz::isEqualToColor(QBrush(Qt::black, Qt::CrossPattern), QBrush(Qt::black, Qt::CrossPattern)));
        // A default QBrush has no color to match solid black.
        QVERIFY(!tz::isEqualToColor(QBrush(Qt::black), QBrush()));
    }
};

QTEST_GUILESS_MAIN(tst_TzNSColorIsEqualToColor)
#include "tst_TzNSColorIsEqualToColor.moc"
