// The device window on a real X server, as a person sees it: a connected drive selected, its
// details in the pane; the same on a dark theme; the search box in use. The pictures are kept
// as AppWindow-details.png, AppWindow-dark.png and AppWindow-search.png in the working directory,
// with AppWindow-path.png (the drive's iconic device path), AppWindow-dark-path.png (the same on a
// dark theme, its missing part included), AppWindow-bad-profile.png (a profile that is not one,
// named over the tables) and Marks.png (check-box marks, one clicked, and iconic paths in a text
// edit), and AppWindow-comings.png (two identical drives told apart by their Device and Serial
// columns and the Model tooltip, one of them just gone).
#include "app/AppWindow.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include <tzkit/Foundation/AutoreleaseScope.h>
#include <tzkit/Foundation_Additions/NSAttributedString/AttributedStringTextDocument.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringInsertMarks.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringIconicAttributedStringForPath.h>
#include "ScreenPicture.h"
#include <tzkit/Widgets/TzCheckboxAttachmentCell.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QLineEdit>
#include <QPalette>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cstdlib>
#include <functional>

namespace {

// The selected drive's information and status show about twenty "Key: value" lines in the pane.
constexpr int keyLinesShown = 15;

// How many pixels of the area are a strong dark red (the missing part of a path).
int darkRedPixels(const QImage& image, const QRect& area)
{
    // Counts one for each pixel inside the part of the area that lies on the image. The bool sum
    // adds 0 or 1, so (128, 20, 20) counts and (200, 20, 20) does not.
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 90 && c.red() < 170 && c.green() < 40 && c.blue() < 40;
        }
    return n;
}

// Mean lightness of the rectangle, 0 (black) to 255 (white).
int meanLightness(const QImage& image, const QRect& area)
{
    qint64 sum = 0;
    qint64 n = 0;
    // Clipping to the image keeps reads inside it.
    const QRect inside = area.intersected(image.rect());
    // Samples every second pixel in both directions, a quarter of the area. An area entirely off
    // the image returns 0 rather than dividing by zero.
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2, ++n)
            sum += image.pixelColor(x, y).lightness();
    return n ? int(sum / n) : 0;
}

} // namespace

// Each slot builds its own AppWindow on the one DriveService set up in initTestCase. Slots that
// change the service's drives, profile or the application palette set them back before returning.
class tst_Screenshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowShowsTheSelectedDrivesDetails();
    void darkThemeKeepsTheKeyNamesReadable();
    void searchBoxInUse();
    void detailsShowTheDevicePath();
    void marksAndIconicPaths();
    void darkThemeShowsTheDevicePath();
    void garbageProfileIsNamedWhole();
    void identicalDrivesComingAndGoing();

private:
    // The dark palette's link colour, which key names must be drawn in when the dark palette is
    // active.
    static inline const QColor darkLink{0x8a, 0xb4, 0xf8};
    [[nodiscard]] static QPalette darkPalette();
    // The window as the X server shows it, once grabbed pictures pass the check.
    static QImage grabWhen(QMainWindow* window, const std::function<bool(const QImage&)>& ready);

    DriveService _service;
};

// Grabs at most 50 times, 100 ms apart, for about 5 s. It returns the last grab even if ready
// never held, so callers check the result again.
QImage tst_Screenshot::grabWhen(QMainWindow* window, const std::function<bool(const QImage&)>& ready)
{
    QImage shot;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTest::qWait(100);
        // Grabbing by window id reads what the X server shows, not a render of the widget tree.
        shot = window->screen()->grabWindow(window->winId()).toImage();
        if (ready(shot))
            break;
    }
    return shot;
}

void tst_Screenshot::initTestCase()
{
    // Screen grabs need the xcb platform, so any other platform skips the whole test.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server (CTest runs this under Xvfb)");
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    _service.install();
    // The built-in profile fills the supported table whatever profile the system has.
    _service.setSupportProfile(DeviceSupportProfile::readProfile(DeviceSupportProfile::builtInPath),
                               DeviceSupportProfile::builtInPath);
    // Connected drives come from the SIMULATED_DRIVES file, not real hardware.
    _service.useSimulatedDrives(QStringLiteral(SIMULATED_DRIVES));
}

