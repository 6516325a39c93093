/*
 * Implements the array operations of TzNSArrayAdditions.h on immutable Arrays. Each one copies the
 * element list, edits the copy and wraps it with make, or returns the receiver pointer untouched
 * when nothing would change. The removals share withoutMatching and both moves share moved. The
 * selector predicates find a bool-returning QMetaMethod on a QObjectValue's object through
 * predicateMethod and call it with invokeWithShape. An index or range outside the contract logs
 * one TZ_LOG_LINE and gives the receiver back.
 */
#include <tzkit/Foundation_Additions/NSCollection/TzNSArrayAdditions.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/Null.h>
#include <tzkit/Foundation/QObjectValue.h>
#include <tzkit/Foundation/Set.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace tz {

namespace {

// Takes the list by value, so a list built by a caller moves straight into the new Array.
ArrayPtr make(QList<Id> objects)
{
    return Array::make(std::move(objects));
}

// First position whose Id compares == to the object, the sense of "identical" in this file; -1
// when there is none.
qsizetype indexOfIdentical(const QList<Id>& objects, const Id& object)
{
    const auto it = std::find(objects.cbegin(), objects.cend(), object);
    return it == objects.cend() ? -1 : it - objects.cbegin();
}

// First position whose element isEqual to the object, or -1; arrayByMovingObjectToIndex uses it.
qsizetype indexOfEqual(const QList<Id>& objects, const Id& object)
{
    const auto it = std::find_if(objects.cbegin(), objects.cend(), [&](const Id& o) { return isEqual(o, object); });
    return it == objects.cend() ? -1 : it - objects.cbegin();
}

// With no match the receiver pointer itself is returned. Otherwise the prefix before the first
// match is copied whole and the rest is filtered: [b,a,c,a] removing a copies b, then keeps c.
ArrayPtr withoutMatching(const ArrayPtr& array, auto matches)
{
    if (!array)
        return {};
    const QList<Id>& source = array->objects();
    const auto first = std::find_if(source.cbegin(), source.cend(), matches);
    if (first == source.cend())
        return array;
    QList<Id> objects;
    // At least the first match is dropped, so size - 1 bounds the result.
    objects.reserve(source.size() - 1);
    objects.append(source.cbegin(), first);
    std::copy_if(first + 1, source.cend(), std::back_inserter(objects), [&](const Id& o) { return !matches(o); });
    return make(std::move(objects));
}

// Steps 2 to 4 of a move: the element at from replaced by a private marker, the caller's object
// (not the element found equal to it) inserted before index (the marker still counting), the
// marker removed.
ArrayPtr moved(const ArrayPtr& array, qsizetype from, const Id& object, int index)
{
    QList<Id> objects = array->objects();
    // A freshly allocated Null shares its pointer with no element, so removeOne can only find the
    // marker.
    const Id marker = std::make_shared<const Null>();
    objects[from] = marker;
    // The marker keeps the old slot counted: in [a,b,c], moving a to 2 gives [M,b,c], then
    // [M,b,a,c] after the insert and [b,a,c] after the removal, so a lands before c, the element
    // that stood at index 2.
    objects.insert(index, object);
    objects.removeOne(marker);
    return make(std::move(objects));
}

// Looks the selector up on the receiver's meta-object and keeps the method only if it returns bool
// and takes nothing, or one Id when withObject is set; otherwise an invalid QMetaMethod comes
// back.
QMetaMethod predicateMethod(QObject* receiver, Selector selector, bool withObject)
{
    if (!receiver)
        return {};
    const QMetaMethod method = methodForSelector(receiver->metaObject(), selector);
    const bool fits = withObject ? methodHasShape<bool, Id>(method) : methodHasShape<bool>(method);
    return fits ? method : QMetaMethod();
}

} // namespace

bool isGoodObjectIndex(const ArrayPtr& array, int index)
{
    // Both bounds are checked, so a negative index fails as well as one at or past count.
    return array && index >= 0 && index < array->count();
}

bool containsObjectIdenticalTo(const ArrayPtr& array, const Id& object)
{
    return array && indexOfIdentical(array->objects(), object) >= 0;
}

QList<Id> objectEnumeratorForRange(const ArrayPtr& array, Range range)
{
    // A location at or past the end gives an empty list; an empty array gives one for every
    // location.
    if (!array || range.location >= array->count())
        return {};
    // The length is clipped in 64 bits so a huge length cannot overflow: with count 5, range {3,
    // 10} gives min(10, 2) = 2, which is elements 3 and 4.
    const qsizetype length = qsizetype(std::min<quint64>(range.length, quint64(array->count() - range.location)));
    return array->objects().mid(range.location, length);
}

