/*
 * Runs the program without its window. It parses the arguments into a Request, loads the profile
 * and drives into the DriveService, then prints a table or one drive's details, or ejects a
 * medium, and answers the exit status. parseArguments first strips Qt's own toolkit options, then
 * decides between help, version, the window and the three actions. run applies the data options,
 * checks the simulation and then the profile for problems, and waits for the drives before acting.
 * Results go through print, which ends the program quietly on a closed pipe; each failure is one
 * line on standard error through printError.
 */
#include "app/CommandLine.h"

#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/FileName.h>
#include <tzkit/Foundation/LogLine.h>
#include "app/AppInfo.h"
#include "app/DetailsText.h"
#include "app/DeviceColumns.h"
#include "app/DeviceRows.h"
#include "app/DeviceSupportProfile.h"
#include "app/DiscRecording/DriveService.h"
#include "app/EjectFailure.h"
#include "app/ObjectJson.h"
#include "app/TableText.h"

#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommandLine {

namespace {

// Built anew by each user (the parser, optionHelp and the help action), so parsing, --help and
// optionHelp all come from the same definitions.
struct Options
{
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Print the table NAME (connected or supported) as tab-separated text: a "
                                           "line of column titles, then one line per drive."),
                            QStringLiteral("NAME")};
    QCommandLineOption details{QStringLiteral("details"),
                               QStringLiteral("Print the details of the connected drive in row N of --list "
                                              "connected, counted from 0."),
                               QStringLiteral("N")};
    QCommandLineOption eject{QStringLiteral("eject"),
                             QStringLiteral("Eject the medium of the connected drive in row N (counted from 0), or "
                                            "close its tray when it is open."),
                             QStringLiteral("N")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("With --list: an array of rows, one object per drive keyed MODEL, "
                                           "MANUFACTURER (and SUPPORTED for connected drives). With --details: "
                                           "{\"information\": {...}, \"status\": {...}}.")};
    QCommandLineOption profile{QStringLiteral("profile"),
                               QStringLiteral("Read the supported drives from this device-support profile."),
                               QStringLiteral("PATH")};
    QCommandLineOption simulate{QStringLiteral("simulate"),
                                QStringLiteral("Use the simulated drives described in FILE instead of the real "
                                               "hardware."),
                                QStringLiteral("FILE")};
    QCommandLineOption verbose{QStringLiteral("verbose"),
                               QStringLiteral("Also write the program's diagnostic log lines on standard error.")};
    // One-letter names get a single dash in optionHelp, longer ones two.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    // Puts the data directory in place of %1 in the description, then registers the options in
    // all()'s order.
    void addTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(
            QStringLiteral(
                "Shows the optical disc recorders attached to this computer and the drive models a device-support "
                "profile lists. Without --list, --details or --eject it opens its window.\n\n"
                "No drives attached? --simulate %1/simulated-drives.plist shows simulated "
                "ones, in the window or with --list connected.\n\n"
                "Exit status: 0 success, 1 the action failed (eject, close), 2 bad arguments, no such row, a profile "
                "or simulation file that is not sound, or no display for the window.")
                .arg(AppInfo::dataDirectory()));
        for (const QCommandLineOption* option : all())
            parser.addOption(*option);
    }

    // In the order --help lists them.
    [[nodiscard]] QList<const QCommandLineOption*> all() const
    {
        // An option missing from this list is neither parsed nor listed in --help or optionHelp.
        return {&list, &details, &eject, &json, &profile, &simulate, &verbose, &help, &version};
    }
};

// Control characters from the command line or a file name shown as their pictures (U+2400
// block), so a message stays one line and cannot move the terminal's cursor.
QString oneLine(QString text)
{
    // Only C0 controls and DEL are replaced: a newline (0x0A) becomes U+240A and DEL becomes
    // U+2421; every other character passes unchanged.
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text;
}

QString programName()
{
    return AppInfo::executableName();
}

// Writes the UTF-8 bytes without checking the result; print is the checked path for standard
// output.
void writeTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// One line on standard error; answers the status to exit with.
int fail(int status, const QString& message)
{
    printError(message);
    return status;
}

// Ends the program as SIGPIPE does by default, also where it is ignored (libdbus ignores it).
[[noreturn]] void endForBrokenPipe()
{
    // Restores the default action and unblocks the signal in this thread, so the raise below ends
    // the process the way SIGPIPE does.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    std::raise(SIGPIPE);
    // Reached only if the signal did not end the process. It exits with the shell's status for a
    // death by SIGPIPE, 141 where SIGPIPE is 13, and skips atexit handlers and buffer flushing.
    std::_Exit(128 + SIGPIPE);
}

