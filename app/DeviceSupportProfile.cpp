/*
 * Picks the device-support profile to read and reads it, on the caller's thread or on a worker's,
 * returning the root together with a short problem text; displayPath gives the name that such
 * messages put before that text.
 */
#include "app/DeviceSupportProfile.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/PropertyList.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringResolveAliases.h>
#include "app/DiscRecording/DataFileProblem.h"

#include <QFileInfo>

namespace DeviceSupportProfile {

QString chosenPath(const QString& named)
{
    if (!named.isEmpty())
        return named;
    // A named path is returned without checking that it exists, so a missing named file fails when
    // read, with its own problem, instead of falling back. Otherwise the first system location
    // that exists wins, and the built-in resource is the last resort.
    if (QFileInfo::exists(pathToFile))
        return pathToFile;
    if (QFileInfo::exists(leopardPathToFile))
        return leopardPathToFile;
    return builtInPath;
}

tz::Id readProfile(const QString& path, QString* problem)
{
    // Resource paths name no file on disk, so there is no link to follow.
    const bool inResources = path.startsWith(u':');
    const QString resolved = inResources ? path : tz::stringByResolvingSymlinksAndAliasesInPath(path);
    tz::propertyList::ReadProblem why = tz::propertyList::ReadProblem::None;
    tz::Id root = tz::propertyList::readFile(resolved, &why);
    // A root that was read but is not an array gets its own text, even though reading went fine. A
    // nil root, or an array, takes the reader's reason.
    if (problem) {
        *problem = root && !tz::as<tz::Array>(root)
            ? QStringLiteral("is not a device-support profile (its root is not an array)")
            : DiscRecording::dataFileProblemText(why);
    }
    return root;
}

std::future<DiscRecording::ProfileRead> startReading(const QString& path)
{
    // When no thread can be started, the read runs at the first use instead.
    return std::async(std::launch::async | std::launch::deferred, [path] {
        DiscRecording::ProfileRead read;
        read.root = readProfile(path, &read.problem);
        return read;
    });
}

QString displayPath(const QString& path)
{
    return path == builtInPath ? QStringLiteral("the built-in profile") : path;
}

} // namespace DeviceSupportProfile
