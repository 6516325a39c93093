/*
 * Checks how TzValidateMenuItem decides whether a menu action is enabled for a target. Each action
 * carries a selector set with setActionSelector, and the test classes offer action methods and
 * menuValidationFor… methods. The tests show that an item without a selector is always enabled. A
 * target's validation method for the action decides when it exists, or the one named by the
 * target's validationMethodForSelector. A target without one enables the item, but a target that
 * is the application delegate enables it only if the delegate or the application answers the
 * action. A validation method that does not return bool disables the item and logs one line.
 */
#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>
#include "support/StdErrCapture.h"

#include <QGuiApplication>
#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

// The application object answers orderFrontStandardAboutPanel:.
class TestApplication : public QGuiApplication
{
    Q_OBJECT
public:
    using QGuiApplication::QGuiApplication;
    // Answered by the application itself, so the delegate fallback enables this action even though
    // the delegate lacks it.
    Q_INVOKABLE void orderFrontStandardAboutPanel(QObject*) {}
};
TZ_REGISTER_CLASS(TestApplication);

// Validates copy: itself (disabled), and answers save: without a validation method.
class Document : public QObject
{
    Q_OBJECT
public:
    // Counts calls to menuValidationForCopy so a test can confirm it was asked exactly once.
    int validations = 0;
    Q_INVOKABLE bool menuValidationForCopy(QAction* item)
    {
        ++validations;
        // Answers false for any item, null or not, so a copy: item is disabled on this target.
        return item && false;
    }
    Q_INVOKABLE void copy(QObject*) {}
    Q_INVOKABLE void save(QObject*) {}
    Q_INVOKABLE bool menuValidationForPrint(QAction*) { return true; }
    // A validation method of the wrong shape.
    Q_INVOKABLE int menuValidationForRevert(QAction*) { return 1; }
};
TZ_REGISTER_CLASS(Document);

// Maps every action to menuValidationForPrint:.
class Mapper : public QObject
{
    Q_OBJECT
public:
    // Overrides the name normally built from the action: every selector maps to
    // menuValidationForPrint:, which answers false here.
    Q_INVOKABLE tz::Selector validationMethodForSelector(tz::Selector)
    {
        return registerSelector(u"menuValidationForPrint:"_s);
    }
    Q_INVOKABLE bool menuValidationForPrint(QAction*) { return false; }
    Q_INVOKABLE bool menuValidationForCopy(QAction*) { return true; }
};
TZ_REGISTER_CLASS(Mapper);

// An application delegate that answers newWindow:.
class Delegate : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void newWindow(QObject*) {}
};
TZ_REGISTER_CLASS(Delegate);

class tst_TzValidateMenuItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemWithoutAction();
    void validationMethodDecides();
    void overriddenValidationSelector();
    void delegateFallback_data();
    void delegateFallback();
    void badValidationSignature();
};

namespace {

// Builds an action whose selector is registered from the given name; the caller owns it through
// the unique_ptr.
std::unique_ptr<QAction> item(const QString& action)
{
    auto a = std::make_unique<QAction>();
    setActionSelector(a.get(), registerSelector(action));
    return a;
}

} // namespace

void tst_TzValidateMenuItem::itemWithoutAction()
{
    QAction plain;
    Document doc;
    QVERIFY(actionSelector(&plain).isNull());
    // With no selector, the item is enabled for any target and for a null target.
    QVERIFY(TzValidateMenuItem(&plain, &doc));
    QVERIFY(TzValidateMenuItem(&plain, nullptr));
    // The selector name is stored unchanged, colon included.
    QCOMPARE(actionSelector(item(u"copy:"_s).get()).name(), u"copy:"_s);
}

void tst_TzValidateMenuItem::validationMethodDecides()
{
    Document doc;
    const auto copy = item(u"copy:"_s);
    // The validation method decides, even though Document also implements copy: itself.
    QVERIFY(!TzValidateMenuItem(copy.get(), &doc)); // whatever else it implements
    QCOMPARE(doc.validations, 1);
    // The overload that takes the target first gives the same answer and asks the same validation
    // method.
    QVERIFY(!TzValidateMenuItem(static_cast<QObject*>(&doc), copy.get()));
    QVERIFY(TzValidateMenuItem(item(u"print:"_s).get(), &doc));
    // No validation method: any other target enables the item.
    QVERIFY(TzValidateMenuItem(item(u"save:"_s).get(), &doc));
}

void tst_TzValidateMenuItem::overriddenValidationSelector()
{
    Mapper mapper;
    // Mapper's override replaces the built name, so copy: is validated by menuValidationForPrint:.
    QCOMPARE(validationMethodForSelector(&mapper, registerSelector(u"copy:"_s)).name(), u"menuValidationForPrint:"_s);
    QVERIFY(!TzValidateMenuItem(item(u"copy:"_s).get(), &mapper)); // its own menuValidationForCopy: is not asked
    Document doc;
    // Without an override, the name is built from the action: copy: gives menuValidationForCopy:.
    QCOMPARE(validationMethodForSelector(&doc, registerSelector(u"copy:"_s)).name(), u"menuValidationForCopy:"_s);
}

void tst_TzValidateMenuItem::delegateFallback_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("forDelegate");
    QTest::addColumn<bool>("forOtherTarget");
    QTest::newRow("delegate answers") << u"newWindow:"_s << true << true;
    QTest::newRow("application answers") << u"orderFrontStandardAboutPanel:"_s << true << true;
    QTest::newRow("neither answers") << u"burnDisc:"_s << false << true;
    // Only Document has a validation method for copy:, and neither the delegate nor the
    // application answers copy:, so the delegate disables it.
    QTest::newRow("validation method of another class") << u"copy:"_s << false << true;
}

void tst_TzValidateMenuItem::delegateFallback()
{
    QFETCH(QString, action);
    Delegate delegate;
    QObject other;
    // Makes this object the application delegate for this row; it is cleared at the end so later
    // rows and tests see no delegate.
    setApplicationDelegate(&delegate);
    const auto menuItem = item(action);
    QTEST(TzValidateMenuItem(menuItem.get(), &delegate), "forDelegate");
    // A plain QObject is not the delegate and has no validation method, so every row enables the
    // item.
    QTEST(TzValidateMenuItem(menuItem.get(), &other), "forOtherTarget");
    setApplicationDelegate(nullptr);
    // Once cleared, the same object is an ordinary target without a validation method, so the item
    // is enabled.
    QVERIFY(TzValidateMenuItem(menuItem.get(), &delegate)); // no longer the delegate
}

void tst_TzValidateMenuItem::badValidationSignature()
{
    Document doc;
    StdErrCapture capture;
    // revert: maps to menuValidationForRevert:, which returns int; the item is disabled and
    // exactly one line is logged.
    QVERIFY(!TzValidateMenuItem(item(u"revert:"_s).get(), &doc));
    QCOMPARE(capture.lineCount(), 1);
    QVERIFY2(
        capture.text().endsWith("(TzValidateMenuItem) BAD METHOD SIGNATURE FOR [Document menuValidationForRevert:]\n"),
        capture.text().constData());
}

int main(int argc, char** argv)
{
    // The test's own application class must exist before any test runs, so that
    // orderFrontStandardAboutPanel: is answered; that is why main is written out rather than taken
    // from a Qt Test macro.
    TestApplication app(argc, argv);
    tst_TzValidateMenuItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TzValidateMenuItem.moc"