void tst_Screenshot::windowShowsTheSelectedDrivesDetails()
{
    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(controller->numberOfRowsInTableView(controller->connectedTable()) > 0);
    controller->connectedTable()->selectRow(0);
    QVERIFY(controller->detailText()->toPlainText().contains(QStringLiteral("Device Status")));

    // The details pane's visible area, in window coordinates.
    const QWidget* pane = controller->detailText()->viewport();
    // The pane's rectangle is mapped into window coordinates, because the grabs cover the whole
    // window.
    const QRect paneArea(pane->mapTo(window, QPoint(0, 0)), pane->size());

    // What the X server shows, once the window has been drawn.
    QImage shot;
    // The comma expression grabs again on every retry and then counts the lines with a blue key
    // name, for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT((shot = window->screen()->grabWindow(window->winId()).toImage(),
                              picture::keyNameLines(shot, paneArea, picture::isBlue) >= keyLinesShown),
                             5000);
    QVERIFY(shot.save(QStringLiteral("AppWindow-details.png")));
    const int keyLines = picture::keyNameLines(shot, paneArea, picture::isBlue);
    QVERIFY2(keyLines >= keyLinesShown, qPrintable(QStringLiteral("%1 lines with a blue key name").arg(keyLines)));
    // A window-id grab must match the window's own size.
    QCOMPARE(shot.size(), window->size());
    QVERIFY2(picture::distinctColours(shot) > 20, "the window looks blank");
}

// A dark theme as desktops set it: dark bases, light text, a light link colour.
QPalette tst_Screenshot::darkPalette()
{
    // Each role the window draws with is given a dark or light colour explicitly.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x6a, 0xa8));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    dark.setColor(QPalette::Link, darkLink);
    return dark;
}

void tst_Screenshot::darkThemeKeepsTheKeyNamesReadable()
{
    // The original palette is kept so it can be put back after the grab.
    const QPalette original = QApplication::palette();
    const QColor link = darkLink;
    QApplication::setPalette(darkPalette());

    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(controller->numberOfRowsInTableView(controller->connectedTable()) > 0);
    controller->connectedTable()->selectRow(0);
    const QWidget* pane = controller->detailText()->viewport();
    const QRect paneArea(pane->mapTo(window, QPoint(0, 0)), pane->size());

    const QImage shot = grabWhen(window, [&](const QImage& image) {
        // Waits until enough key names are drawn in a colour near the dark link colour.
        return picture::keyNameLines(image, paneArea, picture::near(link)) >= keyLinesShown;
    });
    QVERIFY(shot.save(QStringLiteral("AppWindow-dark.png")));
    // The palette goes back right after grabbing, and the checks below use the saved picture.
    QApplication::setPalette(original);
    // Key names in the theme's link colour on a dark pane, none in pure blue.
    const int keyLines = picture::keyNameLines(shot, paneArea, picture::near(link));
    QVERIFY2(keyLines >= keyLinesShown,
             qPrintable(QStringLiteral("%1 lines with a key name in the link colour").arg(keyLines)));
    // No key name may be pure blue, so the pane must follow the palette's link colour.
    QCOMPARE(picture::keyNameLines(shot, paneArea, picture::isBlue), 0);
    // Mean lightness below 80 of 255 shows the pane took the dark base.
    QVERIFY2(meanLightness(shot, paneArea) < 80, "the pane is not dark");
}

