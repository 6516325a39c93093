/*
 * Tests SystemIdleTime on three paths chosen by the environment: an Xvfb server through DISPLAY,
 * no display at all, and compositor idle monitors on a private D-Bus when WAYLAND_DISPLAY is set.
 * Each failure path returns 0 and writes its diagnostic lines to standard error, which
 * StdErrCapture collects for comparison. In the compositor rows, each listed service gets a fake
 * method whose D-Bus type and body come from the row. cleanup stops those services and clears
 * WAYLAND_DISPLAY before the next test.
 */
#include <tzkit/Functions/SystemIdleTime.h>
#include "support/PrivateBus.h"
#include "support/StdErrCapture.h"
#include "support/XvfbServer.h"

#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Points the probe at an X server (or none) and at no Wayland compositor.
void useDisplay(const QByteArray& display)
{
    // Clearing WAYLAND_DISPLAY keeps the probe on the X path; an empty name leaves no display at
    // all.
    qunsetenv("WAYLAND_DISPLAY");
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
}

} // namespace

class tst_SystemIdleTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void x11IdleGrowsAndDropsAfterInput();
    void x11WithoutScreenSaverExtension();
    void noDisplay();
    void compositorMonitors_data();
    void compositorMonitors();
    void cleanup();

private:
    PrivateBus _bus;
};

void tst_SystemIdleTime::initTestCase()
{
    QVERIFY(_bus.usePrivateBus());
}

void tst_SystemIdleTime::cleanup()
{
    _bus.stopServices();
    // Undoes the WAYLAND_DISPLAY set by compositorMonitors, so no later test takes the compositor
    // path by accident.
    qunsetenv("WAYLAND_DISPLAY");
}

void tst_SystemIdleTime::x11IdleGrowsAndDropsAfterInput()
{
    XvfbServer server;
    const QByteArray display = server.start();
    QVERIFY(!display.isEmpty());
    useDisplay(display);
    // A separate connection for injecting input; the probe opens its own through DISPLAY.
    const std::unique_ptr<Display, DisplayCloser> input(XOpenDisplay(display.constData()));
    QVERIFY(input);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Fake pointer motion needs the XTest extension on this server.
    QVERIFY(XTestQueryExtension(input.get(), &eventBase, &errorBase, &major, &minor));

    // Captures standard error for the whole test; the success path must write nothing, as checked
    // at the end.
    StdErrCapture capture;
    // Fresh motion resets the server's idle counter, so start is close to zero.
    XTestFakeRelativeMotionEvent(input.get(), 5, 5, CurrentTime);
    XSync(input.get(), False);
    const double start = tz::SystemIdleTime();
    // Waits 1.5 s while asking for at least 1 s of growth, which leaves half a second of slack for
    // timing.
    QTest::qWait(1500);
    const double paused = tz::SystemIdleTime();
    QVERIFY2(paused >= start + 1.0, qPrintable(u"%1 then %2"_s.arg(start).arg(paused)));

    // Moves the pointer back; fresh input must bring the idle time under 1 s and below the paused
    // value.
    XTestFakeRelativeMotionEvent(input.get(), -5, -5, CurrentTime);
    XSync(input.get(), False);
    const double afterInput = tz::SystemIdleTime();
    QVERIFY2(afterInput < 1.0 && afterInput < paused, qPrintable(u"%1 after %2"_s.arg(afterInput).arg(paused)));
    QCOMPARE(capture.text(), QByteArray());
}

void tst_SystemIdleTime::x11WithoutScreenSaverExtension()
{
    XvfbServer server;
    // Starts the server without the MIT-SCREEN-SAVER extension; the probe then returns 0 and
    // writes exactly one line.
    const QByteArray display = server.start({u"-extension"_s, u"MIT-SCREEN-SAVER"_s});
    QVERIFY(!display.isEmpty());
    useDisplay(display);
    StdErrCapture capture;
    QCOMPARE(tz::SystemIdleTime(), 0.0);
    const QByteArray text = capture.text();
    QVERIFY2(text.endsWith("] Iterator's empty!\n") && capture.lineCount() == 1, text.constData());
}

void tst_SystemIdleTime::noDisplay()
{
    // No X server and no compositor: the probe returns 0 with a single message.
    useDisplay({});
    StdErrCapture capture;
    QCOMPARE(tz::SystemIdleTime(), 0.0);
    const QByteArray text = capture.text();
    QVERIFY2(text.endsWith("] Error accessing IOHIDSystem\n") && capture.lineCount() == 1, text.constData());
}