Range rangeFromIndex(const ArrayPtr& array, int index)
{
    if (!array)
        return {0, 0};
    const int count = int(array->count());
    if (index >= 0 && index < count)
        return {quint32(index), quint32(count - index)};
    // One past the end is a legal empty answer and is not logged; {0, 0} selects the same nothing
    // as {count, 0} would.
    if (index == count)
        return {0, 0};
    TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) rangeFromIndex:]", "illegal index value: %d", index);
    return {0, 0};
}

Range rangeToIndex(const ArrayPtr& array, int index)
{
    if (!array)
        return {0, 0};
    // Indexes 0 and 1 both give an empty range; index 3 gives {0, 2}, the first two elements.
    if (index >= 0 && index <= array->count())
        return {0, quint32(std::max(index - 1, 0))};
    TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) rangeToIndex:]", "illegal index value: %d", index);
    return {0, 0};
}

ArrayPtr subarrayFromIndex(const ArrayPtr& array, int index)
{
    if (!array)
        return {};
    // A bad index was logged in rangeFromIndex and gives an empty range, so the answer is a new
    // empty array, not the receiver.
    return make(objectEnumeratorForRange(array, rangeFromIndex(array, index)));
}

ArrayPtr subarrayToIndex(const ArrayPtr& array, int index)
{
    if (!array)
        return {};
    return make(objectEnumeratorForRange(array, rangeToIndex(array, index)));
}

ArrayPtr arrayByPrependingObject(const ArrayPtr& array, const Id& object)
{
    // A nil object adds nothing and returns the receiver pointer.
    if (!array || !object)
        return array;
    QList<Id> objects;
    objects.reserve(array->count() + 1);
    objects.append(object);
    objects.append(array->objects());
    return make(std::move(objects));
}

ArrayPtr arrayByRemovingObject(const ArrayPtr& array, const Id& object)
{
    return withoutMatching(array, [&](const Id& o) { return isEqual(o, object); });
}

ArrayPtr arrayByRemovingObjectIdenticalTo(const ArrayPtr& array, const Id& object)
{
    return withoutMatching(array, [&](const Id& o) { return o == object; });
}

ArrayPtr arrayByRemovingObjectAtIndex(const ArrayPtr& array, int index)
{
    if (!array)
        return {};
    if (!isGoodObjectIndex(array, index)) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByRemovingObjectAtIndex:]",
                    " -- index %d (0x%x) out of bounds %d", index, quint32(index), array->count());
        return array;
    }
    // The removal goes by identity, so every occurrence of that object goes: [a,b,a] at index 0
    // gives [b].
    return arrayByRemovingObjectIdenticalTo(array, array->objectAtIndex(index));
}

ArrayPtr arrayByRemovingObjectsInArray(const ArrayPtr& array, const ArrayPtr& other)
{
    if (!array || !other || other->isEmpty())
        return array;
    // The other's elements go into a set once, so each receiver element is tested by a hash lookup
    // instead of a scan of other.
    QSet<ObjectRef> doomed;
    doomed.reserve(other->count());
    for (const Id& o : other->objects())
        doomed.insert(ObjectRef(o.get()));
    return withoutMatching(array, [&](const Id& o) { return doomed.contains(ObjectRef(o.get())); });
}

ArrayPtr arrayByRemovingNullObjects(const ArrayPtr& array)
{
    // Only elements identical to the shared Null::null() go; any other Null instance stays.
    const Id null = Null::null();
    return withoutMatching(array, [&](const Id& o) { return o == null; });
}

ArrayPtr arrayByRemovingLastObject(const ArrayPtr& array)
{
    if (!array || array->isEmpty())
        return array;
    // A one-element array gives first(0), wrapped as a new empty array.
    return make(array->objects().first(array->count() - 1));
}

ArrayPtr arrayByRemovingZerothObject(const ArrayPtr& array)
{
    if (!array || array->isEmpty())
        return array;
    return make(array->objects().sliced(1));
}

ArrayPtr arrayTruncatedTo(const ArrayPtr& array, int length)
{
    if (!array)
        return {};
    if (length < 0) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayTruncatedTo:]", "illegal length value: %d", length);
        return array;
    }
    // Nothing needs cutting, so the same pointer comes back.
    if (array->count() <= length)
        return array;
    return make(array->objects().first(length));
}

ArrayPtr arrayByInsertingObjectAtIndex(const ArrayPtr& array, const Id& object, int index)
{
    if (!array)
        return {};
    // index == count is allowed and appends at the end.
    if (index < 0 || index > array->count()) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByInsertingObject:atIndex:]",
                    " -- index %d (0x%x) out of bounds %d", index, quint32(index), array->count());
        return array;
    }
    // The bounds are checked before nil, so a bad index still logs even when the object is nil.
    if (!object)
        return array;
    QList<Id> objects = array->objects();
    objects.insert(index, object);
    return make(std::move(objects));
}

