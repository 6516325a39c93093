/*
 * Provides a CDSA-style crypto service on top of OpenSSL EVP. cssmStartup loads the providers
 * once, and attaching hands out CSP handles that every operation checks. One-shot calls build a
 * local Context and drop it on return. Staged calls register the Context under a handle in a
 * locked table and delete it at their final step. Symmetric keys travel as raw bytes and
 * asymmetric ones as DER. Every key and output buffer is allocated with malloc, so std::free or
 * cdsaFreeKey can release it.
 */
#include <tzkit/Foundation_Additions/NSData/cdsa.h>

#include <openssl/crypto.h>
#include <openssl/dh.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

// Each row gives an algorithm's smallest, middle and largest key size in bits. cdsaResolveKeySize
// reads these for the selectors -1, 0 and 1.
const CdsaKeySizes sizes[7] = {
    {CSSM_ALGID_DES, 64, 64, 64}, {CSSM_ALGID_3DES_3KEY_EDE, 192, 192, 192}, {CSSM_ALGID_RC5, 8, 64, 255},
    {CSSM_ALGID_RC2, 8, 40, 128}, {CSSM_ALGID_AES, 128, 192, 256},           {CSSM_ALGID_ASC, 8, 256, 512},
    {CSSM_ALGID_RC4, 8, 64, 512},
};

// Any other length comes back unchanged, as do the selectors for an algorithm without a row. For
// AES, -1 gives 128, 0 gives 192 and 1 gives 256; RC2 with 0 gives 40; 200 stays 200.
std::int32_t cdsaResolveKeySize(CSSM_ALGORITHMS algorithm, std::int32_t length)
{
    if (length < -1 || length > 1)
        return length;
    for (const CdsaKeySizes& row : sizes) {
        if (row.algorithm == algorithm)
            return length < 0 ? row.smallest : length == 0 ? row.middle : row.largest;
    }
    return length;
}

