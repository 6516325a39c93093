// The device window as assistive technology sees it: names, descriptions and roles through
// QAccessible, the details pane read as text, and the real program registering with AT-SPI on a
// private session bus (at-spi2-core's bus launcher, an Xvfb of the test's own).
#include "SimulatedDrives.h"
#include "app/AppWindow.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "support/PrivateBus.h"
#include "support/XvfbServer.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace testfiles;

namespace {

// Well-known bus name of the AT-SPI registry; programRegistersWithAtSpi starts its walk of the
// accessibility tree at this service's root object.
const QString atSpiService = QStringLiteral("org.a11y.atspi.Registry");
// Interface that GetChildren is called on, and whose Name property nameOf reads through the
// standard Properties interface.
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// An accessible object on the AT-SPI bus: the service that owns it and its path.
struct AtSpiObject
{
    // Bus name that owns the object; GetChildren reports one for each child, so a walk never
    // assumes a child lives in its parent's service.
    QString service;
    // D-Bus object path of the accessible within that service.
    QString path;
};

// Calls a method of the Accessible interface and blocks for at most 5000 ms; a timeout or error
// comes back as an error message, not a reply, so callers check the message type.
QDBusMessage callAccessible(const QDBusConnection& bus, const AtSpiObject& object, const QString& method,
                            const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 5000);
}

// Turns GetChildren's reply, an array of (service, object path) structures, into AtSpiObjects; an
// error reply or an empty argument list gives an empty list, so a broken object just ends that
// branch of a walk.
QList<AtSpiObject> childrenOf(const QDBusConnection& bus, const AtSpiObject& object)
{
    QList<AtSpiObject> children;
    const QDBusMessage reply = callAccessible(bus, object, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    // The array arrives still marshalled, so it is read with begin/end calls that nest exactly as
    // the a(so) signature does.
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        // The order of extraction follows the structure: the string first, then the object path.
        list >> service >> path;
        list.endStructure();
        children.append({service, path.path()});
    }
    list.endArray();
    return children;
}

// Reads the Accessible Name property with Properties.Get and unwraps the variant it comes in; a
// reply with no arguments gives an empty name.
QString nameOf(const QDBusConnection& bus, const AtSpiObject& object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call.setArguments({accessibleInterface, QStringLiteral("Name")});
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.arguments().isEmpty() ? QString()
                                       : reply.arguments().first().value<QDBusVariant>().variant().toString();
}

} // namespace

// Simulates one drive for the whole run and builds a new window inside each test.
class tst_AppWindowAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void partsHaveNamesAndRoles_data();
    void partsHaveNamesAndRoles();
    void detailsAreReadAsText();
    void programRegistersWithAtSpi();

private:
    // Serves the drive list once, in initTestCase; the file it writes is what _simulation names.
    SimulatedDrives _drives;
    // Path of the simulation file; programRegistersWithAtSpi passes it to the real program with
    // --simulate, so both see the same drive.
    QString _simulation;
    DriveService _service;
    // Created by each test and dropped by cleanup, so no window outlives its test or data row.
    std::shared_ptr<AppWindow> _window;
};

void tst_AppWindowAccessibility::initTestCase()
{
    // Points writable standard locations at test directories before any settings are cleared or
    // written.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // Windows come and go between tests, and closing the last one must not quit the application
    // during the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // The service is installed before it is given a profile or drives; the built-in profile is
    // passed with its path.
    _service.install();
    _service.setSupportProfile(DeviceSupportProfile::readProfile(DeviceSupportProfile::builtInPath),
                               DeviceSupportProfile::builtInPath);
    // A single drive, sr0; serve returns the simulation file's path, and an empty result fails
    // here.
    _simulation = _drives.serve(_service, QStringList{drive(QStringLiteral("sr0"), QStringLiteral("HL-DT-ST"),
                                                 QStringLiteral("GH24NSD1"), QStringLiteral("Internal"),
                                                 QStringLiteral("SATA"))});
    QVERIFY(!_simulation.isEmpty());
}