// Writes the result. When the reader has gone (a closed pipe: `| head -1`) the program ends
// quietly, as cat and grep do; any other failed write (a full disk, /dev/full) is reported
// and is a failure.
int print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // errno is cleared first, so a failure that sets no error is told apart from a stale value.
    errno = 0;
    // Success needs the whole buffer written, a successful flush and no error flag; the checks
    // stop at the first failure.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written)
        return success;
    const int error = errno;
    if (error == EPIPE)
        endForBrokenPipe();
    // Any failure other than EPIPE returns actionFailed, with the system's message when errno was
    // set.
    return fail(
        actionFailed,
        error ? QStringLiteral("cannot write to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(error)))
              : QStringLiteral("cannot write to standard output"));
}

bool readable(const QString& path)
{
    // The path is encoded for the file system. The file must exist, be a regular file (not a FIFO
    // or a directory) and be readable by this user.
    const QByteArray name = tz::encodeFileName(path);
    struct stat info
    {};
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.constData(), R_OK) == 0;
}

QString jsonText(const QJsonValue& value)
{
    // Any value that is not an array is written as an object; toObject gives an empty object for
    // anything that is not one.
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

// Picks the rows and columns by NAME; any other name returns badArguments before anything is read.
int listTable(const QString& name, bool asJson, const DriveService& service)
{
    QList<tz::Id> rows;
    const QList<DeviceColumn>* columns = nullptr;
    if (name == QLatin1String("connected")) {
        rows = DeviceRows::connectedRows(service);
        columns = &DeviceColumns::connectedColumns();
    } else if (name == QLatin1String("supported")) {
        rows = DeviceRows::supportedRowsFromProfile(service.supportProfile());
        columns = &DeviceColumns::supportedColumns();
    } else {
        return fail(badArguments, QStringLiteral("unknown list \"%1\" (use connected or supported)").arg(name));
    }

    // A row that is not a dictionary gives an empty Id in every column, so it prints as empty
    // cells and as an empty JSON object.
    const auto valueAt = [&](int row, int column) {
        const auto* dict = tz::as<tz::Dictionary>(rows.at(row));
        return dict ? dict->objectForKey(columns->at(column).identifier) : tz::Id();
    };
    if (asJson) {
        QJsonArray array;
        for (int row = 0; row < rows.size(); ++row) {
            QJsonObject object;
            for (int column = 0; column < columns->size(); ++column) {
                // A key the row lacks is left out, as the row leaves it out.
                if (const tz::Id value = valueAt(row, column))
                    object.insert(columns->at(column).identifier, DeviceColumns::cellText(value));
            }
            array.append(object);
        }
        return print(jsonText(array));
    }
    QStringList titles;
    for (const DeviceColumn& column : *columns)
        titles.append(column.title);
    // The first line holds the column titles, followed by one line per row in the service's order.
    return print(TableText::tableToText(
        titles, int(rows.size()), [&](int row, int column) { return DeviceColumns::cellText(valueAt(row, column)); }));
}

// The connected row the argument names, or nil after reporting why there is none.
tz::DictionaryPtr connectedRow(const QString& argument, const DriveService& service, int& status)
{
    // toInt fails on "x" or "", leaving ok false. With 3 rows, "3" or "-1" is out of range and the
    // message says "rows 0 to 2".
    bool ok = false;
    const int row = argument.toInt(&ok);
    const QList<tz::Id> rows = DeviceRows::connectedRows(service);
    if (!ok || row < 0 || row >= rows.size()) {
        status = fail(
            badArguments,
            rows.isEmpty()
                ? QStringLiteral("no connected drive at row \"%1\" (no drives are connected)").arg(argument)
                : QStringLiteral("no connected drive at row \"%1\" (rows 0 to %2)").arg(argument).arg(rows.size() - 1));
        // status carries badArguments back to the caller, which returns it because the row is
        // null.
        return {};
    }
    return tz::cast<tz::Dictionary>(rows.at(row));
}

int showDetails(const QString& argument, bool asJson, const DriveService& service)
{
    int status = success;
    const tz::DictionaryPtr row = connectedRow(argument, service, status);
    if (!row)
        return status;
    if (asJson) {
        // Status is read from the device itself; a row without a device gets the JSON of an empty
        // Id for its status.
        const auto device = tz::cast<DRDevice>(row->objectForKey(deviceKey));
        QJsonObject object;
        object.insert(QStringLiteral("information"), ObjectJson::toJson(row->objectForKey(infoKey)));
        object.insert(QStringLiteral("status"), ObjectJson::toJson(device ? device->status() : tz::Id()));
        return print(jsonText(object));
    }
    // The same text as the window's details pane, without its styling. A newline is added only
    // when the text does not already end in one.
    QString text = DetailsText::plainText(DetailsText::forRow(row));
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return print(text);
}

// As the window's eject button: an open tray is closed, otherwise the medium is ejected.
int eject(const QString& argument, const DriveService& service)
{
    int status = success;
    const tz::DictionaryPtr row = connectedRow(argument, service, status);
    if (!row)
        return status;
    const auto device = tz::cast<DRDevice>(row->objectForKey(deviceKey));
    // A row whose device entry is missing or of another type cannot be ejected.
    if (!device)
        return fail(actionFailed, QStringLiteral("the drive in row %1 cannot be ejected").arg(argument));
    // An open tray is closed; otherwise the medium is ejected. Both failures name the drive, and a
    // failed eject also gives its reason.
    if (device->trayIsOpen()) {
        if (!device->closeTray())
            return fail(actionFailed, QStringLiteral("Device %1 failed to close").arg(device->displayName()));
    } else if (!device->ejectMedia()) {
        return fail(actionFailed, QStringLiteral("Device %1 failed to open: %2")
                                      .arg(device->displayName(), EjectFailure::reason(*device)));
    }
    return success;
}

} // namespace

