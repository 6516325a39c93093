/// An MD5 trailer protects a payload: the payload's bytes followed by their 16-byte MD5
/// (md5_buffer, no cryptographic service needed). Recognised only by position. \file
#pragma once

#include <tzkit/tzkit_data_export.h>

#include <QByteArray>

namespace tz {

/// 16 bytes: the MD5 of all the bytes.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray MD5ForData(const QByteArray& data);
/// The bytes followed by their MD5.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray dataWithAppendedMD5(const QByteArray& data);
/// Without the last 16 bytes, unchecked; empty for data shorter than 16 bytes.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray dataMinusMD5(const QByteArray& data);
/// Whether md5 is, byte for byte, MD5ForData(data); a null or other-length md5 gives false.
[[nodiscard]] TZKIT_DATA_EXPORT bool dataChecksWithMD5(const QByteArray& data, const QByteArray& md5);
/// Whether the last 16 bytes are the MD5 of the bytes before them; false for data shorter than 16.
[[nodiscard]] TZKIT_DATA_EXPORT bool dataChecksWithMD5(const QByteArray& data);

} // namespace tz