void tst_AppWindowAccessibility::cleanup()
{
    // Destroys the window first, so the next test or data row starts with a new window and empty
    // settings.
    _window.reset();
    QSettings().clear();
}

using PartOf = std::function<QWidget*(AppWindow&)>;
// Lets the std::function selector be stored in a QTest data column.
Q_DECLARE_METATYPE(PartOf)

void tst_AppWindowAccessibility::partsHaveNamesAndRoles_data()
{
    // Each row picks its widget with a lambda because the window does not exist yet while this
    // data function runs; the test builds the window, then applies the selector.
    QTest::addColumn<PartOf>("part");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    // When false, the description is not checked; only the drive count label has no description to
    // check.
    QTest::addColumn<bool>("described");
    QTest::newRow("connected table") << PartOf([](AppWindow& w) { return w.connectedTable(); })
                                     << QStringLiteral("Connected Devices") << int(QAccessible::Table) << true;
    QTest::newRow("supported table") << PartOf([](AppWindow& w) { return w.supportedTable(); })
                                     << QStringLiteral("Supported Drives") << int(QAccessible::Table) << true;
    QTest::newRow("search box") << PartOf([](AppWindow& w) { return w.searchField(); })
                                << QStringLiteral("Search supported drives") << int(QAccessible::EditableText)
                                << true;
    QTest::newRow("details pane") << PartOf([](AppWindow& w) { return w.detailText(); })
                                  << QStringLiteral("Details") << int(QAccessible::EditableText) << true;
    QTest::newRow("eject button") << PartOf([](AppWindow& w) { return w.ejectButton(); })
                                  << QStringLiteral("Eject") << int(QAccessible::Button) << true;
    QTest::newRow("status bar") << PartOf([](AppWindow& w) { return w.window()->statusBar(); })
                                << QStringLiteral("Status") << int(QAccessible::StatusBar) << true;
    QTest::newRow("drive count") << PartOf([](AppWindow& w) { return w.count(); })
                                 << QStringLiteral("Number of supported drives") << int(QAccessible::StaticText)
                                 << false;
}

void tst_AppWindowAccessibility::partsHaveNamesAndRoles()
{
    QFETCH(PartOf, part);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(bool, described);
    // A new window for each data row; cleanup resets it after each row.
    _window = AppWindow::appWindow(_service);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part(*_window));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
    // A description longer than 10 characters counts as present, and it is printed if the check
    // fails.
    if (described)
        QVERIFY2(accessible->text(QAccessible::Description).size() > 10,
                 qPrintable(accessible->text(QAccessible::Description)));
}

void tst_AppWindowAccessibility::detailsAreReadAsText()
{
    _window = AppWindow::appWindow(_service);
    // The connected table fills asynchronously; selecting before the row exists would select
    // nothing.
    QTRY_COMPARE(_window->numberOfRowsInTableView(_window->connectedTable()), 1);
    _window->connectedTable()->selectRow(0);
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(_window->detailText());
    QVERIFY(pane);
    // The pane reports itself as read-only to assistive technology, even though its role is
    // editable text.
    QVERIFY(pane->state().readOnly);
    QAccessibleTextInterface* text = pane->textInterface();
    QVERIFY(text);
    // Reads the whole text, from offset 0 to characterCount, as a screen reader would.
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(read.startsWith(QStringLiteral("Device Information")), qPrintable(read));
    QVERIFY2(read.contains(QStringLiteral("ProductName: GH24NSD1")), qPrintable(read));
    // A screen reader moves through it line by line.
    int start = -1;
    int end = -1;
    // Asks for the line that holds offset 0; start must be 0, and end receives where that first
    // line stops.
    const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    QVERIFY2(line.startsWith(QStringLiteral("Device Information")), qPrintable(line));
}

