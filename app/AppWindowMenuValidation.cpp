// AppWindow(menuValidation): each menu enables its items through TzValidateMenuItem with the
// window as the target just before it shows (AppWindowCommands.cpp); the menuValidationFor...
// methods decide the commands that depend on the window's state.
#include "app/AppWindow.h"

#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>
#include "ui_AppWindow.h"

#include <QTextEdit>

TZ_REGISTER_CLASS(AppWindow);

bool AppWindow::validateMenuItem(const QAction* item) const
{
    // Validation reads the item and the window; neither changes.
    return tz::TzValidateMenuItem(const_cast<QAction*>(item), const_cast<AppWindow*>(this));
}

bool AppWindow::menuValidationForDoSaveDetailAsText(QAction*) const
{
    return _ui && !_ui->detailText->document()->isEmpty();
}

bool AppWindow::menuValidationForDoPrintDetailView(QAction*) const
{
    return _ui && !_ui->detailText->document()->isEmpty();
}

bool AppWindow::menuValidationForDoEject(QAction*) const
{
    return bool(detailedDevice());
}
