/// The system's text for an error number. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <QString>

namespace tz {

class TZKIT_CORE_EXPORT UnixError
{
public:
    /// strerror's text as UTF-8, e.g. "No such file or directory" for ENOENT.
    [[nodiscard]] static QString forErrNum(int errorNumber);
};

} // namespace tz