// Removes Qt's own options so that QCommandLineParser does not reject them as unknown options.
QStringList withoutToolkitOptions(const QStringList& arguments)
{
    // QGuiApplication's and QApplication's options; Qt reads them with one dash or two, and a
    // value either as the next argument or after "=".
    static const QStringList withValue{QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                       QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
                                       QStringLiteral("display"),         QStringLiteral("geometry"),
                                       QStringLiteral("style"),           QStringLiteral("stylesheet"),
                                       QStringLiteral("title"),           QStringLiteral("name"),
                                       QStringLiteral("visual")};
    static const QStringList flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                   QStringLiteral("sync"),    QStringLiteral("qmljsdebugger"),
                                   QStringLiteral("dialogs"), QStringLiteral("fontengine")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // From the first "--" on, everything is kept, the "--" itself included, so nothing after
        // it is stripped.
        if (i > 0 && argument == QLatin1String("--")) {
            kept.append(arguments.mid(i)); // the end of options
            break;
        }
        // The program name at index 0 and words that do not start with a dash are kept.
        if (i == 0 || !argument.startsWith(u'-')) {
            kept.append(argument);
            continue;
        }
        // "--style=fusion" gives bare "style=fusion" and name "style" and is dropped whole;
        // "-style fusion" also drops the next argument.
        const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = bare.indexOf(u'=');
        const QString name = equals < 0 ? bare : bare.left(equals);
        if (withValue.contains(name)) {
            // If the option was the last argument, the skip just passes the end of the list.
            if (equals < 0)
                ++i; // the value
            continue;
        }
        if (flags.contains(name))
            continue;
        // Options that are not Qt's, such as --list, stay for the parser.
        kept.append(argument);
    }
    return kept;
}

