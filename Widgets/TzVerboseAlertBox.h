/// Shows the verbose-logging alert as an application-modal message box. \file
#pragma once

#include <tzkit/tzkit_widgets_export.h>

namespace tz {

/// Installs the message-box presenter for verboseAlert; call once a QApplication exists.
TZKIT_WIDGETS_EXPORT void useMessageBoxForVerboseAlert();

} // namespace tz
