/*
 * Checks the password-to-key derivations against a direct OpenSSL computation. It covers the slow
 * AES keys, the selector that picks a key length, the floor on iteration counts, and the chain of
 * keys built by repeated AES-256 encryption. The CSP handle in iterationFloor is attached and
 * detached within that one test, and each derived key is freed before the detach.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataKeyExpansion.h>

#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataEncrypt.h>

#include <QTest>

#include <openssl/evp.h>

using namespace tz;

namespace {

// The slow derivation computed directly with OpenSSL.
QByteArray referenceKey(const QByteArray& password, int bytes, int iterations)
{
    // PBKDF2-HMAC-SHA1 over the password with a fixed 8-byte salt, giving exactly as many bytes as
    // asked.
    QByteArray key(bytes, '\0');
    const unsigned char salt[] = {'r', '9', '#', '=', '2', 'Q', '\n', 'm'};
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), salt, sizeof salt, iterations, EVP_sha1(), bytes,
                      reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

} // namespace

class tst_TzNSDataKeyExpansion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slowKeys()
    {
        const QByteArray key256 = expandedAES256KeyFromString(QStringLiteral("pass phrase"));
        const QByteArray key128 = expandedAES128KeyFromString(QStringLiteral("pass phrase"));
        QCOMPARE(key256, referenceKey("pass phrase", 32, 34567));
        // PBKDF2 output for 16 bytes is a prefix of the 32-byte output, so the 128-bit key must be
        // the first half of the 256-bit one.
        QCOMPARE(key128, key256.first(16));
        // A null string gives a null key, not one derived from no bytes.
        QVERIFY(expandedAESKeyOfLengthFromString(128, QString()).isNull());
        // Composed and decomposed forms of the same text give the same key.
        QCOMPARE(expandedAESKeyOfLengthFromString(128, QStringLiteral("\u00e9t\u00e9")),
                 expandedAESKeyOfLengthFromString(128, QStringLiteral("e\u0301te\u0301")));
    }

    void selectorLengths()
    {
        // Selectors -1, 0 and 1 pick 16, 24 and 32 bytes for AES; for RC2 the middle choice is 5
        // bytes.
        QCOMPARE(expandedAESKeyOfLength("pw", -1).size(), 16);
        QCOMPARE(expandedAESKeyOfLength("pw", 0).size(), 24);
        QCOMPARE(expandedAESKeyOfLength("pw", 1).size(), 32);
        QCOMPARE(slowlyExpandedKeyOfType("pw", CSSM_ALGID_RC2, 0).size(), 5);
    }

    void iterationFloor()
    {
        CSSM_CSP_HANDLE csp = 0;
        QCOMPARE(cdsaCspAttach(&csp), CSSM_OK);
        // Asked counts under 1000 are raised to 1000, and counts from 1000 up are used as given,
        // so asking 1 matches the reference at 1000.
        for (const auto& [asked, used] : {std::pair{1u, 1000}, std::pair{1000u, 1000}, std::pair{1001u, 1001}}) {
            CSSM_KEY key;
            QCOMPARE(cdsaDeriveKeySlowly(csp, "pw", 2, CSSM_ALGID_AES, 128, &key, asked), CSSM_OK);
            QCOMPARE(QByteArray(reinterpret_cast<char*>(key.KeyData.Data), 16), referenceKey("pw", 16, used));
            cdsaFreeKey(csp, &key);
        }
        CSSM_KEY key;
        // A zero key length is refused, and the key's data pointer is left null.
        QCOMPARE(cdsaDeriveKeySlowly(csp, "pw", 2, CSSM_ALGID_AES, 0, &key, 1000), CSSMERR_CSP_INVALID_ATTR_KEY_LENGTH);
        QVERIFY(!key.KeyData.Data);
        QCOMPARE(cdsaCspDetach(csp), CSSM_OK);
    }

    void keyChain()
    {
        QVERIFY(expandToKeys("pw", 0).isEmpty());
        const QByteArray password("abcde");
        const QList<QByteArray> keys = expandToKeys(password, 3);
        QCOMPARE(keys.size(), 3);
        // Each key is the encryption of the key two back (the password where there is none) under
        // the key before it. Sizes follow PKCS #7 padding of the encrypted input: 5 bytes give 16,
        // and 16 bytes give 32.
        QCOMPARE(keys[0], AES256EncryptedDataWithKey(password, Data::make(password)));
        QCOMPARE(keys[1], AES256EncryptedDataWithKey(password, Data::make(keys[0])));
        QCOMPARE(keys[2], AES256EncryptedDataWithKey(keys[0], Data::make(keys[1])));
        // Asking for fewer keys gives a prefix of the longer chain.
        QCOMPARE(expandToKeys(password, 1), keys.first(1));
        QCOMPARE((QList<qsizetype>{keys[0].size(), keys[1].size(), keys[2].size()}), (QList<qsizetype>{16, 16, 32}));
        // With a 16-byte password the first two keys are 32 bytes each, and the third encrypts the
        // 32-byte first key, giving 48.
        const QList<QByteArray> longer = expandToKeys(QByteArray(16, 'p'), 3);
        QCOMPARE((QList<qsizetype>{longer[0].size(), longer[1].size(), longer[2].size()}),
                 (QList<qsizetype>{32, 32, 48}));
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataKeyExpansion)
#include "tst_TzNSDataKeyExpansion.moc"
