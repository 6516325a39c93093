/*
 * Checks the modifier probes against a real Qt key event and an Xvfb keyboard. KeyWindow samples
 * the four parameterless probes inside keyPressEvent, which is the only time they have an event to
 * read. The probes' answers are compared with the Qt modifiers sent by QTest. eventHasModifier is
 * checked with mixed masks while a key is held, and Caps Lock is read from the X server's lock
 * state, which the test toggles through XTest on a separate connection.
 */
#include <tzkit/Functions/EventModifiers.h>
#include "support/XvfbServer.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

using namespace tz;

namespace {

// Records the probes' answers while its key events are being handled.
class KeyWindow : public QWindow
{
public:
    // Holds the probes' combined mask from the last handled press; the test sets it to all ones
    // first, so a press that never arrives cannot pass the "none" row's expected 0.
    unsigned seen = 0;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        // The probes take no argument, so they read whatever key event is being handled at this
        // moment; sampling them here is what ties them to the event sent by QTest.
        seen = (isShiftKeyEvent() ? shiftKeyMask : 0) | (isControlKeyEvent() ? controlKeyMask : 0)
            | (isOptionKeyEvent() ? optionKeyMask : 0) | (isCommandKeyEvent() ? commandKeyMask : 0);
    }
};

struct DisplayCloser
{
    // Deleter for unique_ptr, so the X connection is closed on every way out of a test, including
    // the early return of a failed QVERIFY.
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Presses and then releases one key on the given X server; for Caps Lock the press flips the lock
// state, so one tap turns it on and a second tap turns it off, as the Caps Lock test relies on.
void tapKey(Display* display, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // Flushes both fake events and waits for the server, so the lock state has changed before the
    // next probe asks for it.
    XSync(display, False);
}

} // namespace

class tst_EventModifiers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modifiersOfTheHandledEvent_data();
    void modifiersOfTheHandledEvent();
    void anyBitOfTheMask();
    void capsLockFromTheXKeyboard();
};

void tst_EventModifiers::modifiersOfTheHandledEvent_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<unsigned>("flags");
    QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
    // Each row pairs Qt modifiers with the expected mask: Alt maps to optionKeyMask and Meta to
    // commandKeyMask.
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << shiftKeyMask;
    QTest::newRow("control and alt") << (Qt::ControlModifier | Qt::AltModifier) << (controlKeyMask | optionKeyMask);
    QTest::newRow("meta is command") << Qt::KeyboardModifiers(Qt::MetaModifier) << commandKeyMask;
    QTest::newRow("all four") << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                              << (shiftKeyMask | controlKeyMask | optionKeyMask | commandKeyMask);
}

void tst_EventModifiers::modifiersOfTheHandledEvent()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(unsigned, flags);
    KeyWindow window;
    window.show();
    // Sentinel value that no row expects; see the field's comment.
    window.seen = 0xFFFFFFFF;
    QTest::keyClick(&window, Qt::Key_A, modifiers);
    QCOMPARE(window.seen, flags);
}

void tst_EventModifiers::anyBitOfTheMask()
{
    KeyWindow window;
    window.show();
    QTest::keyPress(&window, Qt::Key_A, Qt::MetaModifier);
    // While Meta is held, any set bit of the mask is enough: shift|command passes through command,
    // and shift|control fails because neither key is down.
    QVERIFY(eventHasModifier(shiftKeyMask | commandKeyMask));
    QVERIFY(!eventHasModifier(shiftKeyMask | controlKeyMask));
    // Releases the held key so the next test does not start with a key down.
    QTest::keyRelease(&window, Qt::Key_A, Qt::MetaModifier);
}

void tst_EventModifiers::capsLockFromTheXKeyboard()
{
    qunsetenv("DISPLAY");
    // With DISPLAY unset there is no X server to ask, and the probe answers false instead of
    // failing.
    QVERIFY(!isCapsLockEvent());

    XvfbServer server;
    const QByteArray name = server.start();
    QVERIFY(!name.isEmpty());
    // The probe finds the Xvfb server through DISPLAY, while the test injects keys over its own
    // connection.
    qputenv("DISPLAY", name);
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name.constData()));
    QVERIFY(display);
    QVERIFY(!isCapsLockEvent());
    tapKey(display.get(), XK_Caps_Lock);
    QVERIFY(isCapsLockEvent());
    // The Caps Lock state counts as a bit for eventHasModifier, yet it does not make
    // isShiftKeyEvent true.
    QVERIFY(eventHasModifier(capsLockKeyMask | shiftKeyMask));
    QVERIFY(!isShiftKeyEvent());
    tapKey(display.get(), XK_Caps_Lock);
    QVERIFY(!isCapsLockEvent());
    // Leaves DISPLAY unset as at the start; the connection, declared after the server, is closed
    // before the server object is destroyed.
    qunsetenv("DISPLAY");
}

QTEST_MAIN(tst_EventModifiers)
#include "tst_EventModifiers.moc"