void tst_Screenshot::searchBoxInUse()
{
    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView* supported = controller->supportedTable();
    // All rows are counted before typing. The count just after keyClicks has to be the filtered
    // one.
    const int all = supported->model()->rowCount();
    QTest::keyClicks(controller->searchField(), QStringLiteral("plextor"));
    const int shown = supported->model()->rowCount();
    QVERIFY(shown > 0);
    QVERIFY(shown < all);
    // Each remaining row's first two columns together must contain plextor, in any case.
    for (int row = 0; row < shown; ++row) {
        const QString line = supported->model()->index(row, 0).data().toString() + u' '
            + supported->model()->index(row, 1).data().toString();
        QVERIFY2(line.contains(QStringLiteral("plextor"), Qt::CaseInsensitive), qPrintable(line));
    }
    supported->selectRow(0);
    // Selecting a supported model shows its information in the pane.
    QVERIFY(controller->detailText()->toPlainText().contains(QStringLiteral("Device Information")));

    const QImage shot = grabWhen(window, [](const QImage& image) { return picture::distinctColours(image) > 20; });
    QVERIFY(shot.save(QStringLiteral("AppWindow-search.png")));
    QVERIFY2(picture::distinctColours(shot) > 20, "the window looks blank");
}

void tst_Screenshot::detailsShowTheDevicePath()
{
    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(controller->numberOfRowsInTableView(controller->connectedTable()) > 0);
    controller->connectedTable()->selectRow(0);
    QTextEdit* details = controller->detailText();
    // U+FFFC is the object replacement character Qt's text document uses for inline objects. The
    // pane must end with a Device Path heading and /dev/sr0 split into parts, each preceded by
    // one.
    QVERIFY2(details->toPlainText().endsWith(QStringLiteral("\nDevice Path\n\ufffc/\ufffcdev/\ufffcsr0\n")),
             qPrintable(details->toPlainText()));
    // The path is the pane's last text, so scrolling to the bottom brings it into the grab.
    details->verticalScrollBar()->setValue(details->verticalScrollBar()->maximum());
    const QWidget* pane = details->viewport();
    const QRect paneArea(pane->mapTo(window, QPoint(0, 0)), pane->size());
    // More than 20 distinct colours inside the pane are taken as the icons being drawn.
    const QImage shot =
        grabWhen(window, [&](const QImage& image) { return picture::distinctColours(image, paneArea) > 20; });
    QVERIFY(shot.save(QStringLiteral("AppWindow-path.png")));
    QVERIFY2(picture::distinctColours(shot, paneArea) > 20, "no icons in the pane");
}

void tst_Screenshot::marksAndIconicPaths()
{
    // Keeps the scope alive for every tz object this slot makes.
    const tz::AutoreleaseScope scope;
    const QFont font(QStringLiteral("DejaVu Sans"), 14);
    tz::MutableAttributedString text(QStringLiteral("Before burning\n  Blank the disc\n  Check the speed\n\n"),
                                     {{tz::FontAttributeName, font}});
    // Puts check-box marks into the text. markBox later looks for each one two characters into its
    // line, after the two-space indent.
    tz::insertLinePrefixColumnPrefix(text, nullptr, &tz::TzCheckboxAttachmentString::markClass());
    // The first path names the DejaVu font file, which exists where that font is installed. The
    // second runs through a folder that does not exist, so part of it is drawn in the dark red
    // darkRedPixels counts.
    for (const QString& path : {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                QStringLiteral("/tmp/no such folder/image.iso")}) {
        tz::MutableAttributedString line(tz::iconicAttributedStringForPath(path));
        // The font covers the whole line, from 0 to its length.
        line.addAttributeInRange(tz::FontAttributeName, font, tz::Range{0, quint32(line.length())});
        text.appendAttributedString(line);
        text.appendString(QStringLiteral("\n"));
    }
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(560, 260);
    tz::replaceDocumentContents(*edit.document(), text);
    // The cell is owned by the edit and goes with it. Tracking the mouse in the edit lets a click
    // on a mark toggle it.
    auto* cell = new tz::TzCheckboxAttachmentCell(&edit);
    cell->trackMouseInTextEdit(&edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // The marks' boxes in window coordinates; click the first.
    const auto markBox = [&edit](int line) {
        QTextCursor cursor(edit.document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + 2);
        const QRect caret = edit.cursorRect(cursor);
        return QRect(edit.viewport()->mapTo(&edit, caret.topLeft()), QSize(12, caret.height()));
    };
    const QRect first = markBox(1);
    // The box centre is mapped back to the viewport, which is the widget that receives the click.
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.viewport()->mapFrom(&edit, first.center()));
    QVERIFY(cell->isChecked());

    // Checked and unchecked boxes look different on screen.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = edit.screen()->grabWindow(edit.winId()).toImage(),
                              darkRedPixels(shot, shot.rect()) > 20 && shot.copy(first) != shot.copy(markBox(2))),
                             5000);
    QVERIFY(shot.save(QStringLiteral("Marks.png")));
    QCOMPARE(shot.size(), edit.size());
}