void tst_SystemIdleTime::compositorMonitors_data()
{
    // Each service row: bus name, object path, method, D-Bus type of the answer, Python code.
    QTest::addColumn<QStringList>("mutter");
    QTest::addColumn<QStringList>("screenSaver");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QList<QByteArray>>("messages");
    // Builds a service row; the bus name in the first entry also serves as the interface name when
    // the service starts.
    const auto mutter = [](const QString& type, const QString& code) {
        return QStringList{u"org.gnome.Mutter.IdleMonitor"_s, u"/org/gnome/Mutter/IdleMonitor/Core"_s, u"GetIdletime"_s,
                           type, code};
    };
    const auto screenSaver = [](const QString& type, const QString& code) {
        return QStringList{u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s, u"GetSessionIdleTime"_s,
                           type, code};
    };
    // The Mutter monitor answers in milliseconds as an unsigned 64-bit value: 4500 becomes 4.5 s.
    QTest::newRow("mutter milliseconds") << mutter(u"t"_s, u"ret = 4500"_s) << QStringList() << 4.5
                                         << QList<QByteArray>();
    // The screen saver answers in whole seconds as an unsigned 32-bit value.
    QTest::newRow("screen saver seconds")
        << QStringList() << screenSaver(u"u"_s, u"ret = 7"_s) << 7.0 << QList<QByteArray>();
    // With both services present, Mutter's answer wins: 2.0, not 9.
    QTest::newRow("mutter before screen saver")
        << mutter(u"t"_s, u"ret = 2000"_s) << screenSaver(u"u"_s, u"ret = 9"_s) << 2.0 << QList<QByteArray>();
    // A string answer is rejected with one message and the result falls to 0.
    QTest::newRow("not a number") << mutter(u"s"_s, u"ret = 'soon'"_s) << QStringList() << 0.0
                                  << QList<QByteArray>{"] QString: unsupported type\n"};
    // An empty output type with a body of pass gives a method that returns nothing.
    QTest::newRow("no answer") << mutter(u""_s, u"pass"_s) << QStringList() << 0.0
                               << QList<QByteArray>{"] Can't find idle time\n"};
    // A D-Bus error from the call yields two messages in this order.
    QTest::newRow("failed call") << mutter(u"t"_s, u"raise dbus.exceptions.DBusException('no', name='org.x.Failed')"_s)
                                 << QStringList() << 0.0
                                 << QList<QByteArray>{"] Couldn't grab properties of system\n",
                                                      "] Can't find idle time\n"};
    // With the bus empty, the compositor path finds no monitor and writes the same message as the
    // X server without the screen saver extension.
    QTest::newRow("no monitor") << QStringList() << QStringList() << 0.0 << QList<QByteArray>{"] Iterator's empty!\n"};
}

void tst_SystemIdleTime::compositorMonitors()
{
    QFETCH(QStringList, mutter);
    QFETCH(QStringList, screenSaver);
    QFETCH(double, seconds);
    QFETCH(QList<QByteArray>, messages);
    for (const QStringList& service : {mutter, screenSaver}) {
        if (service.isEmpty())
            continue;
        // Starts a fake service with bus name, object path and the bus name again as interface,
        // then adds the row's method on that path.
        QVERIFY(_bus.startService(service[0], {service[0], service[1], service[0]}));
        QVERIFY(_bus.addMethod(service[0], service[1], service[2], service[3], service[4]));
    }
    // WAYLAND_DISPLAY set and DISPLAY cleared steer the probe to the D-Bus monitors instead of X.
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    qunsetenv("DISPLAY");
    StdErrCapture capture;
    QCOMPARE(tz::SystemIdleTime(), seconds);
    // Splitting on newlines leaves one trailing empty element, so n messages give n + 1 parts, and
    // empty output gives exactly one.
    const QList<QByteArray> lines = capture.text().split('\n');
    QCOMPARE(lines.size(), messages.size() + 1);
    for (qsizetype i = 0; i < messages.size(); ++i)
        QVERIFY2((lines[i] + '\n').endsWith(messages[i]), lines[i].constData());
}

QTEST_GUILESS_MAIN(tst_SystemIdleTime)
#include "tst_SystemIdleTime.moc"
