/*
 * Tests the byte obscuring of strings: each ASCII unit becomes one byte XORed with 0x4E and
 * round-trips exactly. Non-ASCII text comes back with accents dropped or with a question mark in
 * place of the character.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSStringObscuredString.h>

#include <QTest>

using namespace tz;

class tst_TzNSStringObscuredString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asciiRoundTrip()
    {
        QString all;
        for (char16_t c = 0; c < 128; ++c)
            all.append(QChar(c));
        const QByteArray obscured = obscuredString(all);
        QCOMPARE(obscured.size(), all.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            // 0x4E is nonzero, so no byte may equal its own character.
            QVERIFY(obscured[i] != char(all[i].unicode()));
            QCOMPARE(uchar(obscured[i]), uchar(all[i].unicode() ^ 0x4E));
        }
        QCOMPARE(unobscuredStringFromData(obscured), all);
        // Obscuring the decoded text gives the same bytes again, so on ASCII the mapping is
        // one-to-one.
        QCOMPARE(obscuredString(unobscuredStringFromData(obscured)), obscured);
    }

    void empty()
    {
        QVERIFY(obscuredString(QString()).isEmpty());
        QVERIFY(unobscuredStringFromData(QByteArray()).isEmpty());
    }

    void nonAsciiIsLossy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("back");
        QTest::newRow("accented letter") << QStringLiteral("caf\u00e9") << QStringLiteral("cafe");
        QTest::newRow("decomposed accent") << QStringLiteral("cafe\u0301") << QStringLiteral("cafe");
        QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << QStringLiteral("5?");
        // A surrogate pair comes back as a single question mark, not two.
        QTest::newRow("emoji pair") << QStringLiteral("a\U0001F600b") << QStringLiteral("a?b");
    }
    void nonAsciiIsLossy()
    {
        QFETCH(QString, text);
        QFETCH(QString, back);
        QCOMPARE(unobscuredStringFromData(obscuredString(text)), back);
    }

    // 0x80 ^ 0x4E decodes to a byte outside ASCII, which makes the whole result null.
    void foreignBytesGiveNull() { QVERIFY(unobscuredStringFromData(QByteArray(1, char(0x80 ^ 0x4E))).isNull()); }
};

QTEST_APPLESS_MAIN(tst_TzNSStringObscuredString)
#include "tst_TzNSStringObscuredString.moc"
