// End to end: the program as `cmake --install` lays it out, run on a virtual X display.
#include "app/AppInfo.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"
#include "ScreenPicture.h"
#include "support/XvfbServer.h"
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>
#include <tzkit/Foundation_Additions/NSBundle/ResourcePath.h>
#include <tzkit/Foundation_Additions/NSBundle/TzNSBundleAdditions.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Runs against the files under INSTALL_PREFIX, so the project has to be installed there before
// this test runs. Each slot checks one part of that layout or runs the installed program.
class tst_Installed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installsItsFiles_data();
    void installsItsFiles();
    void listsTheInstalledProfile();
    void dataFolderIsTheBundle();
    void showsItsWindowOnADisplay();

private:
    // INSTALL_PREFIX is a compile-time string, and relative paths are joined onto it.
    [[nodiscard]] static QString installed(const QString& relative)
    {
        return QDir(QStringLiteral(INSTALL_PREFIX)).filePath(relative);
    }
    [[nodiscard]] static QString program() { return installed(QStringLiteral("bin/burner-catalogue")); }
    // Returns the test's own environment without DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and
    // BURNER_CATALOGUE_SIMULATE. Child programs therefore neither pick up a display nor inherit
    // drive simulation; showsItsWindowOnADisplay then adds back its own DISPLAY.
    [[nodiscard]] static QProcessEnvironment withoutDisplay();
};

QProcessEnvironment tst_Installed::withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "BURNER_CATALOGUE_SIMULATE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// One row per file the install must provide, each relative to the prefix.
void tst_Installed::installsItsFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("program") << QStringLiteral("bin/burner-catalogue");
    QTest::newRow("desktop file") << QStringLiteral("share/applications/burner-catalogue.desktop");
    QTest::newRow("icon") << QStringLiteral("share/icons/hicolor/scalable/apps/burner-catalogue.svg");
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/io.github.burnercatalogue.metainfo.xml");
    QTest::newRow("profile") << QStringLiteral("share/burner-catalogue/DeviceSupport.drprofile");
    QTest::newRow("simulation") << QStringLiteral("share/burner-catalogue/simulated-drives.plist");
    QTest::newRow("information dictionary") << QStringLiteral("share/burner-catalogue/Contents/Info.plist");
}

void tst_Installed::dataFolderIsTheBundle()
{
    // Points the main bundle at the installed data folder, so the info dictionary and ResourcePath
    // lookups below resolve there. The empty path at the end of the slot sets it back for later
    // slots.
    tz::bundle::setMainBundlePath(installed(QStringLiteral("share/burner-catalogue")));
    const auto info = tz::bundle::infoDictionary();
    QVERIFY(info);
    QCOMPARE(tz::textOf(info->objectForKey(QStringLiteral("CFBundleShortVersionString"))), AppInfo::version());
    QCOMPARE(tz::textOf(info->objectForKey(QStringLiteral("CFBundleVersion"))), AppInfo::version());
    QCOMPARE(tz::textOf(info->objectForKey(QStringLiteral("CFBundleName"))), AppInfo::displayName());
    // Both document types are expected, in this order.
    QCOMPARE(tz::openableDocumentTypes(), (QStringList{QStringLiteral("DRPROFILE"), QStringLiteral("PLIST")}));
    QCOMPARE(tz::ResourcePath(QStringLiteral("simulated-drives.plist")),
             installed(QStringLiteral("share/burner-catalogue/simulated-drives.plist")));
    tz::bundle::setMainBundlePath(QString());
}

void tst_Installed::installsItsFiles()
{
    QFETCH(QString, file);
    const QFileInfo info(installed(file));
    // A missing file, a directory or an empty file all fail, and the message names the path.
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    // Only the program under bin/ has to be executable.
    if (file.startsWith(QLatin1String("bin/")))
        QVERIFY(info.isExecutable());
}

void tst_Installed::listsTheInstalledProfile()
{
    const QString profile = installed(QStringLiteral("share/burner-catalogue/DeviceSupport.drprofile"));
    // The row count read in-process from the installed profile is the reference for the program's
    // output. The count must exceed 200.
    const qsizetype models = DeviceRows::supportedRowsFromProfile(DeviceSupportProfile::readProfile(profile)).size();
    QVERIFY(models > 200);

    QStringList outputs;
    // The program runs twice: once with no --profile, and once naming the installed profile
    // explicitly.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--list"), QStringLiteral("supported")},
          QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--list"), QStringLiteral("supported")}}) {
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.start(program(), arguments);
        // Each run gets at most 30 s.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // The output is a tab-separated header line followed by one line per model, so it holds
        // models + 1 newlines.
        QVERIFY(out.startsWith(QLatin1String("Model\tManufacturer\n")));
        QCOMPARE(out.count(u'\n'), models + 1);
        outputs.append(out);
    }
    // With no --profile and no system profile, the built-in one is the installed one.
    if (!QFileInfo::exists(DeviceSupportProfile::pathToFile)
        && !QFileInfo::exists(DeviceSupportProfile::leopardPathToFile))
        QCOMPARE(outputs.at(0), outputs.at(1));
}

void tst_Installed::showsItsWindowOnADisplay()
{
    // A display of our own, on a number the server picks.
    XvfbServer xvfb;
    // XvfbServer::start returns the display name it got, or an empty name when the server did not
    // start.
    const QString display = QString::fromLatin1(
        xvfb.start({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")}));
    QVERIFY2(!display.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");

    // A fresh config home keeps settings from other runs out of the window.
    const QTemporaryDir home;
    QProcessEnvironment environment = withoutDisplay();
    // The only display the program can find is the Xvfb one.
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess app;
    app.setProcessEnvironment(environment);
    // Qt's own options go to Qt, beside the program's.
    app.start(program(),
              {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--simulate"),
               installed(QStringLiteral("share/burner-catalogue/simulated-drives.plist"))});
    QVERIFY(app.waitForStarted(10000));
    // The guard ends the program however the slot returns, including on a failed check. It sends
    // terminate first and kills only if the program has not finished within 5 s.
    const auto stopApp = qScopeGuard([&app] {
        app.terminate();
        if (!app.waitForFinished(5000))
            app.kill();
    });

    // The screen, once the window is drawn: an empty X screen is one colour.
    const QString screenshot = QStringLiteral(SCREENSHOT);
    // Removes any earlier screenshot, so an old image cannot pass the colour check.
    QFile::remove(screenshot);
    int colours = 0;
    QElapsedTimer timer;
    timer.start();
    // Polls every 250 ms for up to 20 s until the grabbed screen has at least 50 distinct colours.
    // Each pass first requires the program to still be running, and otherwise fails with its
    // standard error.
    while (colours < 50 && timer.elapsed() < 20000) {
        QTest::qWait(250);
        QVERIFY2(app.state() == QProcess::Running, app.readAllStandardError().constData());
        QProcess grabber;
        grabber.setProcessEnvironment(environment);
        // The grabber gets the same environment, so it reads the Xvfb display and writes the
        // picture to the screenshot path.
        grabber.start(QStringLiteral(SCREEN_GRABBER), {screenshot});
        QVERIFY(grabber.waitForFinished(10000));
        const QImage image(screenshot);
        // The grabber may not have written a readable picture yet, so the next pass tries again.
        if (image.isNull())
            continue;
        colours = picture::distinctColours(image);
    }
    QVERIFY2(colours >= 50, qPrintable(QStringLiteral("%1 colours in %2").arg(colours).arg(screenshot)));
}

QTEST_GUILESS_MAIN(tst_Installed)
#include "tst_Installed.moc"
