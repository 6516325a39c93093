/*
 * Checks a parsed drive-simulation root in one pass and returns the first problem as a phrase to
 * follow the file's name, or an empty string when there is none. simulationProblem checks the
 * root's shape, then each drive in "Drives" (identifier, write capabilities, optional detail keys,
 * optional Media), then each entry in "Events", where only its Media is checked. The helpers
 * return phrase fragments, and simulationProblem wraps them with the drive's name or the event's
 * number. isKind decides what counts as an integer, boolean, string or array of these, and
 * optionalKeysProblem applies it only to keys that are present.
 */
#include "app/DiscRecording/SimulationCheck.h"

#include "app/DiscRecording/MediaKinds.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/String.h>

#include <algorithm>
#include <initializer_list>

namespace DiscRecording {

namespace {

// "\"sim0\"" for a drive with an identifier, else "2" (its place in "Drives", from 1).
QString driveName(const tz::Dictionary& drive, qsizetype index)
{
    // driveName is computed before the identifier is checked, so a drive whose Identifier gives
    // empty text is named by position: index 1 gives "2".
    const QString identifier = tz::textOf(drive.objectForKey(QStringLiteral("Identifier")));
    return identifier.isEmpty() ? QString::number(index + 1) : u'"' + identifier + u'"';
}

// The enumerator order must match the kinds table in optionalKeysProblem, which is indexed by
// int(kind): Integer is 0 ("an integer") and Dictionaries is 5 ("an array of dictionaries").
enum class Kind { Integer, Boolean, Text, Integers, Texts, Dictionaries };

// A key that may be absent but must hold the given kind when present; names are Latin-1 literals
// turned into QStrings at lookup.
struct OptionalKey
{
    const char* name;
    Kind kind;
};

// Numbers split three ways: Integer rejects booleans and floating-point numbers, so 3 passes while
// 3.5 and true fail, and Boolean accepts only numbers flagged as boolean. The array kinds test
// every element, so an empty array passes each of them.
bool isKind(const tz::Id& value, Kind kind)
{
    const auto* number = tz::as<tz::Number>(value);
    const auto* array = tz::as<tz::Array>(value);
    // all is false when value is not an array, so Integers and Texts reject a lone number or
    // string.
    const auto all = [array](Kind element) {
        return array && std::all_of(array->objects().cbegin(), array->objects().cend(),
                                     [element](const tz::Id& e) { return isKind(e, element); });
    };
    switch (kind) {
    case Kind::Integer: return number && !number->isBoolean() && !number->isFloatingPoint();
    case Kind::Boolean: return number && number->isBoolean();
    case Kind::Text: return tz::as<tz::String>(value) != nullptr;
    case Kind::Integers: return all(Kind::Integer);
    case Kind::Texts: return all(Kind::Text);
    case Kind::Dictionaries:
        return array && std::all_of(array->objects().cbegin(), array->objects().cend(),
                                    [](const tz::Id& e) { return tz::as<tz::Dictionary>(e) != nullptr; });
    }
    // Reached only for a value outside the six enumerators.
    return false;
}

// The first of the optional keys whose value is not of its kind, as "\"Key\" that is not an
// integer"; empty when each is absent or of its kind.
QString optionalKeysProblem(const tz::Dictionary& dict, std::initializer_list<OptionalKey> keys)
{
    // One phrase per Kind, in enumerator order.
    static const char* const kinds[] = {"an integer", "a boolean", "a string", "an array of integers",
                                        "an array of strings", "an array of dictionaries"};
    for (const OptionalKey& key : keys) {
        const tz::Id value = dict.objectForKey(QString::fromLatin1(key.name));
        // An absent key gives a null value and is skipped. Keys are tried in list order and the
        // first wrong one wins: with Label 7 and Capacity 1.5, Label is reported.
        if (value && !isKind(value, key.kind))
            return QStringLiteral("\"%1\" that is not %2")
                .arg(QString::fromLatin1(key.name), QString::fromLatin1(kinds[int(key.kind)]));
    }
    return {};
}

// The problem with a Media dictionary, after "with": empty when there is none (or no medium).
QString mediaProblem(const tz::Id& media)
{
    // A missing Media means an empty drive, or an event without a medium, and is valid.
    if (!media)
        return {};
    const auto* dict = tz::as<tz::Dictionary>(media);
    if (!dict)
        return QStringLiteral("a \"Media\" that is not a dictionary");
    const QString type = tz::textOf(dict->objectForKey(QStringLiteral("Type")));
    // Type is the only required Media key; a Type that gives empty text is reported as missing.
    if (type.isEmpty())
        return QStringLiteral("a \"Media\" without \"Type\"");
    // A non-empty Type must still be one that mediaTypeNamed recognises: "Floppy" gives "an
    // unknown media "Type" "Floppy"".
    if (mediaTypeNamed(type).isNull())
        return QStringLiteral("an unknown media \"Type\" \"%1\"").arg(type);
    // The optional details are checked only after Type passes; keys outside this list, such as
    // State, Sessions or Mounted, are not checked here.
    if (const QString problem = optionalKeysProblem(
            *dict, {{"Label", Kind::Text},
                    {"Erasable", Kind::Boolean},
                    {"Capacity", Kind::Integer},
                    {"FreeSpace", Kind::Integer},
                    {"UsedSpace", Kind::Integer},
                    {"WriteSpeeds", Kind::Integers},
                    {"TrackList", Kind::Dictionaries}});
        !problem.isEmpty())
        return QStringLiteral("a \"Media\" with ") + problem;
    return {};
}

// An absent key and an empty array give the same words, because a drive must write at least one
// medium; a present value that is not an array is reported separately.
QString capabilitiesProblem(const tz::Dictionary& drive)
{
    const tz::Id value = drive.objectForKey(QStringLiteral("WriteCapabilities"));
    const auto* names = tz::as<tz::Array>(value);
    if (!value || (names && names->objects().isEmpty()))
        return QStringLiteral("without \"WriteCapabilities\"");
    if (!names)
        return QStringLiteral("with \"WriteCapabilities\" that is not an array");
    const QList<WriteCapability>& known = writeCapabilities();
    // Each element's text is compared with the shortName of every writeCapabilities() entry; the
    // first unknown name ends the check, so ["CDR", "Floppy"] reports "Floppy".
    for (const tz::Id& name : names->objects()) {
        const QString text = tz::textOf(name);
        if (std::none_of(known.cbegin(), known.cend(), [&](const WriteCapability& c) { return c.shortName == text; }))
            return QStringLiteral("with an unknown medium \"%1\" in \"WriteCapabilities\"").arg(text);
    }
    return {};
}

} // namespace

QString simulationProblem(const tz::Id& root)
{
    const auto* dict = tz::as<tz::Dictionary>(root);
    if (!dict)
        return QStringLiteral("is not a drive simulation (its root is not a dictionary)");
    const tz::Id drivesValue = dict->objectForKey(QStringLiteral("Drives"));
    if (!drivesValue)
        return QStringLiteral("has no \"Drives\"");
    const auto* drives = tz::as<tz::Array>(drivesValue);
    if (!drives)
        return QStringLiteral("has \"Drives\" that is not an array");
    // Drives are checked in file order and the first bad one ends the check; an empty array
    // passes, so a file may describe no drives.
    for (qsizetype i = 0; i < drives->objects().size(); ++i) {
        const auto* drive = tz::as<tz::Dictionary>(drives->objects().at(i));
        if (!drive)
            return QStringLiteral("has drive %1 in \"Drives\" that is not a dictionary").arg(i + 1);
        // The name is taken before the Identifier check so that the next message can still point
        // to the drive by position.
        const QString name = driveName(*drive, i);
        if (tz::textOf(drive->objectForKey(QStringLiteral("Identifier"))).isEmpty())
            return QStringLiteral("has drive %1 without \"Identifier\"").arg(name);
        if (const QString problem = capabilitiesProblem(*drive); !problem.isEmpty())
            return QStringLiteral("has drive %1 %2").arg(name, problem);
        if (const QString problem = optionalKeysProblem(*drive, {{"MaximumReadSpeed", Kind::Integer},
                                                                 {"MaximumWriteSpeed", Kind::Integer},
                                                                 {"BufferSize", Kind::Integer},
                                                                 {"WriteModes", Kind::Texts},
                                                                 {"BufferUnderrunProtection", Kind::Boolean},
                                                                 {"LoadingMechanism", Kind::Text}});
            !problem.isEmpty())
            return QStringLiteral("has drive %1 with %2").arg(name, problem);
        if (const QString problem = mediaProblem(drive->objectForKey(QStringLiteral("Media"))); !problem.isEmpty())
            return QStringLiteral("has drive %1 with %2").arg(name, problem);
    }
    // Events is optional; only a present value that is not an array is a problem.
    const tz::Id eventsValue = dict->objectForKey(QStringLiteral("Events"));
    const auto* events = tz::as<tz::Array>(eventsValue);
    if (eventsValue && !events)
        return QStringLiteral("has \"Events\" that is not an array");
    // The loop is skipped when Events is absent. Only each event's Media is checked; After, Drive
    // and Event are not checked here, and the message quotes whatever text Drive gives, possibly
    // empty.
    for (qsizetype i = 0; events && i < events->objects().size(); ++i) {
        const auto* event = tz::as<tz::Dictionary>(events->objects().at(i));
        if (!event)
            return QStringLiteral("has event %1 in \"Events\" that is not a dictionary").arg(i + 1);
        if (const QString problem = mediaProblem(event->objectForKey(QStringLiteral("Media"))); !problem.isEmpty())
            return QStringLiteral("has event %1 (of drive \"%2\") with %3")
                .arg(QString::number(i + 1), tz::textOf(event->objectForKey(QStringLiteral("Drive"))), problem);
    }
    return {};
}

} // namespace DiscRecording
