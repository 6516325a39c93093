/// Appending without touching the receiver: each gives new data. \file
#pragma once

#include <tzkit/tzkit_data_export.h>

#include <QByteArray>

namespace tz {

[[nodiscard]] TZKIT_DATA_EXPORT QByteArray dataByAppendingData(const QByteArray& data, const QByteArray& other);
/// length bytes at bytes (none when bytes is null or length is not positive).
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray dataByAppendingBytesLength(const QByteArray& data, const void* bytes, qsizetype length);

} // namespace tz