void tst_Screenshot::darkThemeShowsTheDevicePath()
{
    // A drive whose device path is there only in part: the missing part in red, all of it readable.
    QTemporaryDir dir;
    const QString devicePath = dir.filePath(QStringLiteral("dev/sr1"));
    const QString drives = dir.filePath(QStringLiteral("drives.plist"));
    QFile file(drives);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                              "<key>Drives</key><array><dict><key>Identifier</key><string>%1</string>"
                              "<key>VendorName</key><string>HL-DT-ST</string>"
                              "<key>ProductName</key><string>DVDRAM GH24NSD1</string>"
                              "<key>WriteCapabilities</key><array><string>DVDR</string></array>"
                              "</dict></array></dict></plist>")
                   .arg(devicePath)
                   .toUtf8());
    file.close();
    // The drive list is swapped for one holding a single drive. The guard below restores the
    // shared list on any exit.
    _service.useSimulatedDrives(drives);
    QVERIFY(_service.waitForDrives());
    const auto restoreDrives = qScopeGuard([this] {
        _service.useSimulatedDrives(QStringLiteral(SIMULATED_DRIVES));
        (void)_service.waitForDrives();
    });
    const QPalette original = QApplication::palette();
    QApplication::setPalette(darkPalette());
    // Guards are undone in reverse order, so the palette is restored before the drives.
    const auto restorePalette = qScopeGuard([&original] { QApplication::setPalette(original); });

    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(controller->numberOfRowsInTableView(controller->connectedTable()), 1);
    controller->connectedTable()->selectRow(0);
    QTextEdit* details = controller->detailText();
    QVERIFY2(details->toPlainText().contains(QStringLiteral("\nDevice Path\n")), qPrintable(details->toPlainText()));
    details->verticalScrollBar()->setValue(details->verticalScrollBar()->maximum());
    const QWidget* pane = details->viewport();
    const QRect paneArea(pane->mapTo(window, QPoint(0, 0)), pane->size());
    // The path's red: light on this pane, so strong red with much green and blue in it.
    const auto lightRedPixels = [&paneArea](const QImage& image) {
        int n = 0;
        const QRect inside = paneArea.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 60 && c.green() < 180 && c.blue() < 180 && c.red() - c.green() > 60;
            }
        return n;
    };
    const QImage shot = grabWhen(window, [&](const QImage& image) { return lightRedPixels(image) > 20; });
    QVERIFY(shot.save(QStringLiteral("AppWindow-dark-path.png")));
    QVERIFY2(lightRedPixels(shot) > 20, "no readable red in the pane");
    // The dark red must not appear in the pane at all, only its light form.
    QCOMPARE(darkRedPixels(shot, paneArea), 0);
    QVERIFY2(meanLightness(shot, paneArea) < 80, "the pane is not dark");
}

