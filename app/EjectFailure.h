// Why a drive refused to open, for the window's status bar and the command line alike.
#pragma once

#include <QString>

class DRDevice;

namespace EjectFailure {

// What refused it in its own words (UDisks' message for a busy or forbidden unmount) when it
// said; otherwise the likely reason from what can be seen of the drive afterwards.
[[nodiscard]] QString reason(const DRDevice& device);

} // namespace EjectFailure
