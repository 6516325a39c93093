/*
 * Checks the two fixed-size byte encodings of short text: tz::pascalString with
 * tz::stringWithPascalString, and tz::OSTypeFromString with tz::stringWithOSType. Data slots feed
 * rows into paired test slots. When an encoding succeeds, the result is decoded again and must
 * give back the original text. A text that does not fit shows up as a null buffer or a zero code.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringOSTypeFromString.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringPascalString.h>

#include <QTest>

using namespace Qt::StringLiterals;

// The fixed-size byte forms of short texts: Pascal strings and four-character type codes.
class TestPascalString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pascal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");

        QTest::newRow("empty") << u""_s << true;
        QTest::newRow("latin-1") << u"Caf\u00E9 \u00FF"_s << true;
        // 255 is the largest length a one-byte prefix can hold, so 256 units is the first length
        // that must fail.
        QTest::newRow("255 units") << QString(255, u'x') << true;
        QTest::newRow("256 units") << QString(256, u'x') << false;
        // U+20AC lies outside Latin-1, so it has no one-byte form and the text does not fit.
        QTest::newRow("beyond latin-1") << u"\u20AC"_s << false;
    }
    void pascal()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        const QByteArray buffer = tz::pascalString(text);
        // A null buffer is the signal that the text did not fit; an empty but non-null buffer
        // would count as fitting.
        QCOMPARE(!buffer.isNull(), fits);
        if (!fits)
            return;
        // Every fitting text gets the full 256 bytes: one length byte plus 255 bytes of room,
        // whatever the text's length.
        QCOMPARE(buffer.size(), 256);
        // Byte 0 holds the length in UTF-16 units, e.g. 6 for the latin-1 row.
        QCOMPARE(quint8(buffer.at(0)), quint8(text.size()));
        QCOMPARE(tz::stringWithPascalString(buffer), text);
    }

    void pascalLengthBeyondTheBufferIsCut()
    {
        // The length byte claims 9 but only 3 bytes follow, so the decoder reads just what the
        // buffer holds.
        const QByteArray shortBuffer("\x09"
                                     "abc",
                                     4);
        QCOMPARE(tz::stringWithPascalString(shortBuffer), u"abc"_s);
        // An empty buffer has no length byte at all and yields a null string.
        QVERIFY(tz::stringWithPascalString(QByteArray()).isNull());
    }

    void osType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("code");

        // The characters are packed first-to-last from the top byte down, as the TEXT row shows.
        QTest::newRow("TEXT") << u"TEXT"_s << quint32(0x54455854);
        QTest::newRow("trailing space") << u"ttx "_s << quint32(0x74747820);
        QTest::newRow("Mac OS Roman bytes") << u"\u00C4\u2020\u20AC\u02C7"_s << quint32(0x80A0DBFF);
        // Anything other than exactly four characters, or a character with no Mac OS Roman byte,
        // gives 0.
        QTest::newRow("too short") << u"abc"_s << quint32(0);
        QTest::newRow("too long") << u"abcde"_s << quint32(0);
        QTest::newRow("not in Mac OS Roman") << u"ab\u0100c"_s << quint32(0);
    }
    void osType()
    {
        QFETCH(QString, text);
        QFETCH(quint32, code);
        QCOMPARE(tz::OSTypeFromString(text), code);
        // 0 marks failure, so only successful rows are converted back.
        if (code != 0)
            QCOMPARE(tz::stringWithOSType(code), text);
    }

    void everyByteRoundTrips()
    {
        // Byte 0 is skipped because code 0 is the failure value; it converts to an empty string,
        // which is checked below.
        for (quint32 byte = 1; byte < 256; ++byte) {
            // Repeats one byte in all four positions, e.g. byte 0x41 gives 0x41414141.
            const quint32 code = (byte << 24) | (byte << 16) | (byte << 8) | byte;
            QCOMPARE(tz::OSTypeFromString(tz::stringWithOSType(code)), code);
        }
        QCOMPARE(tz::stringWithOSType(0), u""_s);
    }
};

QTEST_GUILESS_MAIN(TestPascalString)
#include "tst_TzNSStringPascalString.moc"