namespace {

// There is one overload per OpenSSL type, so Evp<T> picks the matching free function through
// overload resolution.
struct EvpFree
{
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
    void operator()(EVP_CIPHER* p) const { EVP_CIPHER_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_MD* p) const { EVP_MD_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};
template <typename T>
using Evp = std::unique_ptr<T, EvpFree>;

// This IV is passed to the second cipher initialisation in genCryptHandle. Its 16 bytes cover the
// widest block among the ciphers named in cipherName.
const unsigned char ivCommon[16] = {};
// The salt and iteration count used by cdsaDeriveKey; cdsaDeriveKeyWithSalt takes its own values
// from the caller.
const unsigned char fastSalt[8] = {'s', 'a', 'n', 'd', 'G', 'r', 'i', 't'};
constexpr std::uint32_t fastIterations = 1000;

// Written once inside call_once and read by every cssmStartup call, which then returns the first
// attempt's outcome.
std::atomic<bool> cssmInitd{false};

// Loaded once and never unloaded (OpenSSL tears its providers down at exit); held here so
// that they stay reachable.
OSSL_PROVIDER* legacyProvider = nullptr;
OSSL_PROVIDER* defaultProvider = nullptr;
// Makes the provider loading run exactly once, even when threads race into cssmStartup.
std::once_flag startupOnce;

// Attachments and staged contexts live in tables guarded by one lock.
struct Context
{
    // kind decides which members are live: md for Digest, Sign and Verify; cipher for Cipher;
    // rsaKey and pending for Rsa.
    enum class Kind { Digest, Cipher, Rsa, Sign, Verify } kind;
    CSSM_CSP_HANDLE csp = 0;
    // stagedCipher refuses a handle whose direction differs from the call.
    bool encrypt = false;
    Evp<EVP_MD_CTX> md;
    Evp<EVP_CIPHER_CTX> cipher;
    Evp<EVP_PKEY> rsaKey;
    std::vector<unsigned char> pending; // RSA input, processed at the final step
};

// Guards attachments, nextCsp, contexts and nextContext together.
std::mutex tableLock;
std::set<CSSM_CSP_HANDLE> attachments;
// Starts at 1. cdsaCspAttach skips 0 and any value still attached.
CSSM_CSP_HANDLE nextCsp = 1;
std::unordered_map<CSSM_CC_HANDLE, std::unique_ptr<Context>> contexts;
// Each registration takes the next value.
CSSM_CC_HANDLE nextContext = 1;

bool isAttached(CSSM_CSP_HANDLE csp)
{
    const std::lock_guard lock(tableLock);
    return attachments.count(csp) != 0;
}

CSSM_CC_HANDLE registerContext(std::unique_ptr<Context> context)
{
    const std::lock_guard lock(tableLock);
    const CSSM_CC_HANDLE handle = nextContext++;
    contexts.emplace(handle, std::move(context));
    return handle;
}

// A handle is found only when its kind is one of kinds. The returned pointer outlives the lock and
// stays valid until deleteContext runs for the same handle.
Context* findContext(CSSM_CC_HANDLE handle, std::initializer_list<Context::Kind> kinds)
{
    const std::lock_guard lock(tableLock);
    const auto it = contexts.find(handle);
    if (it == contexts.end())
        return nullptr;
    for (const Context::Kind kind : kinds) {
        if (it->second->kind == kind)
            return it->second.get();
    }
    return nullptr;
}

void deleteContext(CSSM_CC_HANDLE handle)
{
    // doomed is declared before the lock_guard, so it is destroyed after the lock is released. The
    // OpenSSL objects are therefore freed outside the lock.
    std::unique_ptr<Context> doomed;
    const std::lock_guard lock(tableLock);
    const auto it = contexts.find(handle);
    if (it != contexts.end()) {
        doomed = std::move(it->second);
        contexts.erase(it);
    }
}

// A null pointer is tolerated. Otherwise the output is emptied first, so a failing call leaves no
// stale pointer behind.
void clear(CSSM_DATA* data)
{
    if (data)
        *data = {0, nullptr};
}

// A heap buffer of at least one byte, so a zero-length result still has an address to free.
std::uint8_t* allocate(std::size_t n)
{
    // Because zero is raised to one, a null return always means the allocation failed.
    return static_cast<std::uint8_t*>(std::malloc(n ? n : 1));
}

// Lengths above UINT32_MAX are refused because CSSM_DATA stores a 32-bit length. memcpy is skipped
// for n = 0, so bytes may be null then, as in the RSA update step.
CSSM_RETURN give(CSSM_DATA* out, const unsigned char* bytes, std::size_t n)
{
    if (n > UINT32_MAX)
        return CSSMERR_CSP_INPUT_LENGTH_ERROR;
    std::uint8_t* buffer = allocate(n);
    if (!buffer)
        return CSSMERR_CSP_MEMORY_ERROR;
    if (n)
        std::memcpy(buffer, bytes, n);
    *out = {static_cast<std::uint32_t>(n), buffer};
    return CSSM_OK;
}

// Appends n bytes behind out's bytes, growing its buffer with realloc.
CSSM_RETURN append(CSSM_DATA* out, const unsigned char* bytes, std::size_t n)
{
    // A zero n leaves out untouched, even when its Data is null. If realloc fails, the old buffer
    // stays in out for the caller to free.
    if (!n)
        return CSSM_OK;
    const std::size_t total = std::size_t(out->Length) + n;
    if (total > UINT32_MAX)
        return CSSMERR_CSP_INPUT_LENGTH_ERROR;
    auto* grown = static_cast<std::uint8_t*>(std::realloc(out->Data, total));
    if (!grown)
        return CSSMERR_CSP_MEMORY_ERROR;
    std::memcpy(grown + out->Length, bytes, n);
    *out = {static_cast<std::uint32_t>(total), grown};
    return CSSM_OK;
}

// Only these three digests are known; any other algorithm gets nullptr and then
// CSSMERR_CSP_INVALID_ALGORITHM.
const char* digestName(CSSM_ALGORITHMS algorithm)
{
    switch (algorithm) {
    case CSSM_ALGID_MD5: return "MD5";
    case CSSM_ALGID_SHA1: return "SHA1";
    case CSSM_ALGID_SHA256: return "SHA256";
    default: return nullptr;
    }
}

CSSM_RETURN fetchDigest(CSSM_ALGORITHMS algorithm, Evp<EVP_MD>& md)
{
    const char* name = digestName(algorithm);
    if (!name)
        return CSSMERR_CSP_INVALID_ALGORITHM;
    // A null library context means the default one, which is where cssmStartup loaded the
    // providers.
    md.reset(EVP_MD_fetch(nullptr, name, nullptr));
    return md ? CSSM_OK : CSSMERR_CSP_INVALID_ALGORITHM;
}

// Asymmetric keys travel as DER: SubjectPublicKeyInfo for public keys, PKCS #8 for private ones.
Evp<EVP_PKEY> pkeyFromRecord(const CSSM_KEY* key)
{
    // Session keys and other classes give an empty pointer. d2i_AutoPrivateKey detects the key
    // type from the PKCS #8 data.
    if (!key || !key->KeyData.Data)
        return {};
    const unsigned char* p = key->KeyData.Data;
    const long length = static_cast<long>(key->KeyData.Length);
    if (key->KeyHeader.KeyClass == CSSM_KEYCLASS_PUBLIC_KEY)
        return Evp<EVP_PKEY>(d2i_PUBKEY(nullptr, &p, length));
    if (key->KeyHeader.KeyClass == CSSM_KEYCLASS_PRIVATE_KEY)
        return Evp<EVP_PKEY>(d2i_AutoPrivateKey(nullptr, &p, length));
    return {};
}

CSSM_RETURN recordFromPkey(EVP_PKEY* pkey, bool isPrivate, CSSM_ALGORITHMS algorithm, std::uint32_t usage,
                           CSSM_KEY* key)
{
    // With der null, the i2d calls allocate the DER. give copies it into a malloc buffer and the
    // OpenSSL copy is freed, so KeyData can be released with std::free like every other buffer.
    unsigned char* der = nullptr;
    int length = -1;
    if (isPrivate) {
        const Evp<PKCS8_PRIV_KEY_INFO> info(EVP_PKEY2PKCS8(pkey));
        if (info)
            length = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der);
    } else {
        length = i2d_PUBKEY(pkey, &der);
    }
    if (length <= 0)
        return CSSMERR_CSP_FUNCTION_FAILED;
    const CSSM_RETURN status = give(&key->KeyData, der, static_cast<std::size_t>(length));
    OPENSSL_free(der);
    if (status != CSSM_OK)
        return status;
    // The header is written only after the data succeeded. Its bit count comes from the key
    // itself.
    key->KeyHeader = {algorithm, static_cast<std::uint32_t>(EVP_PKEY_get_bits(pkey)),
                      isPrivate ? CSSM_KEYCLASS_PRIVATE_KEY : CSSM_KEYCLASS_PUBLIC_KEY, usage, 0x10000020};
    return CSSM_OK;
}

CSSM_RETURN derive(CSSM_CSP_HANDLE cspHandle, const void* rawKey, std::size_t rawKeyLen, CSSM_ALGORITHMS keyAlg,
                   std::uint32_t keySizeInBits, CSSM_KEY* key, const unsigned char* salt, std::size_t saltLength,
                   std::uint32_t iterations)
{
    // The record is zeroed before any other check, so every later failure leaves an empty key.
    if (!key || (!rawKey && rawKeyLen))
        return CSSMERR_CSSM_INVALID_POINTER;
    std::memset(key, 0, sizeof *key);
    if (const CSSM_RETURN status = cdsaCheckDerivation(cspHandle, keySizeInBits); status != CSSM_OK)
        return status;
    // PKCS5_PBKDF2_HMAC takes int lengths and counts, hence the INT_MAX limits. Zero iterations
    // are refused.
    if (rawKeyLen > INT_MAX || saltLength > INT_MAX || iterations == 0 || iterations > INT_MAX)
        return CSSMERR_CSP_INPUT_LENGTH_ERROR;
    // Rounds down: 130 bits gives 16 bytes. cdsaCheckDerivation has already refused sizes below 8
    // bits and above 4096.
    const std::uint32_t bytes = keySizeInBits / 8;
    std::uint8_t* buffer = allocate(bytes);
    if (!buffer)
        return CSSMERR_CSP_MEMORY_ERROR;
    // Gives PBKDF2 a valid address for an empty password.
    static const char empty = 0;
    const char* password = rawKeyLen ? static_cast<const char*>(rawKey) : &empty;
    if (PKCS5_PBKDF2_HMAC(password, static_cast<int>(rawKeyLen), salt, static_cast<int>(saltLength),
                          static_cast<int>(iterations), EVP_sha1(), static_cast<int>(bytes), buffer)
        != 1) {
        std::free(buffer);
        return CSSMERR_CSP_FUNCTION_FAILED;
    }
    key->KeyHeader = {keyAlg, keySizeInBits, CSSM_KEYCLASS_SESSION_KEY, 0x80000000, 0x10000020};
    key->KeyData = {bytes, buffer};
    return CSSM_OK;
}

// For AES the cipher name follows the key length, so a 24-byte key gives AES-192-CBC. "" marks an
// AES length with no cipher, such as 20 bytes, and genCryptHandle tells it apart from nullptr, an
// unknown algorithm.
const char* cipherName(CSSM_ALGORITHMS algorithm, std::uint32_t bits)
{
    switch (algorithm) {
    case CSSM_ALGID_AES:
        return bits == 128 ? "AES-128-CBC" : bits == 192 ? "AES-192-CBC" : bits == 256 ? "AES-256-CBC" : "";
    case CSSM_ALGID_DES: return "DES-CBC";
    case CSSM_ALGID_3DES_3KEY_EDE: return "DES-EDE3-CBC";
    case CSSM_ALGID_RC2: return "RC2-CBC";
    case CSSM_ALGID_RC5: return "RC5-CBC";
    case CSSM_ALGID_RC4: return "RC4";
    case CSSM_ALGID_ASC: return "ASC";
    default: return nullptr;
    }
}

// The cipher context for a key: the algorithm comes from the key record, never from the caller.
CSSM_RETURN genCryptHandle(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, bool encrypt,
                           std::unique_ptr<Context>& context)
{
    if (!key)
        return CSSMERR_CSSM_INVALID_POINTER;
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    // context is set before the key checks. On failure, oneShot drops it and the staged init does
    // not register it.
    context = std::make_unique<Context>();
    context->csp = cspHandle;
    context->encrypt = encrypt;

    const CSSM_ALGORITHMS algorithm = key->KeyHeader.AlgorithmId;
    // RSA has no EVP cipher. Input gathers in pending and is encrypted or decrypted in one piece
    // at the final step.
    if (algorithm == CSSM_ALGID_RSA) {
        context->kind = Context::Kind::Rsa;
        context->rsaKey = pkeyFromRecord(key);
        return context->rsaKey ? CSSM_OK : CSSMERR_CSP_INVALID_KEY;
    }
    // Bits come from the key's actual byte count, not from its header.
    const char* name = cipherName(algorithm, key->KeyData.Length * 8);
    if (!name)
        return CSSMERR_CSP_INTERNAL_ERROR;
    if (!*name)
        return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
    if (!key->KeyData.Data || key->KeyData.Length == 0)
        return CSSMERR_CSP_INVALID_KEY;
    const Evp<EVP_CIPHER> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
    if (!cipher)
        return CSSMERR_CSP_INVALID_ALGORITHM;

    context->kind = Context::Kind::Cipher;
    context->cipher.reset(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* ctx = context->cipher.get();
    // The first init names only the cipher, so the key length can be changed for RC2, RC5 or RC4
    // before the second init supplies the key.
    if (!ctx || EVP_CipherInit_ex2(ctx, cipher.get(), nullptr, nullptr, encrypt, nullptr) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    const int keyLength = static_cast<int>(key->KeyData.Length);
    // Fixed-length ciphers refuse another length here.
    if (EVP_CIPHER_CTX_get_key_length(ctx) != keyLength && EVP_CIPHER_CTX_set_key_length(ctx, keyLength) != 1)
        return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
    // The RC2 effective key bits are set to the full key length.
    if (algorithm == CSSM_ALGID_RC2 && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_SET_RC2_KEY_BITS, keyLength * 8, nullptr) != 1)
        return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
    if (EVP_CipherInit_ex2(ctx, nullptr, key->KeyData.Data, ivCommon, encrypt, nullptr) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    return CSSM_OK;
}

// A fresh EVP_PKEY_CTX with PKCS #1 v1.5 padding is made for each run. The first call only asks
// for the output size, and the second sets n to the real length, which for decryption can be
// smaller.
CSSM_RETURN rsaRun(Context& context, const unsigned char* in, std::size_t inLength, CSSM_DATA* out)
{
    const Evp<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, context.rsaKey.get(), nullptr));
    if (!ctx)
        return CSSMERR_CSP_FUNCTION_FAILED;
    const bool ready = context.encrypt ? EVP_PKEY_encrypt_init(ctx.get()) == 1 : EVP_PKEY_decrypt_init(ctx.get()) == 1;
    if (!ready || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return CSSMERR_CSP_INVALID_KEY;
    const auto run = [&](unsigned char* dst, std::size_t* n) {
        return context.encrypt ? EVP_PKEY_encrypt(ctx.get(), dst, n, in, inLength)
                               : EVP_PKEY_decrypt(ctx.get(), dst, n, in, inLength);
    };
    std::size_t n = 0;
    if (run(nullptr, &n) != 1)
        return CSSMERR_CSP_INVALID_DATA;
    CssmBuffer buffer(allocate(n));
    if (!buffer)
        return CSSMERR_CSP_MEMORY_ERROR;
    if (run(buffer.get(), &n) != 1)
        return CSSMERR_CSP_INVALID_DATA;
    *out = {static_cast<std::uint32_t>(n), buffer.release()};
    return CSSM_OK;
}

// For RSA, an update only queues input and returns an empty buffer.
CSSM_RETURN cipherUpdate(Context& context, const CSSM_DATA* in, CSSM_DATA* out)
{
    if (context.kind == Context::Kind::Rsa) {
        if (in && in->Length)
            context.pending.insert(context.pending.end(), in->Data, in->Data + in->Length);
        return give(out, nullptr, 0);
    }
    const std::size_t inLength = in ? in->Length : 0;
    // An update can emit up to one block more than its input, so one extra block of room is
    // reserved. EVP lengths are int, hence the INT_MAX check.
    const std::size_t room = inLength + EVP_MAX_BLOCK_LENGTH;
    if (room > INT_MAX)
        return CSSMERR_CSP_INPUT_LENGTH_ERROR;
    CssmBuffer buffer(allocate(room));
    if (!buffer)
        return CSSMERR_CSP_MEMORY_ERROR;
    int n = 0;
    // Empty input skips the update and yields an empty, allocated buffer.
    if (inLength && EVP_CipherUpdate(context.cipher.get(), buffer.get(), &n, in->Data, static_cast<int>(inLength)) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    *out = {static_cast<std::uint32_t>(n), buffer.release()};
    return CSSM_OK;
}

// The remainder of the final step, appended to out.
CSSM_RETURN cipherFinal(Context& context, CSSM_DATA* out)
{
    // All queued RSA input goes to rsaRun at once, and the result is appended behind whatever
    // earlier steps produced.
    if (context.kind == Context::Kind::Rsa) {
        CSSM_DATA result{0, nullptr};
        const CSSM_RETURN status = rsaRun(context, context.pending.data(), context.pending.size(), &result);
        if (status != CSSM_OK)
            return status;
        const CssmBuffer owner(result.Data);
        return append(out, result.Data, result.Length);
    }
    unsigned char remainder[EVP_MAX_BLOCK_LENGTH];
    int n = 0;
    if (EVP_CipherFinal_ex(context.cipher.get(), remainder, &n) != 1)
        return context.encrypt ? CSSMERR_CSP_FUNCTION_FAILED : CSSMERR_CSP_INVALID_DATA;
    return append(out, remainder, static_cast<std::size_t>(n));
}

CSSM_RETURN oneShot(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, bool encrypt, const CSSM_DATA* in, CSSM_DATA* out)
{
    if (!out)
        return CSSMERR_CSSM_INVALID_POINTER;
    // out is cleared first, and on any failure the partial result is freed, so out is either empty
    // or holds the whole result.
    clear(out);
    std::unique_ptr<Context> context;
    CSSM_RETURN status = genCryptHandle(cspHandle, key, encrypt, context);
    if (status != CSSM_OK)
        return status;
    CSSM_DATA result{0, nullptr};
    status = cipherUpdate(*context, in, &result);
    if (status == CSSM_OK)
        status = cipherFinal(*context, &result);
    if (status != CSSM_OK) {
        std::free(result.Data);
        return status;
    }
    *out = result;
    return CSSM_OK;
}

CSSM_RETURN stagedCipher(CSSM_CC_HANDLE ccHandle, bool final, bool encrypt, const CSSM_DATA* in, CSSM_DATA* out)
{
    if (!out)
        return CSSMERR_CSSM_INVALID_POINTER;
    clear(out);
    // Both symmetric and RSA contexts are accepted. A digest or signature handle, or one of the
    // other direction, counts as invalid.
    Context* context = findContext(ccHandle, {Context::Kind::Cipher, Context::Kind::Rsa});
    if (!context || context->encrypt != encrypt)
        return CSSMERR_CSP_INVALID_CONTEXT_HANDLE;
    CSSM_DATA result{0, nullptr};
    CSSM_RETURN status = cipherUpdate(*context, in, &result);
    if (status == CSSM_OK && final)
        status = cipherFinal(*context, &result);
    // A final call deletes the context even when it failed, so the handle cannot be reused
    // afterwards.
    if (final)
        deleteContext(ccHandle);
    if (status != CSSM_OK) {
        std::free(result.Data);
        return status;
    }
    *out = result;
    return CSSM_OK;
}

CSSM_RETURN signatureDigest(CSSM_ALGORITHMS sigAlg, const char** name)
{
    switch (sigAlg) {
    // Only the SHA-1 signature algorithms are known, and both use the "SHA1" digest.
    case CSSM_ALGID_SHA1WithRSA:
    case CSSM_ALGID_SHA1WithDSA: *name = "SHA1"; return CSSM_OK;
    default: return CSSMERR_CSP_INVALID_ALGORITHM;
    }
}

CSSM_RETURN signatureContext(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, CSSM_ALGORITHMS sigAlg, bool sign,
                             std::unique_ptr<Context>& context)
{
    if (!key)
        return CSSMERR_CSSM_INVALID_POINTER;
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    const char* digest = nullptr;
    // The digest is checked before the key is decoded, so an unknown algorithm is reported even
    // for a bad key.
    if (const CSSM_RETURN status = signatureDigest(sigAlg, &digest); status != CSSM_OK)
        return status;
    const Evp<EVP_PKEY> pkey = pkeyFromRecord(key);
    if (!pkey)
        return CSSMERR_CSP_INVALID_KEY;
    context = std::make_unique<Context>();
    context->kind = sign ? Context::Kind::Sign : Context::Kind::Verify;
    context->csp = cspHandle;
    context->md.reset(EVP_MD_CTX_new());
    if (!context->md)
        return CSSMERR_CSP_MEMORY_ERROR;
    const int ok = sign
        ? EVP_DigestSignInit_ex(context->md.get(), nullptr, digest, nullptr, nullptr, pkey.get(), nullptr)
        : EVP_DigestVerifyInit_ex(context->md.get(), nullptr, digest, nullptr, nullptr, pkey.get(), nullptr);
    return ok == 1 ? CSSM_OK : CSSMERR_CSP_INVALID_KEY;
}

CSSM_RETURN signUpdate(Context& context, const CSSM_DATA* ptext)
{
    // A null or empty input is a no-op, which lets a final step carry no further data.
    if (!ptext || !ptext->Length)
        return CSSM_OK;
    const int ok = context.kind == Context::Kind::Sign
        ? EVP_DigestSignUpdate(context.md.get(), ptext->Data, ptext->Length)
        : EVP_DigestVerifyUpdate(context.md.get(), ptext->Data, ptext->Length);
    return ok == 1 ? CSSM_OK : CSSMERR_CSP_FUNCTION_FAILED;
}

CSSM_RETURN signFinal(Context& context, CSSM_DATA* signature)
{
    std::size_t n = 0;
    // The first call only asks for the size. The second sets n to the signature's real length.
    if (EVP_DigestSignFinal(context.md.get(), nullptr, &n) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    CssmBuffer buffer(allocate(n));
    if (!buffer)
        return CSSMERR_CSP_MEMORY_ERROR;
    if (EVP_DigestSignFinal(context.md.get(), buffer.get(), &n) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    *signature = {static_cast<std::uint32_t>(n), buffer.release()};
    return CSSM_OK;
}

CSSM_RETURN verifyFinal(Context& context, const CSSM_DATA* signature)
{
    // Both a mismatch (0) and an error (negative) are reported as CSSMERR_CSP_VERIFY_FAILED.
    return EVP_DigestVerifyFinal(context.md.get(), signature->Data, signature->Length) == 1 ? CSSM_OK
                                                                                            : CSSMERR_CSP_VERIFY_FAILED;
}

} // namespace

CSSM_RETURN cssmStartup()
{
    // A failed first attempt is not retried; every later call reports the same failure.
    std::call_once(startupOnce, [] {
        // Providers stay loaded for the life of the process. Without the legacy one, DES,
        // RC2 and RC4 answer CSSMERR_CSP_INVALID_ALGORITHM; everything else still works.
        legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
        defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
        cssmInitd.store(defaultProvider != nullptr);
    });
    return cssmInitd.load() ? CSSM_OK : CSSMERR_CSP_FUNCTION_FAILED;
}

CSSM_RETURN cdsaCspAttach(CSSM_CSP_HANDLE* cspHandle)
{
    if (!cspHandle)
        return CSSMERR_CSSM_INVALID_POINTER;
    if (const CSSM_RETURN status = cssmStartup(); status != CSSM_OK)
        return status;
    const std::lock_guard lock(tableLock);
    // Skipping 0 and values still attached keeps handles unique. For example, attach gives 1, then
    // 2; after 1 is detached, the next attach gives 3.
    while (nextCsp == 0 || attachments.count(nextCsp))
        ++nextCsp;
    *cspHandle = nextCsp++;
    attachments.insert(*cspHandle);
    return CSSM_OK;
}

CSSM_RETURN cdsaCspDetach(CSSM_CSP_HANDLE cspHandle)
{
    const std::lock_guard lock(tableLock);
    // After a detach, every function that checks isAttached refuses the handle.
    return attachments.erase(cspHandle) ? CSSM_OK : CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
}

CSSM_RETURN cdsaDeriveKey(CSSM_CSP_HANDLE cspHandle, const void* rawKey, std::size_t rawKeyLen, CSSM_ALGORITHMS keyAlg,
                          std::uint32_t keySizeInBits, CSSM_KEY* key)
{
    // The derivation here always uses the fixed salt and 1000 iterations.
    return derive(cspHandle, rawKey, rawKeyLen, keyAlg, keySizeInBits, key, fastSalt, sizeof fastSalt, fastIterations);
}

CSSM_RETURN cdsaCheckDerivation(CSSM_CSP_HANDLE cspHandle, std::uint32_t keySizeInBits)
{
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    // Up to 4096 bits: far beyond every algorithm of the layer, and bounded for OpenSSL.
    return keySizeInBits / 8 == 0 || keySizeInBits > 4096 ? CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH : CSSM_OK;
}

CSSM_RETURN cdsaDeriveKeyWithSalt(CSSM_CSP_HANDLE cspHandle, const void* rawKey, std::size_t rawKeyLen,
                                  CSSM_ALGORITHMS keyAlg, std::uint32_t keySizeInBits, CSSM_KEY* key,
                                  const unsigned char* salt, std::size_t saltLength, std::uint32_t iterations)
{
    return derive(cspHandle, rawKey, rawKeyLen, keyAlg, keySizeInBits, key, salt, saltLength, iterations);
}

CSSM_RETURN cdsaFreeKey(CSSM_CSP_HANDLE cspHandle, CSSM_KEY* key)
{
    if (!key)
        return CSSMERR_CSSM_INVALID_POINTER;
    // A detached handle leaves the key untouched.
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    // The bytes are wiped before the free, and the record is zeroed afterwards, so freeing it a
    // second time frees null.
    if (key->KeyData.Data)
        OPENSSL_cleanse(key->KeyData.Data, key->KeyData.Length);
    std::free(key->KeyData.Data);
    std::memset(key, 0, sizeof *key);
    return CSSM_OK;
}

CSSM_RETURN cdsaGenerateKeyPair(CSSM_CSP_HANDLE cspHandle, CSSM_ALGORITHMS algorithm, std::uint32_t keySizeInBits,
                                CSSM_KEY* publicKey, CSSM_KEY* privateKey)
{
    if (!publicKey || !privateKey)
        return CSSMERR_CSSM_INVALID_POINTER;
    // Both outputs are zeroed before any check, so every failure leaves them empty.
    std::memset(publicKey, 0, sizeof *publicKey);
    std::memset(privateKey, 0, sizeof *privateKey);
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    Evp<EVP_PKEY> pkey;
    if (algorithm == CSSM_ALGID_RSA) {
        // RSA is generated in one step; DSA first generates domain parameters of the requested
        // size and then a key from them.
        pkey.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(keySizeInBits)));
    } else if (algorithm == CSSM_ALGID_DSA) {
        const Evp<EVP_PKEY_CTX> paramCtx(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
        EVP_PKEY* params = nullptr;
        if (!paramCtx || EVP_PKEY_paramgen_init(paramCtx.get()) != 1
            || EVP_PKEY_CTX_set_dsa_paramgen_bits(paramCtx.get(), static_cast<int>(keySizeInBits)) != 1
            || EVP_PKEY_paramgen(paramCtx.get(), &params) != 1)
            return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
        // paramOwner frees the parameters when the function returns, after the key context has
        // been made from them.
        const Evp<EVP_PKEY> paramOwner(params);
        const Evp<EVP_PKEY_CTX> keyCtx(EVP_PKEY_CTX_new_from_pkey(nullptr, params, nullptr));
        EVP_PKEY* made = nullptr;
        if (keyCtx && EVP_PKEY_keygen_init(keyCtx.get()) == 1 && EVP_PKEY_keygen(keyCtx.get(), &made) == 1)
            pkey.reset(made);
    } else {
        return CSSMERR_CSP_INVALID_ALGORITHM;
    }
    // A failed key generation is reported as a key-length error.
    if (!pkey)
        return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
    CSSM_RETURN status = recordFromPkey(pkey.get(), false, algorithm, 9, publicKey);
    if (status == CSSM_OK)
        status = recordFromPkey(pkey.get(), true, algorithm, 6, privateKey);
    // If the private record fails, the public one is freed and cleared too, so the caller gets
    // both keys or neither.
    if (status != CSSM_OK) {
        std::free(publicKey->KeyData.Data);
        std::memset(publicKey, 0, sizeof *publicKey);
    }
    return status;
}

CSSM_RETURN cdsaDhGenerateKeyPair(CSSM_CSP_HANDLE cspHandle, CSSM_KEY* publicKey, CSSM_KEY* privateKey,
                                  std::uint32_t keySizeInBits, const CSSM_DATA* inParams, CSSM_DATA* outParams)
{
    // Exactly one of inParams and outParams must be given. Given parameters are reused; otherwise
    // new ones are generated and returned for the peer.
    if (!publicKey || !privateKey || (inParams == nullptr) == (outParams == nullptr))
        return CSSMERR_CSSM_INVALID_POINTER;
    std::memset(publicKey, 0, sizeof *publicKey);
    std::memset(privateKey, 0, sizeof *privateKey);
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    Evp<EVP_PKEY> params;
    if (inParams) {
        const unsigned char* p = inParams->Data;
        // Parameters arrive as DER.
        params.reset(d2i_KeyParams(EVP_PKEY_DH, nullptr, &p, static_cast<long>(inParams->Length)));
        if (!params)
            return CSSMERR_CSP_INVALID_DATA;
    } else {
        clear(outParams);
        const Evp<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr));
        EVP_PKEY* made = nullptr;
        if (!ctx || EVP_PKEY_paramgen_init(ctx.get()) != 1
            || EVP_PKEY_CTX_set_dh_paramgen_prime_len(ctx.get(), static_cast<int>(keySizeInBits)) != 1
            || EVP_PKEY_CTX_set_dh_paramgen_generator(ctx.get(), 2) != 1 || EVP_PKEY_paramgen(ctx.get(), &made) != 1)
            return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
        params.reset(made);
        unsigned char* der = nullptr;
        // The new parameters go out as DER, allocated with malloc by give.
        const int length = i2d_KeyParams(params.get(), &der);
        if (length <= 0)
            return CSSMERR_CSP_FUNCTION_FAILED;
        const CSSM_RETURN status = give(outParams, der, static_cast<std::size_t>(length));
        OPENSSL_free(der);
        if (status != CSSM_OK)
            return status;
    }
    const Evp<EVP_PKEY_CTX> keyCtx(EVP_PKEY_CTX_new_from_pkey(nullptr, params.get(), nullptr));
    EVP_PKEY* made = nullptr;
    if (!keyCtx || EVP_PKEY_keygen_init(keyCtx.get()) != 1 || EVP_PKEY_keygen(keyCtx.get(), &made) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    const Evp<EVP_PKEY> pkey(made);
    CSSM_RETURN status = recordFromPkey(pkey.get(), false, CSSM_ALGID_DH, 0x100, publicKey);
    if (status == CSSM_OK)
        status = recordFromPkey(pkey.get(), true, CSSM_ALGID_DH, 0x100, privateKey);
    if (status != CSSM_OK) {
        std::free(publicKey->KeyData.Data);
        std::memset(publicKey, 0, sizeof *publicKey);
    }
    return status;
}

CSSM_RETURN cdsaDhKeyExchange(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* myPrivateKey, const void* publicKey,
                              std::uint32_t publicKeyLen, CSSM_KEY* derivedKey, std::uint32_t derivedKeySizeInBits,
                              CSSM_ALGORITHMS derivedKeyAlg)
{
    if (!myPrivateKey || !publicKey || !derivedKey)
        return CSSMERR_CSSM_INVALID_POINTER;
    std::memset(derivedKey, 0, sizeof *derivedKey);
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    const Evp<EVP_PKEY> mine = pkeyFromRecord(myPrivateKey);
    const auto* p = static_cast<const unsigned char*>(publicKey);
    // The peer's public key is DER SubjectPublicKeyInfo, the same form recordFromPkey writes.
    const Evp<EVP_PKEY> peer(d2i_PUBKEY(nullptr, &p, static_cast<long>(publicKeyLen)));
    if (!mine || !peer)
        return CSSMERR_CSP_INVALID_KEY;
    const Evp<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, mine.get(), nullptr));
    std::size_t n = 0;
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1
        || EVP_PKEY_derive(ctx.get(), nullptr, &n) != 1)
        return CSSMERR_CSP_INVALID_KEY;
    std::vector<unsigned char> secret(n);
    if (EVP_PKEY_derive(ctx.get(), secret.data(), &n) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    // The key is the leading bytes of the shared secret: a 2048-bit group gives 256 secret bytes,
    // and a 128-bit request takes the first 16.
    const std::size_t bytes = derivedKeySizeInBits / 8;
    if (bytes == 0 || bytes > n)
        return CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH;
    const CSSM_RETURN status = give(&derivedKey->KeyData, secret.data(), bytes);
    // The secret is wiped whether or not the copy succeeded.
    OPENSSL_cleanse(secret.data(), secret.size());
    if (status == CSSM_OK)
        derivedKey->KeyHeader = {derivedKeyAlg, derivedKeySizeInBits, CSSM_KEYCLASS_SESSION_KEY, 0x80000000,
                                 0x10000020};
    return status;
}

