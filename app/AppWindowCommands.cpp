// AppWindow: the main menu's commands, each declared once, and their wiring.
#include "app/AppWindow.h"

#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>
#include <tzkit/Foundation_Additions/NSString/TzAppendableStringFromMethodName.h>
#include "ui_AppWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QTextEdit>

// The table is built once, on the first call, and lasts for the program's life. Each entry holds
// the menu item's object name, a tag (-1 for none), the selector that menu validation matches
// against, the lambda that performs the command, and the name of its validation method (null when
// the item needs none). Commands that share one handler are told apart by the tag: 0 is the
// connected table, 1 is the supported table, and 2 is the whole window.
const QList<AppWindow::Command>& AppWindow::commands()
{
    // For example, actionSaveSupportedsAsText carries tag 1, so doSaveTableAsText picks the
    // supported table. actionPrintDocument carries tag 2, which falls to printDocument's
    // whole-window branch.
    static const QList<Command> table{
        {"actionSaveConnectedsAsText", 0, "doSaveTableAsText:",
         [](AppWindow& window, const QObject* sender) { window.doSaveTableAsText(sender); }, nullptr},
        {"actionSaveSupportedsAsText", 1, "doSaveTableAsText:",
         [](AppWindow& window, const QObject* sender) { window.doSaveTableAsText(sender); }, nullptr},
        {"actionSaveDetailAsText", -1, "doSaveDetailAsText:",
         [](AppWindow& window, const QObject* sender) { window.doSaveDetailAsText(sender); },
         "menuValidationForDoSaveDetailAsText"},
        {"actionPrintConnecteds", 0, "printDocument:",
         [](AppWindow& window, const QObject* sender) { window.printDocument(sender); }, nullptr},
        {"actionPrintSupporteds", 1, "printDocument:",
         [](AppWindow& window, const QObject* sender) { window.printDocument(sender); }, nullptr},
        {"actionPrintDocument", 2, "printDocument:",
         [](AppWindow& window, const QObject* sender) { window.printDocument(sender); }, nullptr},
        {"actionPrintDetailView", -1, "doPrintDetailView:",
         [](AppWindow& window, const QObject* sender) { window.doPrintDetailView(sender); },
         "menuValidationForDoPrintDetailView"},
        {"actionClose", -1, "performClose:", [](AppWindow& window, const QObject*) { window.window()->close(); },
         nullptr},
        {"actionQuit", -1, "terminate:",
         [](AppWindow&, const QObject*) {
             // Every window closes as if by its close button (settings are saved), then the program ends.
             QApplication::closeAllWindows();
             // This is called only after every window has closed, so each window's close handling
             // has already run.
             QCoreApplication::quit();
         },
         nullptr},
        {"actionCopy", -1, "copy:", [](AppWindow& window, const QObject*) { window.copy(); }, nullptr},
        {"actionFind", -1, "performFindPanelAction:",
         [](AppWindow& window, const QObject*) {
             // ShortcutFocusReason gives the field focus the same way a keyboard shortcut would.
             window.searchField()->setFocus(Qt::ShortcutFocusReason);
             // Selecting the current query means the user's next keystrokes replace it instead of
             // adding to it.
             window.searchField()->selectAll();
         },
         nullptr},
        {"actionEject", -1, "doEject:", [](AppWindow& window, const QObject* sender) { window.doEject(sender); },
         "menuValidationForDoEject"},
        {"actionShowHelpWindow", -1, "showHelpWindow:",
         [](AppWindow& window, const QObject*) { Q_EMIT window.showHelpWindowRequested(); }, nullptr},
        {"actionAbout", -1, "orderFrontStandardAboutPanel:", [](AppWindow& window, const QObject*) { window.showAbout(); },
         nullptr},
    };
    // The reference stays valid because it points at the function-local static.
    return table;
}

// Entries without a validation name are skipped. An entry can produce two problems: one when the
// method is missing or does not return bool, and one when its name breaks the naming convention.
QStringList AppWindow::validationProblems(const QList<Command>& commands)
{
    QStringList problems;
    const QMetaObject& meta = staticMetaObject;
    for (const Command& command : commands) {
        if (!command.validation)
            continue;
        const QString name = QString::fromLatin1(command.validation);
        // indexOfMethod finds only methods that the meta-object knows about, so each validation
        // method has to be registered with moc as a slot or invokable. Example:
        // "menuValidationForDoEject" is looked up as "menuValidationForDoEject(QAction*)".
        const QByteArray signature = QMetaObject::normalizedSignature((command.validation + QByteArray("(QAction*)")).constData());
        const int index = meta.indexOfMethod(signature.constData());
        if (index == -1 || meta.method(index).returnType() != QMetaType::Bool)
            problems.append(QStringLiteral("%1: no method bool %2(QAction*)").arg(QLatin1String(command.item), name));
        // The selector TzValidateMenuItem asks for: "menuValidationFor" and the action, capitalised.
        const QString byConvention = QStringLiteral("menuValidationFor")
            + tz::appendableStringFromMethodName(QString::fromLatin1(command.action)).chopped(1);
        if (name != byConvention)
            problems.append(QStringLiteral("%1: %2 is not %3").arg(QLatin1String(command.item), name, byConvention));
    }
    return problems;
}

void AppWindow::connectMenuItems()
{
    // The whole command table is checked before anything is wired, and all problems are joined
    // with "; " into a single assertion message.
    Q_ASSERT_X(validationProblems().isEmpty(), "AppWindow::connectMenuItems",
               qPrintable(validationProblems().join(QStringLiteral("; "))));
    for (const Command& command : commands()) {
        // Items are found by object name. A name missing from the form trips the assertion, and
        // without assertions that command is simply skipped.
        QAction* item = menuItem(QString::fromLatin1(command.item));
        Q_ASSERT_X(item, "AppWindow::connectMenuItems", command.item);
        if (!item)
            continue;
        // Only commands that need a tag get the property, so tagOf returns -1 for all the others.
        if (command.tag >= 0)
            item->setProperty("tag", command.tag);
        // The registered selector is what TzValidateMenuItem reads back from the item to choose
        // the window's validation method.
        tz::setActionSelector(item, tz::registerSelector(QString::fromLatin1(command.action)));
        // The perform lambda is copied into the connection, and the item itself is passed as the
        // sender so the handler can read its tag.
        connect(item, &QAction::triggered, this, [this, item, perform = command.perform] { perform(*this, item); });
    }
    // Enabled states are recomputed each time one of these menus is about to open; separators are
    // skipped.
    for (QMenu* menu : {_ui->fileMenu, _ui->editMenu, _ui->driveMenu, _ui->helpMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* item : menu->actions()) {
                if (!item->isSeparator())
                    item->setEnabled(validateMenuItem(item));
            }
        });
    }
    // A right click on a row offers what can be done with it.
    _rowContextMenu = new QMenu(_window.get());
    _rowContextMenu->setObjectName(QStringLiteral("rowContextMenu"));
    _rowContextMenu->addAction(_ui->actionEject);
    _rowContextMenu->addAction(_ui->actionCopy);
    _rowContextMenu->addAction(_ui->actionSaveDetailAsText);
    // Their shortcuts work without the menu being opened, so they follow the details as they change.
    connect(_ui->detailText, &QTextEdit::textChanged, this, &AppWindow::validateDetailItems);
    // This first call puts the detail items in the right state before any text change has
    // happened.
    validateDetailItems();
}
