/*
 * Converts object-model values to JSON recursively. toJson tests each kind in turn and calls
 * itself for dictionary values, while arrayOf does the same for the members of arrays and sets.
 */
#include "app/ObjectJson.h"

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/Date.h>
#include <tzkit/Foundation/Dictionary.h>
#include <tzkit/Foundation/Null.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/Set.h>
#include <tzkit/Foundation/String.h>

#include <QJsonArray>
#include <QJsonObject>

namespace ObjectJson {

namespace {

QJsonArray arrayOf(const QList<tz::Id>& objects)
{
    QJsonArray array;
    for (const tz::Id& object : objects)
        array.append(toJson(object));
    return array;
}

} // namespace

QJsonValue toJson(const tz::Id& value)
{
    if (!value || tz::as<tz::Null>(value))
        return QJsonValue::Null;
    if (const auto* string = tz::as<tz::String>(value))
        return string->text();
    if (const auto* number = tz::as<tz::Number>(value)) {
        // Booleans are numbers in this model, so they are tested first to come out as true or
        // false rather than 1 or 0; a number without a value becomes false, 0.0 or 0.
        if (number->isBoolean())
            return number->boolValue().value_or(false);
        if (number->isFloatingPoint())
            return number->doubleValue().value_or(0.0);
        return qint64(number->longLongValue().value_or(0));
    }
    if (const auto* dictionary = tz::as<tz::Dictionary>(value)) {
        QJsonObject object;
        for (const auto& [key, entryValue] : dictionary->entries())
            object.insert(tz::describe(key), toJson(entryValue));
        return object;
    }
    if (const auto* array = tz::as<tz::Array>(value))
        return arrayOf(array->objects());
    if (const auto* set = tz::as<tz::Set>(value))
        return arrayOf(set->allObjects());
    if (const auto* date = tz::as<tz::Date>(value))
        return date->dateTime().toUTC().toString(Qt::ISODate);
    if (const auto* data = tz::as<tz::Data>(value))
        return QString::fromLatin1(data->bytes().toBase64());
    return value->description();
}

} // namespace ObjectJson
