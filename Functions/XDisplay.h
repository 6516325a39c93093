/// A connection to an X server, closed when it goes. Each caller opens its own: Xlib connections
/// are not shared between threads. Xlib's own header (and its macros) stays out of this one. \file
#pragma once

#include <tzkit/tzkit_probes_export.h>

#include <QByteArray>

#include <memory>

struct _XDisplay; ///< Xlib's Display

namespace tz {

struct TZKIT_PROBES_EXPORT XDisplayCloser
{
    void operator()(_XDisplay* display) const;
};

using XDisplay = std::unique_ptr<_XDisplay, XDisplayCloser>;

/// The display of that name (":1"); null when it cannot be reached.
[[nodiscard]] TZKIT_PROBES_EXPORT XDisplay openXDisplay(const QByteArray& name);

} // namespace tz