CSSM_RETURN cdsaDigest(CSSM_CSP_HANDLE cspHandle, CSSM_ALGORITHMS digestAlg, const CSSM_DATA* ptext,
                       CSSM_DATA* digestData)
{
    if (!ptext || !digestData)
        return CSSMERR_CSSM_INVALID_POINTER;
    // digestData is cleared before the handle is checked, so it is empty on every failure.
    clear(digestData);
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    Evp<EVP_MD> md;
    if (const CSSM_RETURN status = fetchDigest(digestAlg, md); status != CSSM_OK)
        return status;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(ptext->Data, ptext->Length, digest, &n, md.get(), nullptr) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    // The digest is computed into the stack and then copied into a malloc buffer.
    return give(digestData, digest, n);
}

CSSM_RETURN cdsaStagedDigestInit(CSSM_CSP_HANDLE cspHandle, CSSM_ALGORITHMS digestAlg, CSSM_CC_HANDLE* ccHandle)
{
    if (!ccHandle)
        return CSSMERR_CSSM_INVALID_POINTER;
    if (!isAttached(cspHandle))
        return CSSMERR_CSSM_INVALID_ADDIN_HANDLE;
    Evp<EVP_MD> md;
    if (const CSSM_RETURN status = fetchDigest(digestAlg, md); status != CSSM_OK)
        return status;
    // The fetched EVP_MD is freed at return; EVP_DigestInit_ex2 has already set up the context
    // from it.
    auto context = std::make_unique<Context>();
    context->kind = Context::Kind::Digest;
    context->csp = cspHandle;
    context->md.reset(EVP_MD_CTX_new());
    if (!context->md || EVP_DigestInit_ex2(context->md.get(), md.get(), nullptr) != 1)
        return CSSMERR_CSP_FUNCTION_FAILED;
    *ccHandle = registerContext(std::move(context));
    return CSSM_OK;
}

