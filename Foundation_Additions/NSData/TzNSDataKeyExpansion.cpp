/*
 * Turns passwords into key bytes. String passwords become NFD UTF-8 bytes, and the key size is
 * resolved with cdsaResolveKeySize. A short-lived CdsaSession then runs the slow derivation, and
 * its key record is copied out and freed. expandToKeys instead builds a chain in which each new
 * key encrypts the data from two steps back.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataKeyExpansion.h>

#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation_Additions/NSData/TzCdsaSession.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataEncrypt.h>

namespace tz {

namespace {

constexpr std::uint32_t slowIterations = 34567;

} // namespace

QByteArray slowlyExpandedKeyOfType(const QByteArray& password, CSSM_ALGORITHMS algorithm, std::int32_t length)
{
    const CdsaSession session;
    if (!session)
        return {};
    const std::int32_t bits = cdsaResolveKeySize(algorithm, length);
    // Selectors -1, 0 and 1 become sizes from the algorithm's row. An algorithm without a row
    // leaves -1 or 0 unchanged, and both end here as null.
    if (bits <= 0)
        return {};
    CSSM_KEY key{};
    if (cdsaDeriveKeySlowly(session.handle(), password.constData(), static_cast<std::size_t>(password.size()),
                            algorithm, static_cast<std::uint32_t>(bits), &key, slowIterations)
        != CSSM_OK)
        return {};
    // The bytes are copied out before cdsaFreeKey wipes and frees the record's buffer.
    const QByteArray bytes(reinterpret_cast<const char*>(key.KeyData.Data), qsizetype(key.KeyData.Length));
    (void)cdsaFreeKey(session.handle(), &key);
    return bytes;
}

QByteArray expandedAESKeyOfLength(const QByteArray& password, std::int32_t length)
{
    return slowlyExpandedKeyOfType(password, CSSM_ALGID_AES, length);
}

QByteArray expandedAESKeyOfLengthFromString(std::int32_t length, const QString& password)
{
    if (password.isNull())
        return {};
    // NFD gives composed and decomposed spellings of the same password equal bytes. An empty,
    // non-null string still goes on to derivation.
    return expandedAESKeyOfLength(password.normalized(QString::NormalizationForm_D).toUtf8(), length);
}

QByteArray expandedAES128KeyFromString(const QString& password)
{
    return expandedAESKeyOfLengthFromString(128, password);
}

QByteArray expandedAES256KeyFromString(const QString& password)
{
    return expandedAESKeyOfLengthFromString(256, password);
}

QList<QByteArray> expandToKeys(const QByteArray& password, quint32 count)
{
    QList<QByteArray> keys;
    keys.reserve(count);
    QByteArray text = password;
    QByteArray key = password;
    // For count 3: k0 comes from (P, P), text P with key k0 gives k1, then text k0 with key k1
    // gives k2. Count 0 gives an empty list.
    for (quint32 i = 0; i < count; ++i) {
        QByteArray next = AES256EncryptedDataWithKey(text, Data::make(key));
        if (next.isNull())
            return {};
        keys.append(next);
        text = std::move(key);
        key = std::move(next);
    }
    return keys;
}

} // namespace tz