void tst_AppWindowAccessibility::programRegistersWithAtSpi()
{
    // A session bus of the test's own with the accessibility bus on it.
    PrivateBus session;
    // Must succeed before the launcher starts; the wait below checks that org.a11y.Bus appears on
    // this bus.
    QVERIFY(session.usePrivateBus());
    QProcess launcher;
    // The launcher's error output shows in the test log; its standard output is not forwarded.
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts the accessibility bus at once instead of waiting for the first request for it.
    launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    // When the launcher fails to start, the likely cause is a missing binary, so the failure
    // message names it.
    QVERIFY2(launcher.waitForStarted(5000), "at-spi-bus-launcher (at-spi2-core) is not installed");
    // Terminates the launcher on every way out, including an early return from a failed check; it
    // is declared after session, so it runs before the private bus goes away.
    const auto stopLauncher = qScopeGuard([&launcher] {
        launcher.terminate();
        launcher.waitForFinished(5000);
    });
    // Waits up to 10 s for the launcher to claim its name.
    QTRY_VERIFY_WITH_TIMEOUT(session.bus().interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value(), 10000);
    // GetAddress returns the address of the separate accessibility bus, where the registry lives.
    const QDBusMessage addressReply = session.bus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    QCOMPARE(addressReply.type(), QDBusMessage::ReplyMessage);
    const QString address = addressReply.arguments().value(0).toString();
    QVERIFY(!address.isEmpty());
    // A named connection to the accessibility bus; every registry query below goes over it.
    const QDBusConnection a11y = QDBusConnection::connectToBus(address, QStringLiteral("a11y"));
    QVERIFY(a11y.isConnected());

    // The real program on an X server of its own, accessibility on.
    XvfbServer xvfb;
    // Returns the display name, or an empty array if the server did not start.
    const QByteArray display = xvfb.start();
    QVERIFY(!display.isEmpty());
    // A temporary XDG_CONFIG_HOME, so the program's settings stay away from the tester's own
    // configuration.
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Turns on Qt's AT-SPI bridge without depending on the desktop's accessibility setting.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The build supplies the program's path through a macro; the same simulation file gives it the
    // same drive as this test.
    program.start(QStringLiteral(BURNER_CATALOGUE_BIN), {QStringLiteral("--simulate"), _simulation});
    QVERIFY(program.waitForStarted(5000));
    // Declared after xvfb, so the program is stopped before its X server.
    const auto stopProgram = qScopeGuard([&program] {
        program.terminate();
        program.waitForFinished(5000);
    });

    // The registry lists the program; inside its window are the named tables and the pane.
    const AtSpiObject root{atSpiService, QStringLiteral("/org/a11y/atspi/accessible/root")};
    AtSpiObject application;
    // The lambda runs again on each retry and rescans the registry's children, because the program
    // registers some time after it starts; it gives up after 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const AtSpiObject& child : childrenOf(a11y, root)) {
                // A case-insensitive substring match on each registered application's name; the
                // matching child becomes the root of the walk.
                if (nameOf(a11y, child).contains(QStringLiteral("urner"), Qt::CaseInsensitive)) {
                    application = child;
                    return true;
                }
            }
            return false;
        }(),
        20000);
    QStringList names;
    QList<AtSpiObject> queue{application};
    // Breadth-first walk of the program's accessible tree with no visited set; the cap of 400
    // objects keeps a large or cyclic tree from running forever.
    for (int visited = 0; !queue.isEmpty() && visited < 400; ++visited) {
        const AtSpiObject object = queue.takeFirst();
        names.append(nameOf(a11y, object));
        queue.append(childrenOf(a11y, object));
    }
    // All five names must appear somewhere in the walk; on failure, every name found is printed,
    // joined by '|'.
    for (const QString& wanted : {QStringLiteral("Burner Catalogue"), QStringLiteral("Connected Devices"),
                                  QStringLiteral("Supported Drives"), QStringLiteral("Details"),
                                  QStringLiteral("Search supported drives")})
        QVERIFY2(names.contains(wanted), qPrintable(wanted + QStringLiteral(" not among ") + names.join(u'|')));
}

// Builds the application object before running the slots; the widget tests need it.
QTEST_MAIN(tst_AppWindowAccessibility)
#include "tst_AppWindowAccessibility.moc"
