// AppWindow(windowDelegateMethods): closing the window, and its geometry between runs.
#include "app/AppWindow.h"

#include <tzkit/Foundation/StringConstant.h>
#include "app/DiscRecording/DriveService.h"
#include "app/ElidedLabel.h"
#include "ui_AppWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

#include <memory>

namespace {
constexpr tz::StringConstant geometryKey = u"AppWindow/geometry";
constexpr tz::StringConstant mainSplitterKey = u"AppWindow/mainSplitter";
constexpr tz::StringConstant tablesSplitterKey = u"AppWindow/tablesSplitter";
constexpr tz::StringConstant connectedColumnsKey = u"AppWindow/connectedColumns";
constexpr tz::StringConstant supportedColumnsKey = u"AppWindow/supportedColumns";
// The optional columns the user shows, by title: a layout saved before they existed knows
// nothing of them, and would show them all.
constexpr tz::StringConstant shownOptionalColumnsKey = u"AppWindow/shownOptionalColumns";

Q_LOGGING_CATEGORY(lcSettings, "burner.settings", QtInfoMsg)

// QSettings reads the user's settings files as it is made and would wait for ever on a FIFO in
// place of one: where such a thing stands, the window's state is neither restored nor saved.
// The files are the ones QSettings reads for the application (INI format, user scope).
bool settingsFilesAreRegular()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = QCoreApplication::organizationDomain();
    if (organisation.isEmpty())
        organisation = QStringLiteral("Unknown Organization");
    const QString application = QCoreApplication::applicationName();
    for (const QString& file : {folder + u'/' + organisation + u'/' + application + QStringLiteral(".conf"),
                                folder + u'/' + organisation + QStringLiteral(".conf")}) {
        const QFileInfo info(file);
        if (info.exists() && !info.isFile()) {
            qCWarning(lcSettings) << "the window's settings file" << file << "is not a regular file; its state is not kept";
            return false;
        }
    }
    return true;
}
} // namespace

void AppWindow::windowWillClose()
{
    _service.notificationCenter()->removeObserverNameObject(this, {}, {});
    saveWindowState();
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window.get() && event->type() == QEvent::Close)
        windowWillClose();
    if (event->type() == QEvent::Resize && _emptyConnectedLabel && watched == _ui->connectedTable->viewport())
        _emptyConnectedLabel->setGeometry(_ui->connectedTable->viewport()->rect());
    if (event->type() == QEvent::Resize && _noMatchLabel && watched == _ui->supportedTable->viewport())
        _noMatchLabel->setGeometry(_ui->supportedTable->viewport()->rect());
    if (event->type() == QEvent::Resize && _sourceLabel && watched == _ui->statusBar)
        _sourceLabel->updateGeometry();
    // The paths' colours are taken from the pane's palette: a new theme redraws them.
    if (event->type() == QEvent::PaletteChange && _ui && watched == _ui->detailText)
        redrawDetails();
    if (event->type() == QEvent::KeyPress && _ui && watched == _ui->searchField
        && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape && !_ui->searchField->text().isEmpty()) {
        _ui->searchField->clear();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && _ui) {
        for (QTableView* table : {_ui->connectedTable, _ui->supportedTable})
            if (watched == table->viewport())
                tableViewportPressed(table, static_cast<const QMouseEvent&>(*event));
    }
    return QObject::eventFilter(watched, event);
}

void AppWindow::restoreWindowState()
{
    // Without its settings the window opens as on a first run.
    const std::unique_ptr<const QSettings> remembered =
        settingsFilesAreRegular() ? std::make_unique<const QSettings>() : nullptr;
    const auto value = [&remembered](const QString& key) {
        return remembered ? remembered->value(key).toByteArray() : QByteArray();
    };
    if (!_window->restoreGeometry(value(geometryKey))) {
        // First run: two thirds of the screen at most, centred.
        if (const QScreen* screen = _window->screen()) {
            const QRect available = screen->availableGeometry();
            const QSize size = _window->size().boundedTo(available.size() * 2 / 3).expandedTo(_window->minimumSize());
            _window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
        }
    }
    // Without remembered positions: tables wider than the details, supported drives taller.
    if (!_ui->mainSplitter->restoreState(value(mainSplitterKey)))
        _ui->mainSplitter->setSizes({600, 360});
    if (!_ui->tablesSplitter->restoreState(value(tablesSplitterKey)))
        _ui->tablesSplitter->setSizes({200, 400});
    // Column widths and order as the user left them (the sort order starts afresh).
    for (const auto& [table, key] :
         {std::pair{_ui->connectedTable, connectedColumnsKey}, std::pair{_ui->supportedTable, supportedColumnsKey}}) {
        QHeaderView* header = table->horizontalHeader();
        if (header->restoreState(value(key))) {
            header->setSortIndicator(-1, Qt::AscendingOrder);
            stretchModelColumn(table);
        }
    }
    const QStringList shown =
        remembered ? remembered->value(shownOptionalColumnsKey.view()).toStringList() : QStringList();
    for (const QAction* item : _columnsMenu->actions())
        _ui->connectedTable->horizontalHeader()->setSectionHidden(item->data().toInt(), !shown.contains(item->text()));
}

void AppWindow::saveWindowState() const
{
    if (!settingsFilesAreRegular())
        return;
    QSettings settings;
    settings.setValue(geometryKey.view(), _window->saveGeometry());
    settings.setValue(mainSplitterKey.view(), _ui->mainSplitter->saveState());
    settings.setValue(tablesSplitterKey.view(), _ui->tablesSplitter->saveState());
    settings.setValue(connectedColumnsKey.view(), _ui->connectedTable->horizontalHeader()->saveState());
    settings.setValue(supportedColumnsKey.view(), _ui->supportedTable->horizontalHeader()->saveState());
    QStringList shown;
    for (const QAction* item : _columnsMenu->actions()) {
        if (!_ui->connectedTable->horizontalHeader()->isSectionHidden(item->data().toInt()))
            shown.append(item->text());
    }
    settings.setValue(shownOptionalColumnsKey.view(), shown);
}