ArrayPtr arrayByInsertingObjectsFromArrayAtIndex(const ArrayPtr& array, const ArrayPtr& other, int index)
{
    if (!array || !other || other->isEmpty())
        return array;
    // Unlike the single insert, a bad index is clamped without a log line: -3 inserts at the
    // front, 99 at the end.
    const qsizetype at = qBound(qsizetype(0), qsizetype(index), array->count());
    QList<Id> objects;
    objects.reserve(array->count() + other->count());
    objects.append(array->objects().first(at));
    objects.append(other->objects());
    objects.append(array->objects().sliced(at));
    return make(std::move(objects));
}

ArrayPtr arrayByReplacingObjectsInRangeWithObjectsFromArray(const ArrayPtr& array, Range range, const ArrayPtr& other)
{
    if (!array)
        return {};
    // The range must end at or before count, compared in 64 bits: with count 4, {2, 3} ends at 5
    // and is logged.
    if (range.end() > quint64(array->count())) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByReplacingObjectsInRange:withObjectsFromArray:]",
                    " -- range {%u, %u} out of bounds %d", range.location, range.length, array->count());
        return array;
    }
    QList<Id> objects;
    objects.reserve(array->count() - range.length + (other ? other->count() : 0));
    objects.append(array->objects().first(range.location));
    // A nil other simply deletes the range.
    if (other)
        objects.append(other->objects());
    objects.append(array->objects().sliced(qsizetype(range.end())));
    return make(std::move(objects));
}

ArrayPtr arrayByReplacingObjectAtIndexWithObject(const ArrayPtr& array, int index, const Id& object)
{
    if (!array)
        return {};
    if (!isGoodObjectIndex(array, index)) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByReplacingObjectAtIndex:withObject:]",
                    " -- index %d (0x%x) out of bounds %d", index, quint32(index), array->count());
        return array;
    }
    // Checked after the bounds, so a nil object with a good index returns the receiver silently.
    if (!object)
        return array;
    QList<Id> objects = array->objects();
    objects[index] = object;
    return make(std::move(objects));
}

ArrayPtr arrayByReplacingObjectIdenticalToWithObject(const ArrayPtr& array, const Id& old, const Id& replacement)
{
    // Only the first identical element is replaced: in [a,b,a], replacing a with c gives [c,b,a].
    if (!array || !replacement)
        return array;
    const qsizetype at = indexOfIdentical(array->objects(), old);
    if (at < 0)
        return array;
    QList<Id> objects = array->objects();
    objects[at] = replacement;
    return make(std::move(objects));
}

ArrayPtr arrayByReplacingObjectsIdenticalToObjectsFromArrayWithNSNull(const ArrayPtr& array, const ArrayPtr& other)
{
    if (!array || !other || other->isEmpty())
        return array;
    // Each element's positions in order, so that every x of other takes the next one left.
    QHash<const Object*, QList<qsizetype>> positions;
    // Walking backward fills each list in descending order, so takeLast yields the smallest unused
    // position. For [a,b,a], a maps to [2,0]; the other [a,a] nulls 0, then 2, and a third a finds
    // the list empty and is skipped.
    for (qsizetype i = array->count() - 1; i >= 0; --i)
        positions[array->objects().at(i).get()].append(i);
    QList<Id> objects = array->objects();
    const Id null = Null::null();
    bool changed = false;
    for (const Id& x : other->objects()) {
        const auto it = positions.find(x.get());
        if (it == positions.end() || it->isEmpty())
            continue;
        objects[it->takeLast()] = null;
        changed = true;
    }
    // When no x matched, the receiver pointer comes back instead of an equal copy.
    return changed ? make(std::move(objects)) : array;
}

ArrayPtr arrayByMovingObjectToIndex(const ArrayPtr& array, const Id& object, int index)
{
    if (!array)
        return {};
    // The object is located before the target is checked, so an absent object returns the receiver
    // without a log line even when the index is bad.
    const qsizetype from = indexOfEqual(array->objects(), object);
    if (from < 0)
        return array;
    // The target may equal count, which moves the element to the end.
    if (index < 0 || index > array->count()) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByMovingObject:toIndex:]",
                    " -- index %d (0x%x) out of bounds %d", index, quint32(index), array->count());
        return array;
    }
    return moved(array, from, object, index);
}

