/// The process-wide verbose-logging switch (off at start), its log file on the user's
/// desktop and its alert. The alert goes through a presenter so a widget front end
/// (or a test) can show it; with none installed it is written as a log entry. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/StringConstant.h>

#include <functional>

namespace tz {

/// The user-defaults key for the user's verbose-logging choice; the library never reads it.
inline constexpr StringConstant pelkLogMessagesKey = u"TzPelkLogMessagesKey";
inline constexpr StringConstant verboseOn =
    u"Verbose Error Logging will be ON.\n\nThis will create a log file called \"Error_Log.txt\" on your desktop.\n\n"
    "Verbose logging will make the application less responsive.\n\nTo turn off Verbose Logging, select \"Verbose "
    "Logging\" from the Special submenu of the application edit menu";
inline constexpr StringConstant verboseOff =
    u"Verbose Error Logging will be OFF.\n\nTo turn on Verbose Logging, select \"Verbose Logging\" from the Special "
    "submenu of the Application edit menu";
inline constexpr StringConstant verboseAlertTitle = u"Verbose Logging";

[[nodiscard]] TZKIT_SYSTEM_EXPORT bool tzMessages();
/// Turns the switch on, nothing else.
TZKIT_SYSTEM_EXPORT void TzDebugOn();
/// Stores the switch, redirects standard error, then shows the alert for the new state.
TZKIT_SYSTEM_EXPORT void TzSetMessages(bool on);
/// Reopens standard error for appending: ~/Desktop/Error_Log.txt when on, the console device when
/// off (kept where it is when that cannot be opened); then logs "Begin Pelk Log".
TZKIT_SYSTEM_EXPORT void redirectStdErr();
/// The console device, "/dev/console" unless replaced; answers the one it replaces. Tests point it
/// at a pseudo-terminal so that switching off never writes to the machine's console.
[[nodiscard]] TZKIT_SYSTEM_EXPORT QString consoleDevicePath();
TZKIT_SYSTEM_EXPORT QString setConsoleDevicePath(const QString& path);
/// Shows the alert for the current state.
TZKIT_SYSTEM_EXPORT void verboseAlert();
/// The path redirectStdErr uses while the switch is on.
[[nodiscard]] TZKIT_SYSTEM_EXPORT QString verboseLogFilePath();

using AlertPresenter = std::function<void(const QString& title, const QString& text)>;
/// Replaces the presenter; returns the previous one.
TZKIT_SYSTEM_EXPORT AlertPresenter setVerboseAlertPresenter(AlertPresenter presenter);

/// Logs the message unprefixed while the switch is on; nothing when it is off.
template <typename... Args>
void TzLog(const QString& format, const Args&... args)
{
    if (tzMessages())
        logMessage(format, args...);
}

} // namespace tz
