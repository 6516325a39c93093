/*
 * Tests the six window placements. Each moves a window's frame to a corner or to the middle of an
 * edge of the primary screen's available area, 4 points in from its sides, without resizing it.
 * Each row gives the frame width and the expected left edge and top or bottom edge, in y-up
 * points. placement() turns Qt's frame geometry into y-up values with screenHeight. It polls
 * because the frame geometry may take effect only later.
 */
#include <tzkit/Widgets/TzNSWindowPositioning.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

using Placement = void (*)(QWidget&);

// Runs on a primary screen whose available area is (0, 0, 1024, 746): y-up values are 746 minus
// Qt's.
constexpr int screenHeight = 746;

} // namespace

// Registers the function pointer type so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Placement)

class tst_TzNSWindowPositioning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, screenHeight));
    }

    // Where the frame lands, in y-up points: its left edge and either its top or its bottom edge.
    void placement_data()
    {
        QTest::addColumn<Placement>("place");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("byTop");
        QTest::addColumn<int>("edge");
        QTest::newRow("topLeft") << Placement(tz::topLeft) << 300 << 4 << true << 742;
        // Centred: (1024 - 300) / 2 = 362; at the right: 1024 - 4 - 300 = 720.
        QTest::newRow("topCenter") << Placement(tz::topCenter) << 300 << 362 << true << 742;
        QTest::newRow("topRight") << Placement(tz::topRight) << 300 << 720 << true << 742;
        QTest::newRow("bottomLeft") << Placement(tz::bottomLeft) << 300 << 4 << false << 4;
        QTest::newRow("bottomCenter") << Placement(tz::bottomCenter) << 300 << 362 << false << 4;
        QTest::newRow("bottomRight") << Placement(tz::bottomRight) << 300 << 720 << false << 4;
        // Frames too wide keep the 4-point right margin and stick out on the left: 1024 - 4 - 1100
        // = -80. Centring gives (1024 - 1100) / 2 = -38.
        QTest::newRow("topRight, wider than the screen") << Placement(tz::topRight) << 1100 << -80 << true << 742;
        QTest::newRow("bottomRight, wider than the screen") << Placement(tz::bottomRight) << 1100 << -80 << false << 4;
        QTest::newRow("topCenter, wider than the screen") << Placement(tz::topCenter) << 1100 << -38 << true << 742;
    }
    void placement()
    {
        QFETCH(Placement, place);
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(bool, byTop);
        QFETCH(int, edge);

        QWidget window;
        window.setWindowTitle(QString::fromLatin1(QTest::currentDataTag()));
        // Starts at an x no row expects, so a placement that does nothing fails.
        window.move(150, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame (decorations, if any, included) is what is placed and measured.
        const QSize decorations = window.frameGeometry().size() - window.size();
        const QSize frameSize(width, 200);
        // Resizing the client area by the frame's extra size makes the frame exactly width × 200.
        window.resize(frameSize - decorations);
        QTRY_COMPARE(window.frameGeometry().size(), frameSize);

        place(window);
        QTRY_COMPARE(window.frameGeometry().x(), left);
        const QRect frame = window.frameGeometry();
        // The y-up top is 746 minus Qt's top; the y-up bottom is 746 minus Qt's top plus height.
        // For bottomLeft, 746 - 742 = 4.
        QCOMPARE(byTop ? screenHeight - frame.top() : screenHeight - (frame.top() + frame.height()), edge);
        QCOMPARE(frame.size(), frameSize);
    }
};

QTEST_MAIN(tst_TzNSWindowPositioning)
#include "tst_TzNSWindowPositioning.moc"
