#include <tzkit/Foundation/FileName.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The escapes of these bytes.
QString escapes(std::initializer_list<unsigned char> bytes)
{
    QString text;
    for (const unsigned char byte : bytes)
        text += QChar(char16_t(0xdc00 + byte));
    return text;
}

} // namespace

class tst_FileName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every name of one and two bytes, and of three with a byte that cannot start UTF-8 in the
    // middle, comes back as it was.
    void everyShortNameRoundTrips()
    {
        for (int a = 1; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                QByteArray name(1, char(a));
                if (b)
                    name += char(b);
                QCOMPARE(tz::encodeFileName(tz::decodeFileName(name)), name);
                const QByteArray longer = name + "\x80" + name;
                QCOMPARE(tz::encodeFileName(tz::decodeFileName(longer)), longer);
            }
        }
    }

    void decodesAsTheFileSystemHoldsNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("ASCII") << QByteArray("/tmp/a b") << u"/tmp/a b"_s;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x98\x80") << u"café 😀"_s;
        QTest::newRow("FF FE") << QByteArray("p\xff\xfe") << u"p"_s + escapes({0xff, 0xfe});
        QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9") << u"caf"_s + escapes({0xe9});
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << escapes({0xed, 0xa0, 0x80});
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << escapes({0xc0, 0xaf});
        QTest::newRow("cut short") << QByteArray("a\xe2\x82") << u"a"_s + escapes({0xe2, 0x82});
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << escapes({0xf4, 0x90, 0x80, 0x80});
        // A pair whose low half lies in the escapes' range is a character, not two bytes.
        QTest::newRow("U+1F480") << QByteArray("\xf0\x9f\x92\x80") << u"\U0001F480"_s;
    }
    void decodesAsTheFileSystemHoldsNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(tz::decodeFileName(bytes), name);
        QCOMPARE(tz::encodeFileName(name), bytes);
    }
};

QTEST_APPLESS_MAIN(tst_FileName)
#include "tst_FileName.moc"
