/*
 * Maps each property-list read problem to the short phrase shown after a data file's name, with an
 * empty string for ReadProblem::None.
 */
#include "app/DiscRecording/DataFileProblem.h"

#include <tzkit/Foundation/PropertyListLimits.h>

namespace DiscRecording {

QString dataFileProblemText(tz::propertyList::ReadProblem problem)
{
    using tz::propertyList::ReadProblem;
    switch (problem) {
    case ReadProblem::None: return {};
    case ReadProblem::CannotRead: return QStringLiteral("cannot be read");
    case ReadProblem::NotRegularFile: return QStringLiteral("is not a regular file");
    case ReadProblem::TooLarge:
        // Integer division gives the limit in whole megabytes, rounded down when maxBytes is not
        // an exact multiple of 1024 * 1024.
        return QStringLiteral("is too large (over %1 MB)").arg(tz::propertyList::maxBytes / (1024 * 1024));
    case ReadProblem::NotPropertyList: return QStringLiteral("is not a property list");
    }
    return {};
}

} // namespace DiscRecording