CSSM_RETURN cdsaStagedDigest(CSSM_CC_HANDLE ccHandle, bool final, const CSSM_DATA* ptext, CSSM_DATA* digestData)
{
    Context* context = findContext(ccHandle, {Context::Kind::Digest});
    if (!context)
        return CSSMERR_CSP_INVALID_CONTEXT_HANDLE;
    CSSM_RETURN status = CSSM_OK;
    if (ptext && ptext->Length && EVP_DigestUpdate(context->md.get(), ptext->Data, ptext->Length) != 1)
        status = CSSMERR_CSP_FUNCTION_FAILED;
    if (status == CSSM_OK && final) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        // digestData is needed only on the final step.
        if (!digestData)
            status = CSSMERR_CSSM_INVALID_POINTER;
        else if (EVP_DigestFinal_ex(context->md.get(), digest, &n) != 1)
            status = CSSMERR_CSP_FUNCTION_FAILED;
        else
            status = give(digestData, digest, n);
    }
    // As with the staged ciphers, the final step ends the handle even on failure.
    if (final)
        deleteContext(ccHandle);
    return status;
}

CSSM_RETURN cdsaSign(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, CSSM_ALGORITHMS sigAlg, const CSSM_DATA* ptext,
                     CSSM_DATA* signature)
{
    if (!signature)
        return CSSMERR_CSSM_INVALID_POINTER;
    clear(signature);
    std::unique_ptr<Context> context;
    // The context is local, so nothing is registered and it is freed on return.
    CSSM_RETURN status = signatureContext(cspHandle, key, sigAlg, true, context);
    if (status == CSSM_OK)
        status = signUpdate(*context, ptext);
    if (status == CSSM_OK)
        status = signFinal(*context, signature);
    return status;
}

