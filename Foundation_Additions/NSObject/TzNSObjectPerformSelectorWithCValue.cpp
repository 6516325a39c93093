/*
 * Sends one plain value to a receiver's method, or reads one from a method without arguments,
 * after matching the method's parameter and return meta-types. The senders share send, which
 * checks the parameter against the C++ type it is given. The getters share get, which takes the
 * expected result type from the CValueGetterTemplates method named by a signature. Each failed
 * match or call writes the bad-signature line under the public function's name and answers the
 * default.
 */
#include <tzkit/Foundation_Additions/NSObject/TzNSObjectPerformSelectorWithCValue.h>

#include <tzkit/Foundation/LogLine.h>

#include <type_traits>

namespace tz {

namespace {

void logBadSignature(const QString& function, QObject* receiver, Selector selector)
{
    logLine(__FILE__, __LINE__, function, QStringLiteral("BAD METHOD SIGNATURE FOR [%@ %@]"), classNameOf(receiver),
            selector.name());
}

template <typename T>
Id send(const char* function, QObject* receiver, Selector selector, T value)
{
    // No selector answers nil without a log line. A null receiver gives an invalid method and so
    // does write one.
    if (!selector)
        return {};
    const QMetaMethod method = receiver ? methodForSelector(receiver->metaObject(), selector) : QMetaMethod();
    // The parameter's meta-type must be T itself, so an int method fails
    // performSelectorWithDouble, and performSelectorWithFloat needs a double parameter.
    if (method.isValid() && method.parameterCount() == 1 && method.parameterMetaType(0) == QMetaType::fromType<T>()) {
        Id result;
        // Only a tz::Id result is kept. For any other return type, void included, invokeRaw gets
        // no result slot and the answer stays nil.
        const bool objectResult = method.returnMetaType() == QMetaType::fromType<Id>();
        // A call that fails falls through to the log line, just like a wrong signature.
        if (invokeRaw(receiver, method, objectResult ? &result : nullptr, {&value}))
            return result;
    }
    logBadSignature(QString::fromLatin1(function), receiver, selector);
    return {};
}

// The defaults of the getters: zero, false, and the range {0, 0}.
template <typename T>
T zero()
{
    // Range gets its fields set explicitly; the other types value-initialise to 0, false, or the
    // zero point and rectangle.
    if constexpr (std::is_same_v<T, Range>)
        return Range{0, 0};
    else
        return T{};
}

// The result type comes from the template's signature; the receiver's method must share it.
template <typename T>
T get(const char* function, const char* templateSignature, QObject* receiver, Selector selector)
{
    T result = zero<T>();
    if (!selector)
        return result;
    const QMetaObject& templates = CValueGetterTemplates::staticMetaObject;
    const QMetaMethod shape = templates.method(templates.indexOfMethod(templateSignature));
    const QMetaMethod method = receiver ? methodForSelector(receiver->metaObject(), selector) : QMetaMethod();
    // The receiver's method must return exactly the template's type, so a float getter fails
    // doublePerformSelector, and any method with parameters is refused.
    if (method.isValid() && method.parameterCount() == 0 && method.returnMetaType() == shape.returnMetaType()
        && invokeRaw(receiver, method, &result, {}))
        return result;
    logBadSignature(QString::fromLatin1(function), receiver, selector);
    return zero<T>();
}

} // namespace

Id performSelectorWithDouble(QObject* receiver, Selector selector, double value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withDouble:]", receiver, selector,
                value);
}

Id performSelectorWithFloat(QObject* receiver, Selector selector, float value)
{
    // Widened here, so the method must take a double; every float value fits in a double exactly.
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withFloat:]", receiver, selector,
                double(value));
}

Id performSelectorWithInt(QObject* receiver, Selector selector, int value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withInt:]", receiver, selector, value);
}

Id performSelectorWithBool(QObject* receiver, Selector selector, bool value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withBool:]", receiver, selector,
                value);
}

Id performSelectorWithPoint(QObject* receiver, Selector selector, QPointF value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withPoint:]", receiver, selector,
                value);
}

Id performSelectorWithRect(QObject* receiver, Selector selector, QRectF value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withRect:]", receiver, selector,
                value);
}

Id performSelectorWithRange(QObject* receiver, Selector selector, Range value)
{
    return send("-[NSObject(TzNSObjectPerformSelectorWithCValue) performSelector:withRange:]", receiver, selector,
                value);
}

// Each getter pairs its result type with a signature string, which must name a method declared on
// CValueGetterTemplates.
double doublePerformSelector(QObject* receiver, Selector selector)
{
    return get<double>("-[NSObject(TzNSObjectPerformSelectorWithCValue) doublePerformSelector:]",
                       "doubleGetterTemplate()", receiver, selector);
}

float floatPerformSelector(QObject* receiver, Selector selector)
{
    return get<float>("-[NSObject(TzNSObjectPerformSelectorWithCValue) floatPerformSelector:]", "floatGetterTemplate()",
                      receiver, selector);
}

int intPerformSelector(QObject* receiver, Selector selector)
{
    return get<int>("-[NSObject(TzNSObjectPerformSelectorWithCValue) intPerformSelector:]", "intGetterTemplate()",
                    receiver, selector);
}

bool boolPerformSelector(QObject* receiver, Selector selector)
{
    return get<bool>("-[NSObject(TzNSObjectPerformSelectorWithCValue) boolPerformSelector:]", "boolGetterTemplate()",
                     receiver, selector);
}

QPointF pointPerformSelector(QObject* receiver, Selector selector)
{
    return get<QPointF>("-[NSObject(TzNSObjectPerformSelectorWithCValue) pointPerformSelector:]",
                        "pointGetterTemplate()", receiver, selector);
}

QRectF rectPerformSelector(QObject* receiver, Selector selector)
{
    return get<QRectF>("-[NSObject(TzNSObjectPerformSelectorWithCValue) rectPerformSelector:]", "rectGetterTemplate()",
                       receiver, selector);
}

Range rangePerformSelector(QObject* receiver, Selector selector)
{
    return get<Range>("-[NSObject(TzNSObjectPerformSelectorWithCValue) rangePerformSelector:]", "rangeGetterTemplate()",
                      receiver, selector);
}

int intPerformSelectorWithObject(QObject* receiver, Selector selector, const Id& object)
{
    // No selector answers 0 without a log line, as in send and get.
    if (!selector)
        return 0;
    const QMetaMethod method = receiver ? methodForSelector(receiver->metaObject(), selector) : QMetaMethod();
    int result = 0;
    // A method of the right shape whose call fails still logs and answers 0.
    if (methodHasShape<int, Id>(method) && invokeWithShape(receiver, method, &result, object))
        return result;
    logBadSignature(QStringLiteral("-[NSObject(TzNSObjectPerformSelectorWithCValue) intPerformSelector:withObject:]"),
                    receiver, selector);
    return 0;
}

} // namespace tz
