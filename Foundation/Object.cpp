/*
 * Gives the root object its default identity hash from the address, lets the level-aware
 * description fall back to the plain one, and adds nil-aware equality and description helpers.
 */
#include <tzkit/Foundation/Object.h>

#include <functional>

namespace tz {

std::size_t Object::hash() const
{
    return std::hash<const void*>{}(this);
}

QString Object::descriptionAtLevel(int) const
{
    return description();
}

bool isEqual(const Id& a, const Id& b)
{
    // Same pointer, including both nil, is equal without calling isEqual.
    if (a == b)
        return true;
    return a && b && a->isEqual(*b);
}

QString describe(const Id& object)
{
    return object ? object->description() : QStringLiteral("(null)");
}

} // namespace tz
