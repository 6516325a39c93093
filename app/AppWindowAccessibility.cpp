// AppWindow: names and descriptions screen readers announce for the window's parts.
#include "app/AppWindow.h"

#include "app/ElidedLabel.h"
#include "ui_AppWindow.h"

#include <QLabel>
#include <QStatusBar>

// The two labels and the source label are created in setUpStatusBar and setUpSearch, so both must
// run before this method, or these pointers are still unset when they are used here.
void AppWindow::setUpAccessibility()
{
    // Each entry pairs a widget with its accessible name and description; an empty QString as the
    // description leaves that part with a name only.
    const std::pair<QWidget*, std::pair<QString, QString>> parts[] = {
        {_ui->connectedTable,
         {QStringLiteral("Connected Devices"),
          QStringLiteral("The optical drives attached now: model, manufacturer and whether the profile supports it")}},
        {_ui->supportedTable,
         {QStringLiteral("Supported Drives"), QStringLiteral("The drive models the device-support profile lists")}},
        {_ui->searchField,
         {QStringLiteral("Search supported drives"),
          QStringLiteral("Shows only the supported drives whose model or manufacturer contains the text")}},
        {_ui->detailText,
         {QStringLiteral("Details"), QStringLiteral("Everything known about the selected drive")}},
        {_ui->statusBar,
         {QStringLiteral("Status"), QStringLiteral("What the last action did, the profile in use and where the "
                                                   "drives come from")}},
        {_ui->count, {QStringLiteral("Number of supported drives"), QString()}},
        {_problemText, {QStringLiteral("Problems with the data files"), QString()}},
        {_noMatchLabel, {QStringLiteral("No match"), QString()}},
    };
    // The same two setters run for every entry, so a part listed with an empty description ends
    // with an empty description, not one left over from the form.
    for (const auto& [widget, text] : parts) {
        widget->setAccessibleName(text.first);
        widget->setAccessibleDescription(text.second);
    }
    // The button is announced by its label, which changes with the tray.
    _ui->ejectButton->setAccessibleDescription(_ui->ejectButton->toolTip());
    // Only a name is given here, because the label's own text already spells out the profile and
    // drive paths.
    _sourceLabel->setAccessibleName(QStringLiteral("Data sources"));
}
