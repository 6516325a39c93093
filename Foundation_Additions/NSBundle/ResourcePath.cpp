/*
 * Both names forward to bundle::pathForResource, sharing its name rules and null answer.
 */
#include <tzkit/Foundation_Additions/NSBundle/ResourcePath.h>

#include <tzkit/Foundation_Additions/NSBundle/Bundle.h>

namespace tz {

QString ResourcePath(const QString& name)
{
    return bundle::pathForResource(name);
}

QString pathToMyResource(const QString& name)
{
    return ResourcePath(name);
}

} // namespace tz