CSSM_RETURN cdsaVerify(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, CSSM_ALGORITHMS sigAlg, const CSSM_DATA* ptext,
                       const CSSM_DATA* signature)
{
    if (!signature)
        return CSSMERR_CSSM_INVALID_POINTER;
    std::unique_ptr<Context> context;
    CSSM_RETURN status = signatureContext(cspHandle, key, sigAlg, false, context);
    if (status == CSSM_OK)
        status = signUpdate(*context, ptext);
    if (status == CSSM_OK)
        status = verifyFinal(*context, signature);
    return status;
}

CSSM_RETURN cdsaStagedSignVerifyInit(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, CSSM_ALGORITHMS sigAlg,
                                     std::uint32_t operation, CSSM_CC_HANDLE* ccHandle)
{
    if (!ccHandle)
        return CSSMERR_CSSM_INVALID_POINTER;
    // Any other operation code gets CSSMERR_CSP_FUNCTION_NOT_IMPLEMENTED.
    if (operation != CDSA_SIGN && operation != CDSA_VERIFY)
        return CSSMERR_CSP_FUNCTION_NOT_IMPLEMENTED;
    std::unique_ptr<Context> context;
    const CSSM_RETURN status = signatureContext(cspHandle, key, sigAlg, operation == CDSA_SIGN, context);
    if (status == CSSM_OK)
        *ccHandle = registerContext(std::move(context));
    return status;
}

