/*
 * Opens an X display by name into an owning pointer whose deleter calls XCloseDisplay, so the
 * connection closes when the pointer goes.
 */
#include <tzkit/Functions/XDisplay.h>

#include <X11/Xlib.h>

namespace tz {

void XDisplayCloser::operator()(_XDisplay* display) const
{
    XCloseDisplay(display);
}

XDisplay openXDisplay(const QByteArray& name)
{
    return XDisplay(XOpenDisplay(name.constData()));
}

} // namespace tz
