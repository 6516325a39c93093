// AppWindow: the status bar (profile and drive source, notices and failures), the banner over
// the tables naming problems with the data files, and the connected table's empty state.
#include "app/AppWindow.h"

#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "app/ElidedLabel.h"
#include "ui_AppWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

void AppWindow::setUpStatusBar()
{
    // The paths give way to the messages: at most a third of the bar, shortened in the middle.
    _sourceLabel = new ElidedLabel(1.0 / 3, _ui->statusBar);
    _sourceLabel->setObjectName(QStringLiteral("sourceLabel"));
    _ui->statusBar->addPermanentWidget(_sourceLabel);
    _ui->statusBar->installEventFilter(this);

    // Over the tables, shown while a data file is unusable: wrapped, never cut.
    _problemBanner = new QFrame(_ui->contentView);
    _problemBanner->setObjectName(QStringLiteral("problemBanner"));
    _problemBanner->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(_problemBanner);
    auto* icon = new QLabel(_problemBanner);
    const int iconSize = _window->style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(_window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    _problemText = new QLabel(_problemBanner);
    _problemText->setObjectName(QStringLiteral("problemText"));
    _problemText->setTextFormat(Qt::PlainText);
    _problemText->setWordWrap(true);
    _problemText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(_problemText, 1);
    _ui->contentLayout->insertWidget(0, _problemBanner);
    _problemBanner->hide();
}

void AppWindow::showStatusMessage(const QString& message)
{
    if (_ui)
        _ui->statusBar->showMessage(message, statusMessageTimeout);
}

void AppWindow::reportDataFileProblems()
{
    const QString simulation = _service.simulationPath();
    _sourceLabel->setFullText(
        QStringLiteral("Profile: %1    Drives: %2")
            .arg(DeviceSupportProfile::displayPath(_service.supportProfilePath()),
                 simulation.isEmpty() ? QStringLiteral("udev") : QStringLiteral("simulated from %1").arg(simulation)));

    // The window still opens; the banner says which file let it down and how.
    QStringList problems;
    if (!_profileProblem.isEmpty())
        problems.append(QStringLiteral("The profile \u201c%1\u201d %2: no supported drives are listed.")
                            .arg(DeviceSupportProfile::displayPath(_service.supportProfilePath()), _profileProblem));
    if (const QString problem = _service.simulationProblem(); !problem.isEmpty())
        problems.append(
            QStringLiteral("The drive simulation \u201c%1\u201d %2: no drives are shown.").arg(simulation, problem));
    _problemText->setText(problems.join(u'\n'));
    _problemBanner->setVisible(!problems.isEmpty());
}

void AppWindow::setUpEmptyState()
{
    QWidget* viewport = _ui->connectedTable->viewport();
    _emptyConnectedLabel = new QLabel(QStringLiteral("No optical drives connected"), viewport);
    _emptyConnectedLabel->setObjectName(QStringLiteral("emptyConnectedLabel"));
    _emptyConnectedLabel->setAlignment(Qt::AlignCenter);
    _emptyConnectedLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _emptyConnectedLabel->setForegroundRole(QPalette::PlaceholderText);
    _emptyConnectedLabel->setGeometry(viewport->rect());
}

void AppWindow::updateEmptyState()
{
    if (_emptyConnectedLabel)
        _emptyConnectedLabel->setVisible(numberOfRowsInTableView(_ui->connectedTable) == 0);
}