CSSM_RETURN cdsaStagedSign(CSSM_CC_HANDLE ccHandle, const CSSM_DATA* ptext, CSSM_DATA* signature)
{
    Context* context = findContext(ccHandle, {Context::Kind::Sign});
    if (!context)
        return CSSMERR_CSP_INVALID_CONTEXT_HANDLE;
    CSSM_RETURN status = signUpdate(*context, ptext);
    // A non-null signature marks the final step, which signs and deletes the context. Null only
    // feeds data and keeps the handle.
    if (signature) {
        clear(signature);
        if (status == CSSM_OK)
            status = signFinal(*context, signature);
        deleteContext(ccHandle);
    }
    return status;
}

CSSM_RETURN cdsaStagedVerify(CSSM_CC_HANDLE ccHandle, const CSSM_DATA* ptext, const CSSM_DATA* signature)
{
    Context* context = findContext(ccHandle, {Context::Kind::Verify});
    if (!context)
        return CSSMERR_CSP_INVALID_CONTEXT_HANDLE;
    CSSM_RETURN status = signUpdate(*context, ptext);
    // A non-null signature makes this the final step, which deletes the context whatever the
    // result.
    if (signature) {
        if (status == CSSM_OK)
            status = verifyFinal(*context, signature);
        deleteContext(ccHandle);
    }
    return status;
}

