/*
 * Makes the copy (a new Array of a mutable array's elements, otherwise the object itself; a new
 * MutableArray for either array kind), then registers any non-nil copy with AutoreleaseScope so
 * that the copy outlives the call.
 */
#include <tzkit/Foundation_Additions/NSCollection/TzAutoreleasedCopy.h>

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/AutoreleaseScope.h>

namespace tz {

Id autoreleasedCopy(const Id& object)
{
    Id copy = object;
    // Only a mutable array needs a new object; any other object is shared as its own copy.
    if (const auto* mutableArray = as<MutableArray>(object))
        copy = Array::make(mutableArray->objects());
    if (copy)
        AutoreleaseScope::autorelease(copy);
    return copy;
}

MutableArrayPtr autoreleasedMutableCopy(const Id& object)
{
    MutableArrayPtr copy;
    if (const auto* array = as<Array>(object))
        copy = MutableArray::make(array->objects());
    else if (const auto* mutableArray = as<MutableArray>(object))
        copy = MutableArray::make(mutableArray->objects());
    if (copy)
        AutoreleaseScope::autorelease(copy);
    return copy;
}

} // namespace tz