// Checks run in order: parse errors, then help, then version, then stray arguments, then the
// actions. The data options are read before help and version, so they travel with every request.
Request parseArguments(const QStringList& arguments)
{
    using Action = Request::Action;
    const Options options;
    QCommandLineParser parser;
    options.addTo(parser);
    Request request;
    const auto invalid = [&request](const QString& message) {
        request.action = Action::Invalid;
        request.error = message;
        return request;
    };
    // Errors name the arguments left after stripping, so a bad Qt option never shows up here.
    if (!parser.parse(withoutToolkitOptions(arguments)))
        return invalid(parser.errorText());
    request.json = parser.isSet(options.json);
    request.verbose = parser.isSet(options.verbose);
    request.profile = parser.value(options.profile);
    request.simulate = parser.value(options.simulate);
    if (parser.isSet(options.help)) {
        request.action = Action::Help;
        return request;
    }
    if (parser.isSet(options.version)) {
        request.action = Action::Version;
        return request;
    }
    // --list and similar options take values, so a leftover word such as "foo" is reported as
    // unexpected.
    if (!parser.positionalArguments().isEmpty())
        return invalid(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    // Counts the actions named. None without --json means the window.
    const int actions =
        int(parser.isSet(options.list)) + int(parser.isSet(options.details)) + int(parser.isSet(options.eject));
    // --json on its own is not the window: it falls to the next check as zero actions and is
    // invalid.
    if (actions == 0 && !request.json)
        return request; // the window
    if (actions != 1)
        return invalid(QStringLiteral("give one of --list, --details and --eject (see --help)"));
    // --json with --eject is refused even though the action count is 1.
    if (request.json && parser.isSet(options.eject))
        return invalid(QStringLiteral("--json goes with --list or --details"));
    if (parser.isSet(options.list)) {
        request.action = Action::List;
        request.value = parser.value(options.list);
    } else if (parser.isSet(options.details)) {
        request.action = Action::Details;
        request.value = parser.value(options.details);
    } else {
        request.action = Action::Eject;
        request.value = parser.value(options.eject);
    }
    return request;
}

// Builds help entries from the same options: {"v", "version"} without a value name gives "-v,
// --version", and profile gives "--profile PATH".
QList<OptionHelp> optionHelp()
{
    QList<OptionHelp> help;
    const Options options;
    for (const QCommandLineOption* option : options.all()) {
        QStringList names;
        for (const QString& name : option->names())
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString synopsis = names.join(QStringLiteral(", "));
        if (!option->valueName().isEmpty())
            synopsis += u' ' + option->valueName();
        help.append({synopsis, option->description()});
    }
    return help;
}

// Any request other than the window, invalid ones included, goes to the command line, so the error
// gets printed.
bool wantsCommandLine(const QStringList& arguments)
{
    return parseArguments(arguments).action != Request::Action::Window;
}

// Returns false after printing why. The simulation is checked before the profile, so only the
// first problem is reported.
bool applyDataOptions(const Request& request, DriveService& service)
{
    // Unreadable paths, FIFOs and directories are refused here, before the service is given them.
    if (!request.simulate.isEmpty() && !readable(request.simulate)) {
        fail(badArguments, QStringLiteral("cannot read the drive simulation \"%1\"").arg(request.simulate));
        return false;
    }
    if (!request.profile.isEmpty() && !readable(request.profile)) {
        fail(badArguments, QStringLiteral("cannot read the profile \"%1\"").arg(request.profile));
        return false;
    }
    // Read once, from here: support levels are judged against the profile the supported table
    // lists, and the service has it before its first drive is read. The file is read on a worker
    // while the window is made; the first use waits for what is left of it.
    const QString profilePath = DeviceSupportProfile::chosenPath(request.profile);
    service.setSupportProfile(DeviceSupportProfile::startReading(profilePath), profilePath);
    if (request.simulate.isEmpty())
        service.useDefaultDrives();
    else
        service.useSimulatedDrives(request.simulate);
    return true;
}

// Empty when a window may be tried. Only environment variables are checked: any one of them set
// lets the window be attempted.
QString displayProblem()
{
    // A platform named outright is Qt's to try; its failure is caught where the window is made.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                          "--list, --details and --eject work without one");
}

void printError(const QString& message)
{
    // Prefixes the program name and flattens the message to one line.
    writeTo(stderr, programName() + QStringLiteral(": ") + oneLine(message) + u'\n');
}

int run(const QStringList& arguments, DriveService& service)
{
    return run(parseArguments(arguments), service);
}

// Help, version, invalid requests and the window return before any data is loaded; only list,
// details and eject read the profile and the drives.
int run(const Request& request, DriveService& service)
{
    using Action = Request::Action;
    // Diagnostics are for whoever asks for them; standard error is for the one failure line.
    tz::setLoggingEnabled(request.verbose);
    // Turns off every burner.* category, the window's settings messages among them, unless
    // --verbose was given.
    if (!request.verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("burner.*=false"));

    switch (request.action) {
    case Action::Invalid: return fail(badArguments, request.error);
    case Action::Help: {
        const Options options;
        QCommandLineParser parser;
        options.addTo(parser);
        // The help comes from a fresh parser with the same options, with a newline added when it
        // lacks one.
        const QString help = parser.helpText();
        return print(help.endsWith(u'\n') ? help : help + u'\n');
    }
    case Action::Version: return print(QStringLiteral("%1 %2\n").arg(programName(), AppInfo::version()));
    case Action::Window:
        // run does not open the window; a window request reaching it gets the same message as a
        // missing action.
        return fail(badArguments, QStringLiteral("give one of --list, --details and --eject (see --help)"));
    case Action::List:
    case Action::Details:
    case Action::Eject: break;
    }
    if (!applyDataOptions(request, service))
        return badArguments;
    // Problems in the simulation or the profile are bad arguments and are reported before any wait
    // for the drives.
    const QString simulationProblem = service.simulationProblem();
    if (!simulationProblem.isEmpty())
        return fail(badArguments,
                    QStringLiteral("the drive simulation \"%1\" %2").arg(service.simulationPath(), simulationProblem));
    if (const QString profileProblem = service.supportProfileProblem(); !profileProblem.isEmpty())
        return fail(badArguments,
                    QStringLiteral("the profile \"%1\" %2")
                        .arg(DeviceSupportProfile::displayPath(service.supportProfilePath()), profileProblem));
    // A drive that does not answer in time counts as a failed action, not as bad arguments.
    if (!service.waitForDrives())
        return fail(actionFailed, QStringLiteral("the drives did not answer in time"));

    // Reaching here means one of the three actions; eject is the one left when neither list nor
    // details matches.
    if (request.action == Action::List)
        return listTable(request.value, request.json, service);
    if (request.action == Action::Details)
        return showDetails(request.value, request.json, service);
    return eject(request.value, service);
}

} // namespace CommandLine
