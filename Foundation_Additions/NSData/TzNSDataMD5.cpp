/*
 * Computes 16-byte MD5 digests with md5_buffer. It also builds, strips and checks payloads that
 * carry their own digest as the last 16 bytes.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataMD5.h>

#include <tzkit/Foundation_Additions/NSData/md5.h>

#include <cstring>

namespace tz {

namespace {

constexpr qsizetype digestLength = 16;

} // namespace

QByteArray MD5ForData(const QByteArray& data)
{
    QByteArray digest(digestLength, Qt::Uninitialized);
    md5_buffer(data.constData(), static_cast<std::size_t>(data.size()), digest.data());
    return digest;
}

QByteArray dataWithAppendedMD5(const QByteArray& data)
{
    QByteArray result;
    result.reserve(data.size() + digestLength);
    result.append(data);
    // The resize adds the 16 trailing bytes, and md5_buffer fills them in place, so the payload is
    // copied only once.
    result.resize(data.size() + digestLength);
    md5_buffer(data.constData(), static_cast<std::size_t>(data.size()), result.data() + data.size());
    return result;
}

QByteArray dataMinusMD5(const QByteArray& data)
{
    if (data.size() < digestLength)
        return QByteArray(""); // empty, not null
    return data.first(data.size() - digestLength);
}

bool dataChecksWithMD5(const QByteArray& data, const QByteArray& md5)
{
    // A wrong-length md5 fails before any hashing is done.
    return md5.size() == digestLength && MD5ForData(data) == md5;
}

bool dataChecksWithMD5(const QByteArray& data)
{
    if (data.size() < digestLength)
        return false;
    const qsizetype bodyLength = data.size() - digestLength;
    unsigned char digest[digestLength];
    // Hashes the body straight out of data: for 20 bytes, bytes 0..3 are hashed and compared with
    // bytes 4..19.
    md5_buffer(data.constData(), static_cast<std::size_t>(bodyLength), digest);
    return std::memcmp(digest, data.constData() + bodyLength, digestLength) == 0;
}

} // namespace tz