ArrayPtr arrayByMovingObjectIdenticalToToIndex(const ArrayPtr& array, const Id& object, int index)
{
    if (!array)
        return {};
    const qsizetype from = indexOfIdentical(array->objects(), object);
    if (from < 0)
        return array;
    if (index < 0 || index > array->count()) {
        TZ_LOG_LINE("-[NSArray(TzNSArrayAdditions) arrayByMovingObjectIdenticalTo:toIndex:]",
                    " -- index %d (0x%x) out of bounds %d", index, quint32(index), array->count());
        return array;
    }
    return moved(array, from, object, index);
}

bool containsObjectReturningYesForSelector(const ArrayPtr& array, Selector selector)
{
    // Stops at the first element that answers true. Each element goes through the Id overload,
    // which logs and answers false for any element that is not a QObjectValue.
    return array && std::any_of(array->objects().cbegin(), array->objects().cend(), [&](const Id& o) {
               return returnsYesForSelector(o, selector);
           });
}

bool containsObjectReturningYesForSelectorObject(const ArrayPtr& array, Selector selector, const Id& object)
{
    return array && std::any_of(array->objects().cbegin(), array->objects().cend(), [&](const Id& o) {
               return returnsYesForSelectorObject(o, selector, object);
           });
}

ArrayPtr objectsReturningYesForSelector(const ArrayPtr& array, Selector selector)
{
    if (!array)
        return {};
    // The filter always builds a new array, even when every element qualifies.
    QList<Id> objects;
    for (const Id& o : array->objects()) {
        if (returnsYesForSelector(o, selector))
            objects.append(o);
    }
    return make(std::move(objects));
}

ArrayPtr objectsReturningYesForSelectorObject(const ArrayPtr& array, Selector selector, const Id& object)
{
    if (!array)
        return {};
    QList<Id> objects;
    for (const Id& o : array->objects()) {
        if (returnsYesForSelectorObject(o, selector, object))
            objects.append(o);
    }
    return make(std::move(objects));
}

ArrayPtr subarrayWithIndexSet(const ArrayPtr& array, const std::set<int>& indexes)
{
    if (!array)
        return {};
    // std::set iterates in ascending order without duplicates, so the result keeps array order;
    // indexes outside the array are dropped without a log line.
    QList<Id> objects;
    for (const int i : indexes) {
        if (isGoodObjectIndex(array, i))
            objects.append(array->objectAtIndex(i));
    }
    return make(std::move(objects));
}

bool returnsYesForSelector(QObject* receiver, Selector selector)
{
    if (!receiver)
        return false;
    const QMetaMethod method = predicateMethod(receiver, selector, false);
    bool result = false;
    // When invokeWithShape reports failure, the bad-signature line is logged with the class name
    // and false is answered.
    if (!invokeWithShape(receiver, method, &result)) {
        TZ_LOG_LINE("-[NSObject(returnsYesForSelector) returnsYesForSelector:]", "BAD METHOD SIGNATURE FOR [%@ %@]",
                    classNameOf(receiver), selector.name());
        return false;
    }
    return result;
}

bool returnsYesForSelectorObject(QObject* receiver, Selector selector, const Id& object)
{
    if (!receiver)
        return false;
    const QMetaMethod method = predicateMethod(receiver, selector, true);
    bool result = false;
    if (!invokeWithShape(receiver, method, &result, object)) {
        TZ_LOG_LINE("-[NSObject(returnsYesForSelector) returnsYesForSelector:object:]",
                    "BAD METHOD SIGNATURE FOR [%@ %@]", classNameOf(receiver), selector.name());
        return false;
    }
    return result;
}

bool returnsYesForSelector(const Id& receiver, Selector selector)
{
    if (!receiver)
        return false;
    // Only a QObjectValue holding a non-null QObject can answer; an empty wrapper and every other
    // kind fall through to the log line with the element's class name.
    if (const auto* value = as<QObjectValue>(receiver); value && value->object())
        return returnsYesForSelector(value->object(), selector);
    TZ_LOG_LINE("-[NSObject(returnsYesForSelector) returnsYesForSelector:]", "BAD METHOD SIGNATURE FOR [%@ %@]",
                receiver->className(), selector.name());
    return false;
}

bool returnsYesForSelectorObject(const Id& receiver, Selector selector, const Id& object)
{
    if (!receiver)
        return false;
    // Same dispatch as the no-argument form, passing the object through as the method's one Id
    // argument.
    if (const auto* value = as<QObjectValue>(receiver); value && value->object())
        return returnsYesForSelectorObject(value->object(), selector, object);
    TZ_LOG_LINE("-[NSObject(returnsYesForSelector) returnsYesForSelector:object:]", "BAD METHOD SIGNATURE FOR [%@ %@]",
                receiver->className(), selector.name());
    return false;
}

} // namespace tz
