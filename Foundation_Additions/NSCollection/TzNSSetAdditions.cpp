/*
 * Builds new immutable sets from an existing one. A shared filter helper keeps the receiver's
 * pointer when no element is dropped. Union scans the other set first and allocates only once it
 * finds an element that is missing.
 */
#include <tzkit/Foundation_Additions/NSCollection/TzNSSetAdditions.h>

#include <algorithm>
#include <iterator>

namespace tz {

namespace {

// The receiver's elements for which keep holds; the receiver when that is all of them.
SetPtr filtered(const SetPtr& set, auto keep)
{
    QList<Id> objects;
    objects.reserve(set->count());
    for (const Id& o : set->allObjects()) {
        if (keep(o))
            objects.append(o);
    }
    // Equal counts mean keep held for every element, so the original is reused; dropping one of 4
    // elements gives a new 3-element set.
    return objects.size() == set->count() ? set : Set::make(std::move(objects));
}

} // namespace

SetPtr setByIntersectionWithSet(const SetPtr& set, const SetPtr& other)
{
    if (!set || !other)
        return set;
    return filtered(set, [&](const Id& o) { return other->containsObject(o); });
}

SetPtr setBySubtractingSet(const SetPtr& set, const SetPtr& other)
{
    // Subtracting an empty set is skipped up front, whereas intersecting with an empty set still
    // filters and drops everything.
    if (!set || !other || other->count() == 0)
        return set;
    return filtered(set, [&](const Id& o) { return !other->containsObject(o); });
}

SetPtr setByUnionWithSet(const SetPtr& set, const SetPtr& other)
{
    if (!set || !other)
        return set;
    const auto& theirs = other->allObjects();
    const auto missing = [&](const Id& o) { return !set->containsObject(o); };
    // first is the earliest element of other that set lacks; everything before it is already
    // present, so the copy starts there.
    const auto first = std::find_if(theirs.cbegin(), theirs.cend(), missing);
    if (first == theirs.cend())
        return set;
    QList<Id> objects;
    // The reservation counts every element from first onward, an upper bound since later ones may
    // already be present.
    objects.reserve(set->count() + (theirs.cend() - first));
    objects.append(set->allObjects());
    std::copy_if(first, theirs.cend(), std::back_inserter(objects), missing);
    return Set::make(std::move(objects));
}

SetPtr setByAddingObject(const SetPtr& set, const Id& object)
{
    // A nil object is ignored, and an object already present returns the receiver unchanged.
    if (!set || !object || set->containsObject(object))
        return set;
    return Set::make(set->allObjects() + QList<Id>{object});
}

SetPtr setByRemovingObject(const SetPtr& set, const Id& object)
{
    if (!set || !set->containsObject(object))
        return set;
    // The filter drops the element isEqual to object; the containsObject check above answers the
    // receiver without filtering when none is present.
    return filtered(set, [&](const Id& o) { return !isEqual(o, object); });
}

} // namespace tz
