/// Digests of bytes computed by the cryptographic service (cdsa). A null result means the
/// service failed or does not know the algorithm; nothing is logged. \file
#pragma once

#include <tzkit/tzkit_data_export.h>

#include <tzkit/Foundation_Additions/NSData/cdsa.h>

#include <QByteArray>

namespace tz {

[[nodiscard]] TZKIT_DATA_EXPORT QByteArray digestWithCDSAType(const QByteArray& data, CSSM_ALGORITHMS algorithm);
/// 16 bytes.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray md5Digest(const QByteArray& data);
/// 20 bytes.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray sha1Digest(const QByteArray& data);
/// 32 bytes: a real SHA-256, so callers asking for one get one rather than nil.
[[nodiscard]] TZKIT_DATA_EXPORT QByteArray sha256Digest(const QByteArray& data);

} // namespace tz
