/*
 * Resolves selector names through selectorIsKnown and knownSelector, and builds the validation
 * selector for a menu action.
 */
#include <tzkit/Foundation_Additions/NSObject/TzMethodExists.h>

#include <tzkit/Foundation_Additions/NSString/TzAppendableStringFromMethodName.h>

namespace tz {

bool methodExists(const QString& name)
{
    return selectorIsKnown(name);
}

Selector TzNSSelectorFromString(const QString& name)
{
    return knownSelector(name);
}

Selector validationMethodExistsForAction(Selector action)
{
    // No action gives no selector before any name is built.
    if (!action)
        return {};
    return TzNSSelectorFromString(QStringLiteral("menuValidationFor") + appendableStringFromMethodName(action.name()));
}

} // namespace tz
