/// An ordered, immutable list of objects; elements are never nil. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <tzkit/Foundation/Object.h>

#include <QList>

namespace tz {

class TZKIT_CORE_EXPORT Array final : public Object
{
public:
    explicit Array(QList<Id> objects);
    [[nodiscard]] static std::shared_ptr<const Array> make(QList<Id> objects = {});

    [[nodiscard]] qsizetype count() const { return _objects.size(); }
    [[nodiscard]] bool isEmpty() const { return _objects.isEmpty(); }
    /// nil when the index is out of range.
    [[nodiscard]] Id objectAtIndex(qsizetype index) const;
    [[nodiscard]] const QList<Id>& objects() const { return _objects; }
    [[nodiscard]] bool containsObject(const Id& object) const;

    [[nodiscard]] QString className() const override { return QStringLiteral("NSArray"); }
    /// "(\n    a,\n    b\n)".
    [[nodiscard]] QString description() const override { return descriptionAtLevel(0); }
    [[nodiscard]] QString descriptionAtLevel(int level) const override;
    /// Equal to an array of either kind with equal elements in the same order.
    [[nodiscard]] bool isEqual(const Object& other) const override;
    /// Combines the elements' hashes, in order.
    [[nodiscard]] std::size_t hash() const override;

private:
    QList<Id> _objects;
};

} // namespace tz