CSSM_RETURN cdsaEncrypt(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, const CSSM_DATA* plainText,
                        CSSM_DATA* cipherText)
{
    return oneShot(cspHandle, key, true, plainText, cipherText);
}

CSSM_RETURN cdsaDecrypt(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, const CSSM_DATA* cipherText,
                        CSSM_DATA* plainText)
{
    return oneShot(cspHandle, key, false, cipherText, plainText);
}

CSSM_RETURN cdsaStagedEncDecrInit(CSSM_CSP_HANDLE cspHandle, const CSSM_KEY* key, std::uint32_t operation,
                                  CSSM_CC_HANDLE* ccHandle)
{
    if (!ccHandle)
        return CSSMERR_CSSM_INVALID_POINTER;
    // Any other operation code gets CSSMERR_CSP_FUNCTION_NOT_IMPLEMENTED.
    if (operation != CDSA_ENCRYPT && operation != CDSA_DECRYPT)
        return CSSMERR_CSP_FUNCTION_NOT_IMPLEMENTED;
    std::unique_ptr<Context> context;
    const CSSM_RETURN status = genCryptHandle(cspHandle, key, operation == CDSA_ENCRYPT, context);
    if (status == CSSM_OK)
        *ccHandle = registerContext(std::move(context));
    return status;
}

