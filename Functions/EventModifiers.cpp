/*
 * Reports which modifier keys are held by translating Qt's keyboard modifiers into the tz mask
 * bits, and reads caps lock, which Qt does not report, from the X keyboard state only when needed.
 * Each isXxxEvent function goes through eventHasModifier, which builds the flags for its mask and
 * tests them.
 */
#include <tzkit/Functions/EventModifiers.h>

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <memory>

namespace tz {

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Opens a fresh X connection on each call, and DisplayCloser closes it on every return path; caps
// lock counts as off when DISPLAY is unset or cannot be opened.
bool capsLockOn()
{
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return false;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name.constData()));
    if (!display)
        return false;
    XkbStateRec state{};
    // A failed XkbGetState also counts as off; caps lock shows up as LockMask among the locked
    // modifiers.
    return XkbGetState(display.get(), XkbUseCoreKbd, &state) == Success && (state.locked_mods & LockMask) != 0;
}

unsigned currentModifierFlags(unsigned wanted)
{
    unsigned flags = 0;
    // Without a QGuiApplication, keyboardModifiers cannot be asked, so only caps lock can set a
    // bit.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        if (modifiers & Qt::ShiftModifier)
            flags |= shiftKeyMask;
        if (modifiers & Qt::ControlModifier)
            flags |= controlKeyMask;
        if (modifiers & Qt::AltModifier)
            flags |= optionKeyMask;
        if (modifiers & Qt::MetaModifier)
            flags |= commandKeyMask;
    }
    // Asking the X server costs a round trip: only when caps lock decides the answer.
    if ((wanted & capsLockKeyMask) && !(flags & wanted) && capsLockOn())
        flags |= capsLockKeyMask;
    return flags;
}

} // namespace

// Example: with shift held, a mask of shiftKeyMask | capsLockKeyMask already finds 0x20000, so the
// X server is never queried.
bool eventHasModifier(unsigned mask)
{
    return (currentModifierFlags(mask) & mask) != 0;
}

bool isCapsLockEvent()
{
    return eventHasModifier(capsLockKeyMask);
}

bool isShiftKeyEvent()
{
    return eventHasModifier(shiftKeyMask);
}

bool isControlKeyEvent()
{
    return eventHasModifier(controlKeyMask);
}

bool isOptionKeyEvent()
{
    return eventHasModifier(optionKeyMask);
}

bool isCommandKeyEvent()
{
    return eventHasModifier(commandKeyMask);
}

} // namespace tz
