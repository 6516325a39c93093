/*
 * Turns a password object into bytes and derives a key from them. passwordBytes picks the bytes by
 * the password's type, and CSSM_KeyOfType first resolves the bit length, then has cdsaDeriveKey
 * fill the object's key data. The destructor hands that data back through cdsaFreeKey on the same
 * handle, and falls back to std::free when that call does not return CSSM_OK.
 */
#include <tzkit/Foundation_Additions/NSData/CSSM_Key.h>

#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/String.h>

QByteArray CSSM_Key::passwordBytes(const tz::Id& password)
{
    if (!password)
        return {};
    if (const auto* data = tz::as<tz::Data>(password))
        return data->bytes();
    // NFD gives precomposed and decomposed spellings of the same text the same bytes, so either
    // spelling derives the same key.
    const QString text = tz::as<tz::String>(password) ? tz::textOf(password) : password->description();
    return text.normalized(QString::NormalizationForm_D).toUtf8();
}

std::unique_ptr<CSSM_Key> CSSM_Key::CSSM_KeyOfType(CSSM_ALGORITHMS algorithm, const tz::Id& password,
                                                   std::int32_t length, CSSM_CSP_HANDLE moduleHandle)
{
    auto key = std::make_unique<CSSM_Key>(moduleHandle, Private());
    const QByteArray bytes = passwordBytes(password);
    key->_keyBitLength = cdsaResolveKeySize(algorithm, length);
    // A non-positive size from cdsaResolveKeySize means the algorithm and length give no usable
    // key, so nothing is derived.
    if (key->_keyBitLength <= 0)
        return {};
    // _keyData starts zeroed, so when derivation fails the discarded object frees only what
    // KeyData.Data was left pointing at.
    if (cdsaDeriveKey(moduleHandle, bytes.constData(), static_cast<std::size_t>(bytes.size()), algorithm,
                      static_cast<std::uint32_t>(key->_keyBitLength), &key->_keyData)
        != CSSM_OK)
        return {};
    return key;
}

CSSM_Key::~CSSM_Key()
{
    // A key outliving its attachment still gives its bytes back.
    if (_keyData.KeyData.Data && cdsaFreeKey(_cspHandle, &_keyData) != CSSM_OK)
        std::free(_keyData.KeyData.Data);
}
