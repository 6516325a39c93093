/*
 * The object-model side of a value that wraps a QObject: name, description, equality and hash all
 * read the pointer the QPointer holds, which turns null once the QObject is destroyed.
 */
#include <tzkit/Foundation/QObjectValue.h>

#include <tzkit/Foundation/Selector.h>

#include <functional>

namespace tz {

std::shared_ptr<const QObjectValue> QObjectValue::make(QObject* object)
{
    return std::make_shared<const QObjectValue>(object);
}

QString QObjectValue::className() const
{
    return classNameOf(_object.data());
}

QString QObjectValue::description() const
{
    return QStringLiteral("<%1: 0x%2>").arg(className()).arg(QString::number(quintptr(_object.data()), 16));
}

bool QObjectValue::isEqual(const Object& other) const
{
    const auto* o = dynamic_cast<const QObjectValue*>(&other);
    // Two values whose QObjects are both gone hold null, so they compare equal, and hash() agrees.
    return o && o->_object.data() == _object.data();
}

std::size_t QObjectValue::hash() const
{
    return std::hash<const void*>{}(_object.data());
}

} // namespace tz
