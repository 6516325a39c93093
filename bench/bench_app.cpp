// The application's start-up costs, each beside its anchor:
// - building the supported table from a generated 5,000-entry profile (reading the file and
//   making the rows) vs libplist parsing that file alone (goal: at most 1.5x CPU time);
// - a cold start of the program until its window has painted vs the same layout (the window's .ui
//   with both tables and the details pane, empty models) in a fresh process (goal: at most
//   1.5x), and vs a minimal QApplication with an empty QMainWindow (goal: at most 1.3x), all
//   offscreen, wall time; the layout vs the minimal window is shown as the floor of the last.
// The start-up figures re-run this executable as the child ("--child=app", "--child=layout" or
// "--child=minimal").
#include <tzkit/Foundation/String.h>
#include "app/AppController.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "ui_AppWindow.h"

#include "PairedFigures.h"

#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstring>
#include <memory>

namespace {

constexpr int profileEntries = 5000;

// A profile shaped like the real ones: most entries one personality, every fifth two, with
// alternate vendor names and a profile dictionary of a few keys.
QByteArray generatedProfile()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    for (int i = 0; i < profileEntries; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray personality = "<dict><key>DRDeviceVendorName</key><string>VENDOR" + n
            + "</string><key>DRDeviceProductName</key><string>DVD-RW DRIVE " + n
            + "</string><key>DRDeviceAlternateVendorNames</key><array><string>Brand A" + n
            + "</string><string>Brand B</string></array></dict>";
        xml += "<dict><key>DRDevicePersonalities</key>";
        xml += i % 5 == 0 ? "<array>" + personality + personality + "</array>" : personality;
        xml += "<key>DRDeviceProfile</key><dict><key>DRDeviceActualVendorName</key><string> Maker " + n
            + " </string><key>DRDeviceCanWriteDVDKey</key><true/><key>DRDeviceMaximumWriteSpeed</key>"
              "<integer>24</integer><key>DRDeviceBufferSize</key><integer>2048</integer></dict></dict>\n";
    }
    xml += "</array>\n</plist>\n";
    return xml;
}

struct ProfileFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("DeviceSupport.drprofile"));
    ProfileFile()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedProfile()) < 0)
            std::abort();
    }
};

const ProfileFile& profileFile()
{
    static const ProfileFile file;
    return file;
}

tz::bench::Side parseWithLibplist()
{
    return {[path = profileFile().path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            tz::bench::fail("cannot read the profile");
        const QByteArray bytes = file.readAll();
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }};
}

// Part of the table's figure: the file read into objects, without the rows; freeing them is
// left out of the time.
tz::bench::Side readProfileIntoObjects()
{
    const auto root = std::make_shared<tz::Id>();
    return {[root] {
                *root = DeviceSupportProfile::readProfile(profileFile().path);
                benchmark::DoNotOptimize(root->get());
            },
            [root] { root->reset(); }};
}

// Reading the file and building the rows, as at start-up. Start-up builds them once: freeing
// the previous call's profile and rows is left out of the time.
tz::bench::Side buildSupportedTable()
{
    struct Window
    {
        DriveService service;
        AppWindow window{service};
    };
    const auto w = std::make_shared<Window>();
    return {[w] {
                w->service.setSupportProfile(DeviceSupportProfile::readProfile(profileFile().path));
                w->window.buildSupportedTable();
                if (w->window.supporteds()->count() != profileEntries + profileEntries / 5)
                    tz::bench::fail("a supported table of the wrong length");
            },
            [w] {
                w->service.setSupportProfile({});
                w->window.setSupporteds(tz::Array::make());
            }};
}

// Wall time of one child run of this executable, offscreen.
tz::bench::Side child(const char* mode)
{
    return {[mode] {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(mode)});
        // Its messages are read only when it fails, so that Qt's warnings do not fill the output.
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            tz::bench::fail("the child did not start its window: "
                            + child.readAllStandardError().trimmed().replace('\n', "; ").toStdString());
        }
    }};
}

// The children: start, show the window, leave once it has painted, so that every child is
// measured to the same point: the first picture of its window.
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The rest of the window paints in the same pass; the queued exit runs after it.
        if (event->type() == QEvent::Paint && !_painted && watched->isWidgetType()) {
            _painted = true;
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool _painted = false;
};

int runToFirstPaint()
{
    FirstPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

int runMinimal(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return runToFirstPaint();
}

int runLayout(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    Ui::AppWindow ui;
    ui.setupUi(&window);
    QStandardItemModel connected(0, 3);
    QStandardItemModel supported(0, 2);
    ui.connectedTable->setModel(&connected);
    ui.supportedTable->setModel(&supported);
    window.show();
    return runToFirstPaint();
}

int runApp(int argc, char** argv)
{
    Application app(argc, argv);
    DriveService service;
    service.install();
    if (!CommandLine::applyDataOptions(CommandLine::parseArguments({QStringLiteral("bench_app")}), service))
        return 1;
    AppController controller(service);
    controller.applicationDidFinishLaunching();
    const int status = runToFirstPaint();
    return status == 0 && controller.appWindow() && controller.appWindow()->window()->isVisible() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child=minimal") == 0)
        return runMinimal(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child=layout") == 0)
        return runLayout(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child=app") == 0)
        return runApp(argc, argv);
    QCoreApplication app(argc, argv);
    using namespace tz::bench;
    figure("supported table from 5,000 entries / libplist parse alone", atMost(1.5),
           [] { return Contenders{buildSupportedTable(), parseWithLibplist()}; });
    figure("profile of 5,000 entries into objects / libplist parse alone", readOnly(),
           [] { return Contenders{readProfileIntoObjects(), parseWithLibplist()}; });
    // Wall time of whole processes: more pairs for a steadier median.
    const Options wall{Clock::Wall, 15};
    figure("cold start to shown window / same layout with empty models", atMost(1.5),
           [] { return Contenders{child("--child=app"), child("--child=layout")}; }, wall);
    figure("cold start to shown window / minimal QMainWindow", atMost(1.3),
           [] { return Contenders{child("--child=app"), child("--child=minimal")}; }, wall);
    // The floor of the figure above: the window's widgets alone, with nothing in them.
    figure("same layout with empty models / minimal QMainWindow", readOnly(),
           [] { return Contenders{child("--child=layout"), child("--child=minimal")}; }, wall);
    return runFigures(argc, argv);
}
