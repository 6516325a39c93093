/// A point in time of the object model, kept as seconds since 1970-01-01 UTC. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <tzkit/Foundation/Object.h>

#include <QDateTime>

namespace tz {

// Not final, and isEqual accepts any object that casts to Date.
class TZKIT_CORE_EXPORT Date : public Object
{
public:
    explicit Date(double secondsSince1970) : _seconds(secondsSince1970) {}
    [[nodiscard]] static std::shared_ptr<const Date> make(double secondsSince1970);
    // Only whole milliseconds survive, as toMSecsSinceEpoch yields them.
    [[nodiscard]] static std::shared_ptr<const Date> fromDateTime(const QDateTime& dateTime);
    [[nodiscard]] static std::shared_ptr<const Date> now();

    /// Seconds between 1970-01-01 and 2001-01-01, the property-list epoch.
    static constexpr double referenceDateOffset = 978307200.0;

    [[nodiscard]] double timeIntervalSince1970() const { return _seconds; }
    // 2001-01-01 00:00:00 UTC gives 0 here and 978307200 from timeIntervalSince1970; earlier times
    // give negative values.
    [[nodiscard]] double timeIntervalSinceReferenceDate() const { return _seconds - referenceDateOffset; }
    // UTC, rounded down to a whole millisecond.
    [[nodiscard]] QDateTime dateTime() const;

    [[nodiscard]] QString className() const override { return QStringLiteral("NSDate"); }
    /// "2007-03-01 13:05:09 +0000" (UTC).
    [[nodiscard]] QString description() const override;
    [[nodiscard]] bool isEqual(const Object& other) const override;
    [[nodiscard]] std::size_t hash() const override;

private:
    // Seconds since 1970-01-01 UTC with the fraction kept; isEqual compares it exactly and hash
    // uses the same double.
    double _seconds;
};

} // namespace tz
