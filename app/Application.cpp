/*
 * Opens an autorelease scope around each event dispatch unless one is already active, so nested
 * dispatches reuse it.
 */
#include "app/Application.h"

#include <tzkit/Foundation/AutoreleaseScope.h>

#include <optional>

bool Application::notify(QObject* receiver, QEvent* event)
{
    std::optional<tz::AutoreleaseScope> scope;
    if (!tz::AutoreleaseScope::current())
        scope.emplace();
    return QApplication::notify(receiver, event);
}
