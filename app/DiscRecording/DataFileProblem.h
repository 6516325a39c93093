// Why a data file (a profile, a drive simulation) could not be read, in a few words for a
// message after its name: "the profile \"x\" is not a regular file".
#pragma once

#include <tzkit/Foundation/PropertyList.h>

namespace DiscRecording {

// Empty for ReadProblem::None.
[[nodiscard]] QString dataFileProblemText(tz::propertyList::ReadProblem problem);

} // namespace DiscRecording
