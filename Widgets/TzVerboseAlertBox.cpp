/*
 * Installs a presenter that shows each verbose alert as an application-modal information box with
 * OK, blocking until it is dismissed.
 */
#include <tzkit/Widgets/TzVerboseAlertBox.h>

#include <tzkit/Functions/TzVerboseLogging.h>

#include <QMessageBox>

namespace tz {

void useMessageBoxForVerboseAlert()
{
    setVerboseAlertPresenter([](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    });
}

} // namespace tz
