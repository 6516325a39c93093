/*
 * Tests the message-box presenter for the verbose alert. A zero-delay timer fires inside the modal
 * loop of verboseAlert(), reads the active modal widget and clicks OK. The test then compares what
 * it saw. setVerboseAlertPresenter({}) clears the presenter installed at the start.
 */
#include <tzkit/Functions/TzVerboseLogging.h>
#include <tzkit/Widgets/TzVerboseAlertBox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_TzVerboseAlertBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The alert is an application-modal message box with the alert's title and text; it returns
    // once the user has answered it.
    void alertIsAnApplicationModalMessageBox()
    {
        tz::useMessageBoxForVerboseAlert();
        QString title;
        QString text;
        Qt::WindowModality modality = Qt::NonModal;
        // The timer fires only once verboseAlert() runs the box, since that call blocks until the
        // box is answered.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            modality = box->windowModality();
            box->button(QMessageBox::Ok)->click();
        });
        tz::verboseAlert();
        QCOMPARE(title, tz::verboseAlertTitle);
        QCOMPARE(text, tz::verboseOff);
        QCOMPARE(modality, Qt::ApplicationModal);
        tz::setVerboseAlertPresenter({});
    }
};

QTEST_MAIN(tst_TzVerboseAlertBox)
#include "tst_TzVerboseAlertBox.moc"
