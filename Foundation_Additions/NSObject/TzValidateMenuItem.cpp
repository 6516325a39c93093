/*
 * Decides whether a menu action is enabled. The action's selector, stored on the QAction as a
 * property, is mapped to a validation selector, and that method is called on the target with the
 * QAction. The delegate sits in a QPointer, so a destroyed delegate reads as null.
 */
#include <tzkit/Foundation_Additions/NSObject/TzValidateMenuItem.h>

#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation_Additions/NSObject/TzMethodExists.h>

#include <QCoreApplication>
#include <QPointer>

namespace tz {

namespace {

constexpr char actionProperty[] = "tzActionSelector";

QPointer<QObject>& delegateSlot()
{
    static QPointer<QObject> delegate;
    return delegate;
}

Selector overridingSelector()
{
    static const Selector selector = registerSelector(QStringLiteral("validationMethodForSelector:"));
    return selector;
}

} // namespace

void setActionSelector(QAction* item, Selector action)
{
    if (item)
        item->setProperty(actionProperty, action ? QVariant(action.name()) : QVariant());
}

Selector actionSelector(const QAction* item)
{
    // The stored name resolves only through knownSelector, so a name unknown to the selector table
    // reads as no action.
    return item ? knownSelector(item->property(actionProperty).toString()) : Selector();
}

void setApplicationDelegate(QObject* delegate)
{
    delegateSlot() = delegate;
}

QObject* applicationDelegate()
{
    return delegateSlot().data();
}

Selector validationMethodForSelector(QObject* receiver, Selector action)
{
    if (receiver) {
        const QMetaMethod method = methodForSelector(receiver->metaObject(), overridingSelector());
        if (methodHasShape<Selector, Selector>(method)) {
            Selector mapped;
            // Once the override runs, its answer is used even when it is no selector. Only a
            // missing or failed override falls back to the name-built selector.
            if (invokeWithShape(receiver, method, &mapped, action))
                return mapped;
        }
    }
    return validationMethodExistsForAction(action);
}

bool TzValidateMenuItem(QAction* item, QObject* target)
{
    const Selector action = actionSelector(item);
    if (!action)
        return true;
    const Selector validation = validationMethodForSelector(target, action);
    if (validation && respondsToSelector(target, validation)) {
        const QMetaMethod method = methodForSelector(target->metaObject(), validation);
        bool enabled = false;
        if (methodHasShape<bool, QAction*>(method) && invokeWithShape(target, method, &enabled, item))
            return enabled;
        TZ_LOG_LINE("TzValidateMenuItem", "BAD METHOD SIGNATURE FOR [%@ %@]", classNameOf(target), validation.name());
        // A validation method of the wrong shape disables the item and writes the line.
        return false;
    }
    // Without a validation method, the delegate enables the item only when it or the application
    // object responds to the action; any other target leaves it enabled.
    if (target && target == applicationDelegate())
        return respondsToSelector(target, action) || respondsToSelector(QCoreApplication::instance(), action);
    return true;
}

bool TzValidateMenuItem(QObject* receiver, QAction* item)
{
    return TzValidateMenuItem(item, receiver);
}

} // namespace tz
