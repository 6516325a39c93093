// AppWindow: the search box over the supported table.
#include "app/AppWindow.h"

#include "ui_AppWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>

// The label is a child of the table's viewport, sized to the viewport when it is created. It
// ignores the mouse, so clicks reach the rows behind it, and it stays hidden until a search finds
// nothing.
void AppWindow::setUpSearch()
{
    connect(_ui->searchField, &QLineEdit::textChanged, this, &AppWindow::filterSupportedTable);
    // Escape clears it (eventFilter).
    _ui->searchField->installEventFilter(this);

    QWidget* viewport = _ui->supportedTable->viewport();
    _noMatchLabel = new QLabel(viewport);
    _noMatchLabel->setObjectName(QStringLiteral("noMatchLabel"));
    _noMatchLabel->setAlignment(Qt::AlignCenter);
    _noMatchLabel->setWordWrap(true);
    _noMatchLabel->setTextFormat(Qt::PlainText);
    _noMatchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _noMatchLabel->setForegroundRole(QPalette::PlaceholderText);
    _noMatchLabel->setGeometry(viewport->rect());
    _noMatchLabel->hide();
}

void AppWindow::filterSupportedTable(const QString& text)
{
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(_ui->supportedTable->model());
    if (!proxy)
        return;
    {
        // The counter is one higher only while the proxy refilters and returns to its old value
        // when the block ends, the same as when the connected table's selection is restored.
        const QScopedValueRollback rearranging(_rearrangingTables, _rearrangingTables + 1);
        // The text is matched literally, not as a pattern.
        proxy->setFilterFixedString(text);
    }
    _noMatchLabel->setText(QStringLiteral("No supported drive matches \u201c%1\u201d").arg(text));
    // The label appears only for a non-empty search with no rows. Example: searching "xyz" with no
    // match shows it, while clearing the field hides it even when the profile lists no drives.
    _noMatchLabel->setVisible(!text.isEmpty() && proxy->rowCount() == 0);
}
