/*
 * Tests the AES encryption helpers and the "Wrap" envelope around their cipher text. The envelope
 * has a 36-byte header: magic, a key-size word, two fill words and a SHA-1 of the body, followed
 * by the body. The plain helpers encrypt and decrypt with a key derived from the password. The
 * wrapped helpers record the key size so the password alone reads the data back. Failures answer
 * null and write lines to standard error, which the tests capture and match. The last test checks
 * the body against the openssl command-line tool.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataEncrypt.h>

#include <tzkit/Foundation/Data.h>
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataDigest.h>
#include "support/StdErrCapture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace tz;

namespace {

// Logged when the plain decryptor is handed an envelope. Tests count it to see how often an
// envelope was followed.
const QString somebodySent =
    QStringLiteral("Somebody sent -[NSData(Encrypt) decryptedDataUsing:withKeySize:withRawKey:] a wrapped data!");
// Part of the line logged for each failed decryption.
const QString decryptMessage = QStringLiteral("when decrypting");

// Makes a string password. The helpers treat strings and data passwords differently.
Id pw(const char* text)
{
    return str(QString::fromUtf8(text));
}

// Runs the openssl tool, feeding it input on stdin. It returns an empty array if the tool does not
// finish within 30 seconds or exits non-zero, so callers see failure as empty output.
QByteArray runOpenssl(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess openssl;
    openssl.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), arguments);
    openssl.write(input);
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    return openssl.readAllStandardOutput();
}

// The AES key of a password as the openssl tool derives it (PBKDF2-HMAC-SHA1, "sandGrit", 1000).
QByteArray opensslKey(const QString& password, int bits)
{
    // The kdf command prints the derived key as hex bytes separated by colons.
    const QByteArray out =
        runOpenssl({QStringLiteral("kdf"), QStringLiteral("-keylen"), QString::number(bits / 8),
                    QStringLiteral("-kdfopt"), QStringLiteral("digest:SHA1"), QStringLiteral("-kdfopt"),
                    QStringLiteral("pass:") + password, QStringLiteral("-kdfopt"), QStringLiteral("salt:sandGrit"),
                    QStringLiteral("-kdfopt"), QStringLiteral("iter:1000"), QStringLiteral("PBKDF2")});
    // Strips the colons and lowercases, giving a plain hex key that can be passed to enc -K.
    return out.trimmed().replace(':', QByteArray()).toLower();
}

// Raw-key AES-CBC with an IV of 32 hex zeros, 16 zero bytes. The round trips below pass only if
// the envelope body uses that same IV.
QStringList encArguments(bool decrypt, int bits, const QByteArray& hexKey)
{
    return {QStringLiteral("enc"),
            decrypt ? QStringLiteral("-d") : QStringLiteral("-e"),
            QStringLiteral("-aes-%1-cbc").arg(bits),
            QStringLiteral("-K"),
            QString::fromLatin1(hexKey),
            QStringLiteral("-iv"),
            QString(32, u'0')};
}

} // namespace

class tst_TzNSDataEncrypt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Padding always adds at least one byte and fills to the 16-byte block: 0 gives 16, 15 gives
    // 16, and 16 gives a full extra block, 32.
    void cipherLengths()
    {
        for (const auto& [plain, cipher] : {std::pair{0, 16}, std::pair{15, 16}, std::pair{16, 32}})
            QCOMPARE(AES128EncryptedDataWithKey(QByteArray(plain, 'x'), pw("k")).size(), cipher);
    }

    void pairsAreInverse_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("128") << 128;
        QTest::newRow("192") << 192;
        QTest::newRow("256") << 256;
        QTest::newRow("768") << 768;
    }
    void pairsAreInverse()
    {
        QFETCH(int, size);
        // 28 is passed explicitly so the zero byte and the text after it are part of the payload.
        const QByteArray payload("The payload, with a \0 inside", 28);
        // A data key, because the 768 variant does not accept a string password.
        const Id key = Data::make("password bytes");
        QByteArray cipher, plain;
        switch (size) {
        case 128:
            cipher = AES128EncryptedDataWithKey(payload, key);
            plain = AES128DecryptedDataWithKey(cipher, key);
            break;
        case 192:
            cipher = AES192EncryptedDataWithKey(payload, key);
            plain = AES192DecryptedDataWithKey(cipher, key);
            break;
        case 256:
            cipher = AES256EncryptedDataWithKey(payload, key);
            plain = AES256DecryptedDataWithKey(cipher, key);
            break;
        default:
            cipher = AES768EncryptedDataWithKey(payload, key);
            plain = AES768DecryptedDataWithKey(cipher, key);
            break;
        }
        QVERIFY(!cipher.isNull());
        QCOMPARE(plain, payload);
        // The wrapped form carries its size: the password alone reads it back.
        const QByteArray wrapped = wrappedAESEncryptedDataWithPass(payload, key, size);
        // The size read back from the header must equal the size asked for, from 128 up to 768.
        QCOMPARE(wrapperKeySize(wrapped), quint32(size));
        QCOMPARE(decryptedWrappedAESDataWithKey(wrapped, key), payload);
    }

    void stringPasswordIsItsNfdUtf8()
    {
        const QByteArray payload("payload");
        const QByteArray cipher = AES256EncryptedDataWithKey(payload, str(QStringLiteral("m\u00fcde")));
        QCOMPARE(AES256DecryptedDataWithKey(cipher,
                                            Data::make("mu\xcc\x88"
                                                       "de")),
                 payload);
        // Same bytes, same cipher: data "abc" and string "abc" give identical output, so
        // encryption is deterministic for a given password.
        QCOMPARE(AES192EncryptedDataWithKey(payload, Data::make("abc")),
                 AES192EncryptedDataWithKey(payload, pw("abc")));
        // The chained form needs data: a string password gives null.
        QVERIFY(AES768EncryptedDataWithKey(payload, pw("abc")).isNull());
        QVERIFY(wrappedAES768EncryptedDataWithKey(payload, pw("abc")).isNull());
    }

    void envelopeLayout()
    {
        const QByteArray envelope = wrappedAES256EncryptedDataWithKey(QByteArray("12345"), pw("pw"));
        QCOMPARE(envelope.size(), 52);
        // "Wrap" is 57726170, the size word 00000100 is 256, and two fill words 7fffffff follow.
        // The SHA-1 of the body fills bytes 16 to 35.
        QCOMPARE(envelope.first(16).toHex(),
                 QByteArray("577261700000010"
                            "07fffffff7fffffff"));
        // The body starts after the 36-byte header and is the plain AES-256 cipher text, 16 bytes
        // for the 5-byte payload, giving 52 in all.
        const QByteArray body = envelope.sliced(36);
        QCOMPARE(envelope.sliced(hashOffset(), hashSize()), sha1Digest(body));
        QCOMPARE(body, AES256EncryptedDataWithKey(QByteArray("12345"), pw("pw")));

        const Id dataKey = Data::make("pw");
        // The size word is written big-endian: 768 appears as 00000300.
        QCOMPARE(wrappedAES768EncryptedDataWithKey(QByteArray("x"), dataKey).sliced(4, 4).toHex(),
                 QByteArray("00000300"));
        // Selectors map to sizes before writing: -1 becomes 128 (0x80) and 1 becomes 256 (0x100).
        QCOMPARE(wrappedAESEncryptedDataWithPass(QByteArray("x"), dataKey, -1).sliced(4, 4).toHex(),
                 QByteArray("00000080"));
        QCOMPARE(wrappedAESEncryptedDataWithPass(QByteArray("x"), dataKey, 1).sliced(4, 4).toHex(),
                 QByteArray("00000100"));
        // Sizes the reader would refuse are not written.
        QVERIFY(wrappedAESEncryptedDataWithPass(QByteArray("x"), dataKey, 512).isNull());
        QVERIFY(wrappedAESEncryptedDataWithPass(QByteArray("x"), dataKey, 64).isNull());
    }

    void wrapperKeySizes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("size");
        // After magic and size: the two fill words and 20 zero bytes where the digest goes, 36
        // bytes in all.
        const QByteArray fills = QByteArray::fromHex("7fffffff7fffffff") + QByteArray(20, '\0');
        const auto header = [&](const char* sizeHex) { return "Wrap" + QByteArray::fromHex(sizeHex) + fills; };
        // With no body after the header the data is not treated as an envelope and reads as size
        // 0.
        QTest::newRow("header only") << header("00000100") << 0u;
        QTest::newRow("one body byte") << header("00000100") + 'b' << 256u;
        QTest::newRow("768") << header("00000300") + 'b' << 768u;
        QTest::newRow("512 refused") << header("00000200") + 'b' << 0u;
        // Selector values stored in the header are mapped on reading: 0 gives 192, 1 gives 256 and
        // -1 gives 128.
        QTest::newRow("selector 0") << header("00000000") + 'b' << 192u;
        QTest::newRow("selector 1") << header("00000001") + 'b' << 256u;
        QTest::newRow("selector -1") << header("ffffffff") + 'b' << 128u;
        // The magic is case-sensitive: "wrap" is not recognised.
        QTest::newRow("wrong magic") << "wrap" + header("00000100").sliced(4) + 'b' << 0u;
        QTest::newRow("short") << QByteArray("Wrap") << 0u;
        QTest::newRow("empty") << QByteArray() << 0u;
    }
    void wrapperKeySizes()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint32, size);
        QCOMPARE(wrapperKeySize(data), size);
    }

    void plainDecryptionReadsEnvelopes()
    {
        const QByteArray envelope = wrappedAES128EncryptedDataWithKey(QByteArray("inside"), pw("pw"));
        StdErrCapture capture;
        // Algorithm and size are ignored for an envelope.
        const QByteArray plain = decryptedDataUsing(envelope, CSSM_ALGID_DES, 64, pw("pw"));
        QCOMPARE(plain, QByteArray("inside"));
        QVERIFY(QString::fromUtf8(capture.text()).contains(somebodySent));
    }

    void tamperedEnvelopes()
    {
        const QByteArray envelope = wrappedAES256EncryptedDataWithKey(QByteArray("payload of some length"), pw("pw"));
        // Bytes 8 and 12 lie in the fill words, and 16 and 35 lie in the digest. The reader does
        // not check either, so flipping them still decrypts.
        for (const qsizetype at : {8, 12, 16, 35}) { // fill words and digest are not examined
            QByteArray changed = envelope;
            changed[at] = char(changed[at] ^ 0x55);
            QCOMPARE(decryptedWrappedAESDataWithKey(changed, pw("pw")), QByteArray("payload of some length"));
        }
        QByteArray changed = envelope;
        // Changing the last cipher byte breaks the padding, so decryption fails.
        changed[changed.size() - 1] = char(changed[changed.size() - 1] ^ 0x55);
        StdErrCapture capture;
        QVERIFY(decryptedWrappedAESDataWithKey(changed, pw("pw")).isNull());
        QVERIFY(decryptedWrappedAESDataWithKey(envelope, pw("wrong")).isNull());
        const QString log = QString::fromUtf8(capture.text());
        // The corrupted body and the wrong password each log one decryption failure.
        QCOMPARE(log.count(decryptMessage), 2);
        QVERIFY(log.contains(QStringLiteral("\"TzNSDataEncrypt.cpp\",#")));
        QVERIFY(log.contains(QStringLiteral(
            "(-[NSData(Encrypt) decryptedDataUsing:withKeySize:withRawKey:]) The data could not be decrypted. "
            "The Security Framework returned the error message \"")));
    }

    void notEnvelopes()
    {
        StdErrCapture capture;
        // Data without the magic is not an envelope: the wrapped reader answers null and logs
        // nothing.
        QVERIFY(
            decryptedWrappedAESDataWithKey(QByteArray("no magic here, but long enough to be one"), pw("pw")).isNull());
        QVERIFY(decryptedWrappedAESDataWithKey(QByteArray("Wrap"), pw("pw")).isNull());
        QVERIFY(QString::fromUtf8(capture.text()).isEmpty());
        // Short data starting with the magic is plain cipher text.
        const QByteArray shortWrap("Wrap and 16 more");
        QCOMPARE(wrapperKeySize(shortWrap), 0u);
        QVERIFY(!QString::fromUtf8(capture.text()).contains(somebodySent));
    }

    void refusedEnvelopeLogsThenFails()
    {
        QByteArray envelope = wrappedAES256EncryptedDataWithKey(QByteArray("x"), pw("pw"));
        // Byte 6 is in the size word, making it 0x00000200, which is 512 and refused.
        envelope[6] = 2; // 512
        StdErrCapture capture;
        // The plain decryptor still recognises the envelope and logs that, then fails on the
        // refused size.
        QVERIFY(decryptedDataUsing(envelope, CSSM_ALGID_AES, 256, pw("pw")).isNull());
        QVERIFY(QString::fromUtf8(capture.text()).contains(somebodySent));
    }

    // A body that itself starts like an envelope is cipher text, not a second envelope: the
    // reader must not follow it (nested headers once recursed without bound).
    void nestedHeadersDoNotRecurse()
    {
        // 4 bytes of magic, size 256, and 28 bytes of 0x7f make one full 36-byte header.
        const QByteArray header = "Wrap" + QByteArray::fromHex("00000100") + QByteArray(28, '\x7f');
        QByteArray nested;
        // 20000 headers in a row. Each body again starts with a header, so following bodies as
        // envelopes would nest 20000 deep.
        for (int i = 0; i < 20000; ++i)
            nested += header;
        nested += QByteArray(16, 'b');
        StdErrCapture capture;
        QVERIFY(decryptedWrappedAESDataWithKey(nested, pw("pw")).isNull());
        QVERIFY(decryptedDataUsing(nested, CSSM_ALGID_AES, 256, pw("pw")).isNull());
        // Only the plain decryptor's single look at the outer envelope logs. The body is
        // decrypted, and fails, as cipher text.
        QCOMPARE(QString::fromUtf8(capture.text()).count(somebodySent), 1);
    }

    void blowfishIsNotSupported()
    {
        const QByteArray cipher = AES256EncryptedDataWithKey(QByteArray("x"), pw("pw"));
        StdErrCapture capture;
        // The Blowfish reader answers null and logs the same decryption failure line.
        QVERIFY(blowfish256DecryptedDataWithKey(cipher, pw("pw")).isNull());
        QVERIFY(QString::fromUtf8(capture.text()).contains(decryptMessage));
    }

    // The envelope body is plain AES-CBC: the openssl tool reads it given the PBKDF2 key it
    // derives itself, and its own cipher text, wrapped by hand, reads back here.
    void interoperatesWithOpensslTool_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("128") << 128;
        QTest::newRow("256") << 256;
    }
    void interoperatesWithOpensslTool()
    {
        QFETCH(int, size);
        // Fails rather than skips when the openssl tool is not on the PATH.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(), "the openssl tool is missing");
        const QString password = QStringLiteral("correct horse battery");
        const QByteArray hexKey = opensslKey(password, size);
        // Two hex digits per key byte, so a 256-bit key is 64 characters.
        QCOMPARE(hexKey.size(), size / 4);

        const QByteArray payload("Interoperable payload: 0123456789abcdef!");
        const QByteArray envelope = wrappedAESEncryptedDataWithPass(payload, str(password), size);
        // The openssl tool, given the same PBKDF2 key, must read the body that follows the header.
        QCOMPARE(runOpenssl(encArguments(true, size, hexKey), envelope.sliced(wrapperLength())), payload);

        const QByteArray theirs = runOpenssl(encArguments(false, size, hexKey), payload);
        QVERIFY(!theirs.isEmpty());
        // Size word as 8 big-endian hex digits, then 28 zero bytes. The fill words and digest are
        // not examined, so zeros are accepted.
        QByteArray handWrapped = "Wrap" + QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0'))
            + QByteArray(28, '\0') + theirs;
        // The password alone must read cipher text produced by the openssl tool.
        QCOMPARE(decryptedWrappedAESDataWithKey(handWrapped, str(password)), payload);
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataEncrypt)
#include "tst_TzNSDataEncrypt.moc"
