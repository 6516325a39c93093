#include "app/HelpWindow.h"

#include "app/CommandLine.h"
#include "ui_HelpWindow.h"

#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>

namespace {
QPointer<HelpWindow>& lastOpened()
{
    static QPointer<HelpWindow> window;
    return window;
}
} // namespace

HelpWindow::HelpWindow() : _ui(std::make_unique<Ui::HelpWindow>())
{
    _ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The options as the program takes them, so the page never falls behind.
    QString table = QStringLiteral("<table cellspacing=\"4\">");
    for (const CommandLine::OptionHelp& option : CommandLine::optionHelp())
        table += QStringLiteral("<tr><td><code>%1</code></td><td>%2</td></tr>")
                     .arg(option.synopsis.toHtmlEscaped(), option.description.toHtmlEscaped());
    QTextCursor placeholder = _ui->helpText->document()->find(QStringLiteral("[options]"));
    if (!placeholder.isNull())
        placeholder.insertHtml(table + QStringLiteral("</table>"));
    // Escape and Ctrl+W close it, as they close other reading windows.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::showHelpWindow()
{
    // Top-level and without a parent, so it keeps the program running while it is open.
    auto* window = new HelpWindow;
    lastOpened() = window;
    window->show();
    return window;
}

HelpWindow* HelpWindow::instance()
{
    return lastOpened();
}