CSSM_RETURN cdsaStagedEncrypt(CSSM_CC_HANDLE ccHandle, bool final, const CSSM_DATA* plainText, CSSM_DATA* cipherText)
{
    return stagedCipher(ccHandle, final, true, plainText, cipherText);
}

CSSM_RETURN cdsaStagedDecrypt(CSSM_CC_HANDLE ccHandle, bool final, const CSSM_DATA* cipherText, CSSM_DATA* plainText)
{
    return stagedCipher(ccHandle, final, false, cipherText, plainText);
}

QString CSSMErrorMessage(CSSM_RETURN status)
{
    switch (status) {
    case CSSM_OK: return QStringLiteral("No error.");
    case CSSMERR_CSSM_INVALID_POINTER: return QStringLiteral("Invalid pointer.");
    case CSSMERR_CSP_INTERNAL_ERROR: return QStringLiteral("Internal error in the cryptographic service.");
    case CSSMERR_CSP_FUNCTION_NOT_IMPLEMENTED: return QStringLiteral("Function not implemented.");
    case CSSMERR_CSP_MEMORY_ERROR: return QStringLiteral("Memory allocation failed.");
    case CSSMERR_CSP_FUNCTION_FAILED: return QStringLiteral("The cryptographic operation failed.");
    case CSSMERR_CSSM_INVALID_ADDIN_HANDLE: return QStringLiteral("Invalid cryptographic service handle.");
    case CSSMERR_CSP_INVALID_CONTEXT_HANDLE: return QStringLiteral("Invalid context handle.");
    case CSSMERR_CSP_INVALID_ALGORITHM: return QStringLiteral("Algorithm not available.");
    case CSSMERR_CSP_INVALID_KEY: return QStringLiteral("Invalid key.");
    case CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH: return QStringLiteral("Invalid key length.");
    case CSSMERR_CSP_INVALID_DATA: return QStringLiteral("Invalid data (bad padding or wrong key).");
    case CSSMERR_CSP_VERIFY_FAILED: return QStringLiteral("Signature verification failed.");
    case CSSMERR_CSP_INPUT_LENGTH_ERROR: return QStringLiteral("Input too long.");
    // Unknown codes are shown as eight zero-padded hex digits, so 0x1234 gives "CSSM error
    // 0x00001234."
    default: return QStringLiteral("CSSM error 0x%1.").arg(status, 8, 16, QLatin1Char('0'));
    }
}
