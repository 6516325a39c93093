/*
 * Tests the MD5 helpers: a bare digest, and a 16-byte digest trailer that is appended, then
 * checked or stripped. The checks must refuse any changed byte, input shorter than a digest, and a
 * digest of the wrong length.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataMD5.h>

#include <QTest>

using namespace tz;

class tst_TzNSDataMD5 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void digestOfData()
    {
        QCOMPARE(MD5ForData(QByteArray()).toHex(), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(MD5ForData(QByteArray("abc")).toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    }

    void trailerRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("one byte") << QByteArray("x");
        // At 56 bytes, MD5's padding and length field no longer fit in the same 64-byte block.
        QTest::newRow("56 bytes") << QByteArray(56, 'q');
        QTest::newRow("binary") << QByteArray::fromHex("00ff10ee80017f");
    }
    void trailerRoundTrip()
    {
        QFETCH(QByteArray, payload);
        const QByteArray protectedData = dataWithAppendedMD5(payload);
        // The trailer adds exactly the 16 digest bytes after the payload, and nothing else.
        QCOMPARE(protectedData.size(), payload.size() + 16);
        QCOMPARE(protectedData.last(16), MD5ForData(payload));
        QVERIFY(dataChecksWithMD5(protectedData));
        QCOMPARE(dataMinusMD5(protectedData), payload);
        // Stripping the trailer from an empty payload still gives an empty, non-null array.
        QVERIFY(!dataMinusMD5(protectedData).isNull());
        QVERIFY(dataChecksWithMD5(payload, MD5ForData(payload)));
    }

    void anyChangedByteFails()
    {
        const QByteArray protectedData = dataWithAppendedMD5(QByteArray("payload"));
        for (qsizetype i = 0; i < protectedData.size(); ++i) {
            QByteArray changed = protectedData;
            // Flipping the low bit of any byte, in the payload or in the trailer, must fail the
            // check.
            changed[i] = char(changed[i] ^ 0x01);
            QVERIFY2(!dataChecksWithMD5(changed), qPrintable(QString::number(i)));
        }
    }

    void shortAndMismatchedInput()
    {
        // 16 bytes check only when they are the MD5 of nothing.
        QVERIFY(dataChecksWithMD5(MD5ForData(QByteArray())));
        QVERIFY(!dataChecksWithMD5(QByteArray(16, 'a')));
        // Under 16 bytes there is no room for a trailer, so the check fails and stripping gives an
        // empty array.
        for (const QByteArray& shortData : {QByteArray(), QByteArray(""), QByteArray(15, 'a')}) {
            QVERIFY(!dataChecksWithMD5(shortData));
            QCOMPARE(dataMinusMD5(shortData), QByteArray(""));
        }
        const QByteArray digest = MD5ForData(QByteArray("abc"));
        // A digest one byte short or one byte long never matches, and neither does an empty one.
        QVERIFY(!dataChecksWithMD5(QByteArray("abc"), digest.first(15)));
        QVERIFY(!dataChecksWithMD5(QByteArray("abc"), digest + 'x'));
        QVERIFY(!dataChecksWithMD5(QByteArray("abc"), QByteArray()));
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataMD5)
#include "tst_TzNSDataMD5.moc"