void tst_Screenshot::garbageProfileIsNamedWhole()
{
    QTemporaryDir dir;
    // A long folder name with spaces, so the banner has to show a long path in full.
    const QString garbage = dir.filePath(QStringLiteral("a rather long folder name for a profile/DeviceSupport.drprofile"));
    QVERIFY(QDir().mkpath(QFileInfo(garbage).path()));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds plain text, not a property list, so readProfile reports a problem through its
    // out parameter.
    file.write("no property list here\n");
    file.close();
    QString problem;
    // The problem text goes to the service with the profile. The guard restores the built-in
    // profile on any exit.
    _service.setSupportProfile(DeviceSupportProfile::readProfile(garbage, &problem), garbage, problem);
    const auto restore = qScopeGuard([this] {
        _service.setSupportProfile(DeviceSupportProfile::readProfile(DeviceSupportProfile::builtInPath),
                                   DeviceSupportProfile::builtInPath);
    });

    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    // A fixed width of 933 makes the long path wrap in the banner.
    window->resize(933, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(controller->problemBanner()->isVisible());
    QVERIFY2(controller->problemText()->text().contains(garbage), qPrintable(controller->problemText()->text()));
    const QImage shot = grabWhen(window, [](const QImage& image) { return picture::distinctColours(image) > 20; });
    QVERIFY(shot.save(QStringLiteral("AppWindow-bad-profile.png")));
    const QLabel* text = controller->problemText();
    // The label must be at least as tall as its wrapped text needs at its width, so no line is cut
    // off.
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
}

void tst_Screenshot::identicalDrivesComingAndGoing()
{
    // Builds one drive entry that differs from its twin only in device node and serial number.
    const auto twin = [](const char* node, const char* serial) {
        return QStringLiteral("<dict><key>Identifier</key><string>%1</string>"
                              "<key>VendorName</key><string>HL-DT-ST</string>"
                              "<key>ProductName</key><string>DVDRAM GH24NSD1</string>"
                              "<key>SerialNumber</key><string>%2</string>"
                              "<key>Interconnect</key><string>USB</string><key>Location</key><string>External</string>"
                              "<key>WriteCapabilities</key><array><string>CDR</string></array></dict>")
            .arg(QLatin1String(node), QLatin1String(serial));
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("twins.plist"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One event makes /dev/sr1 disappear 1.5 s after the list is used.
    file.write(QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Drives</key><array>%1%2"
                              "</array><key>Events</key><array><dict><key>After</key><real>1.5</real>"
                              "<key>Drive</key><string>/dev/sr1</string><key>Event</key><string>Disappear</string>"
                              "</dict></array></dict></plist>")
                   .arg(twin("/dev/sr0", "K1ZE4G93712"), twin("/dev/sr1", "K1ZE4G93788"))
                   .toUtf8());
    file.close();
    _service.useSimulatedDrives(path);

    const std::shared_ptr<AppWindow> controller = AppWindow::appWindow(_service);
    QMainWindow* window = controller->window();
    // A fixed geometry gives the whole-screen grab below a known area.
    window->setGeometry(40, 40, 1200, 560);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView* connected = controller->connectedTable();
    QTRY_COMPARE(controller->numberOfRowsInTableView(connected), 2);
    // Triggers each entry of the columns menu once.
    for (QAction* item : controller->columnsMenu()->actions())
        item->trigger();
    connected->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // The drive at row 1 is selected before it goes. Once only one row is left, the status bar
    // must name it as disconnected and the pane must start with "Disconnected ".
    connected->selectRow(1);
    QTRY_COMPARE(controller->numberOfRowsInTableView(connected), 1);
    QCOMPARE(window->findChild<QStatusBar*>()->currentMessage(), QStringLiteral("HL-DT-ST DVDRAM GH24NSD1 disconnected"));
    QVERIFY(controller->detailText()->toPlainText().startsWith(QStringLiteral("Disconnected ")));

    // The tooltip of the remaining row's model cell is shown at the cell's centre and must name
    // that drive's serial number.
    const QRect cell = connected->visualRect(connected->model()->index(0, 0));
    const QPoint at = connected->viewport()->mapToGlobal(cell.center());
    QToolTip::showText(at, connected->model()->index(0, 0).data(Qt::ToolTipRole).toString(), connected->viewport());
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("Serial: K1ZE4G93712")));
    // The whole screen: the tooltip is a window of its own.
    QTest::qWait(300);
    // The grab is taken over the frame geometry, so it also takes in the frame and anything on
    // screen over the window.
    const QRect frame = window->frameGeometry();
    const QImage shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    QVERIFY(shot.save(QStringLiteral("AppWindow-comings.png")));
    QVERIFY2(picture::distinctColours(shot) > 20, "the window looks blank");
    // Hides the tooltip so it does not stay up after the slot.
    QToolTip::hideText();
}

QTEST_MAIN(tst_Screenshot)
#include "tst_Screenshot.moc"
