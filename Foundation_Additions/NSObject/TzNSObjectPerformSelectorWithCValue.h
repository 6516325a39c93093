/// Messages with a plain value as their argument or result, sent through the meta-object
/// system. Plain values map to double, float, int, bool, QPointF (point), QRectF (rectangle)
/// and tz::Range. The senders pass one value (a float widened to double on the way, so the
/// method takes a double) and answer the method's tz::Id result (nil when it returns anything
/// else). The getters call a method without arguments whose result type is their template's.
///
/// No selector answers the defaults: nil, 0, false, the zero point and rectangle, {0, 0}. A
/// receiver without a method of the expected shape for the selector writes
/// "BAD METHOD SIGNATURE FOR [%@ %@]" and answers the same default, never an undefined call. \file
#pragma once

#include <tzkit/tzkit_system_export.h>

#include <tzkit/Foundation/Selector.h>

#include <QObject>
#include <QPointF>
#include <QRectF>

namespace tz {

/// The getter templates: their signatures describe each getter's result type.
class TZKIT_SYSTEM_EXPORT CValueGetterTemplates : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE double doubleGetterTemplate() const { return 0.0; }
    Q_INVOKABLE float floatGetterTemplate() const { return 0.0f; }
    Q_INVOKABLE int intGetterTemplate() const { return 0; }
    Q_INVOKABLE bool boolGetterTemplate() const { return false; }
    Q_INVOKABLE QPointF pointGetterTemplate() const { return {}; }
    Q_INVOKABLE QRectF rectGetterTemplate() const { return {}; }
    Q_INVOKABLE tz::Range rangeGetterTemplate() const { return {0, 0}; }
};

TZKIT_SYSTEM_EXPORT Id performSelectorWithDouble(QObject* receiver, Selector selector, double value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithFloat(QObject* receiver, Selector selector, float value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithInt(QObject* receiver, Selector selector, int value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithBool(QObject* receiver, Selector selector, bool value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithPoint(QObject* receiver, Selector selector, QPointF value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithRect(QObject* receiver, Selector selector, QRectF value);
TZKIT_SYSTEM_EXPORT Id performSelectorWithRange(QObject* receiver, Selector selector, Range value);

TZKIT_SYSTEM_EXPORT double doublePerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT float floatPerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT int intPerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT bool boolPerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT QPointF pointPerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT QRectF rectPerformSelector(QObject* receiver, Selector selector);
TZKIT_SYSTEM_EXPORT Range rangePerformSelector(QObject* receiver, Selector selector);
/// The method takes one tz::Id and returns int.
TZKIT_SYSTEM_EXPORT int intPerformSelectorWithObject(QObject* receiver, Selector selector, const Id& object);

} // namespace tz
