/*
 * Tests opening X displays with tz::openXDisplay: an unreachable name gives a null handle, and
 * dropping a handle closes its connection. The second test runs its own Xvfb server and watches a
 * window from a separate observer connection. It counts BadWindow errors through a process-wide
 * Xlib error handler, whose counter windowExists resets and reads.
 */
#include <tzkit/Functions/XDisplay.h>
#include "support/XvfbServer.h"

#include <QTest>

#include <X11/Xlib.h>

namespace {

// Set by countBadWindow and reset by windowExists before each query.
int badWindows = 0;

// Replaces Xlib's default handler, so a failed query comes back as a count instead of ending the
// process; Xlib ignores the return value.
int countBadWindow(Display*, XErrorEvent* event)
{
    if (event->error_code == BadWindow)
        ++badWindows;
    return 0;
}

// Whether the server still knows the window, asked over another connection.
bool windowExists(Display* observer, Window window)
{
    badWindows = 0;
    XWindowAttributes attributes{};
    XGetWindowAttributes(observer, window, &attributes);
    // Waits until any error raised by the query has gone through the handler before the counter is
    // read.
    XSync(observer, False);
    return badWindows == 0;
}

} // namespace

class tst_XDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unreachableDisplayIsNull()
    {
        QVERIFY(!tz::openXDisplay(":65000"));
    }

    // The server destroys a client's windows once its connection is closed.
    void closesTheConnectionWhenItGoes()
    {
        XvfbServer server;
        const QByteArray name = server.start();
        QVERIFY(!name.isEmpty());
        const tz::XDisplay observer = tz::openXDisplay(name);
        QVERIFY(observer);
        QCOMPARE(QByteArray(DisplayString(observer.get())), name);
        const XErrorHandler previous = XSetErrorHandler(countBadWindow);

        tz::XDisplay owner = tz::openXDisplay(name);
        QVERIFY(owner);
        const Window window = XCreateSimpleWindow(owner.get(), DefaultRootWindow(owner.get()), 0, 0, 10, 10, 0, 0, 0);
        // The window must reach the server before the observer asks about it.
        XSync(owner.get(), False);
        QVERIFY(windowExists(observer.get(), window));

        owner.reset();
        // The observer does not see the close at once, so the check is retried until QTRY_VERIFY's
        // timeout.
        QTRY_VERIFY(!windowExists(observer.get(), window));
        XSetErrorHandler(previous);
    }
};

QTEST_GUILESS_MAIN(tst_XDisplay)
#include "tst_XDisplay.moc"
