/*
 * Tests conversion between Unicode names and length-prefixed Mac OS Roman names, whose first byte
 * counts the bytes after it. toHFS covers the accepted encodings 0 and 0xFFFF, the 31-byte limit,
 * unmappable text, and lossy mode, where each character that cannot be mapped becomes "?". A
 * failed call must leave its output untouched. everyByteRoundTrips decodes and re-encodes all 256
 * byte values one at a time. fromHFSErrors checks short, empty, wrongly encoded and null cases,
 * and that bytes past the count are ignored.
 */
#include <tzkit/Carbon/HFSNames.h>

#include <QTest>

using namespace Qt::StringLiterals;

class TestHFSNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toHFS_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("encoding");
        QTest::addColumn<bool>("lossy");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("hfs");

        QTest::newRow("ascii") << u"Read Me"_s << 0u << false << 0 << QByteArray("\x07Read Me");
        // As the expected bytes show, é is 0x8E and ™ is 0xAA. The length byte is 8: R, é, s, u,
        // m, é, space and ™.
        QTest::newRow("system encoding is Mac OS Roman")
            << u"R\u00e9sum\u00e9 \u2122"_s << 0xFFFFu << false << 0 << QByteArray("\x08R\x8Esum\x8E \xAA");
        // An empty name is a single zero length byte.
        QTest::newRow("empty") << u""_s << 0u << false << 0 << QByteArray(1, '\0');
        QTest::newRow("31 bytes") << QString(31, u'a') << 0u << false << 0
                                  << QByteArray(1, '\x1F') + QByteArray(31, 'a');
        // 32 bytes is one more than the limit of 31, so it is answered -37.
        QTest::newRow("32 bytes") << QString(32, u'a') << 0u << false << -37 << QByteArray();
        QTest::newRow("not in Mac OS Roman") << u"\u65e5\u672c"_s << 0u << false << -37 << QByteArray();
        // Each of the two unmappable characters becomes "?", giving the length 3.
        QTest::newRow("lossy") << u"a\u65e5\u672c"_s << 0u << true << 0
                               << QByteArray("\x03"
                                             "a??");
        // U+1F600 is two UTF-16 units but yields one "?", so the length is 3, not 4.
        QTest::newRow("lossy surrogate pair is one character")
            << u"x\U0001F600y"_s << 0u << true << 0 << QByteArray("\x03x?y");
        QTest::newRow("other encoding") << u"abc"_s << 1u << false << -50 << QByteArray();
    }
    void toHFS()
    {
        QFETCH(QString, name);
        QFETCH(uint, encoding);
        QFETCH(bool, lossy);
        QFETCH(int, status);
        QFETCH(QByteArray, hfs);
        QByteArray out = "unchanged";
        QCOMPARE(int(tz::UnicodeNameGetHFSName(name, encoding, lossy, &out)), status);
        // On failure, out still holds its starting text.
        QCOMPARE(out, status == 0 ? hfs : QByteArray("unchanged"));
        // A null output is answered -50 even for input that otherwise converts.
        QCOMPARE(int(tz::UnicodeNameGetHFSName(name, encoding, lossy, nullptr)), -50);
    }

    void everyByteRoundTrips()
    {
        for (int byte = 0; byte < 256; ++byte) {
            // A one-byte name for each value, zero included, must decode to one character and
            // encode back to the same bytes, so each byte has its own character.
            const QByteArray hfs = QByteArray("\x01") + char(byte);
            QString name;
            QCOMPARE(int(tz::HFSNameGetUnicodeName(hfs, 0, &name)), 0);
            QCOMPARE(name.size(), 1);
            QByteArray back;
            QCOMPARE(int(tz::UnicodeNameGetHFSName(name, 0, false, &back)), 0);
            QCOMPARE(back, hfs);
        }
    }

    void fromHFSErrors()
    {
        QString name = u"unchanged"_s;
        // The count 5 claims more bytes than the 3 that follow, so it is answered -37.
        QCOMPARE(int(tz::HFSNameGetUnicodeName(QByteArray("\x05"
                                                          "abc"),
                                               0, &name)),
                 -37);
        // Input without even a length byte is answered -50.
        QCOMPARE(int(tz::HFSNameGetUnicodeName(QByteArray(), 0, &name)), -50);
        QCOMPARE(int(tz::HFSNameGetUnicodeName(QByteArray("\x01"
                                                          "a"),
                                               7, &name)),
                 -50);
        // None of the three failed calls wrote to name.
        QCOMPARE(name, u"unchanged"_s);
        QCOMPARE(int(tz::HFSNameGetUnicodeName(QByteArray("\x01"
                                                          "a"),
                                               0, nullptr)),
                 -50);
        // Bytes past the counted length are not part of the name.
        QCOMPARE(int(tz::HFSNameGetUnicodeName(QByteArray("\x02"
                                                          "a\x8Ezzz"),
                                               0xFFFF, &name)),
                 0);
        // With encoding 0xFFFF, 0x8E decodes to é, and "zzz" after the two counted bytes is
        // dropped.
        QCOMPARE(name, u"a\u00e9"_s);
    }
};

QTEST_GUILESS_MAIN(TestHFSNames)
#include "tst_HFSNames.moc"
