#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>

#include "support/VectorPathsToggle.h"

#include <QTest>

#include <string_view>
#include <vector>

using namespace tz;

class tst_TzNSDataHexadecimalRepresentation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writing()
    {
        QCOMPARE(hexadecimalRepresentation(QByteArray::fromHex("00abff")), QStringLiteral("00ABFF"));
        QVERIFY(hexadecimalRepresentation(QByteArray()).isEmpty());
        QVERIFY(hexadecimalRepresentation(QByteArray("")).isEmpty());
        // Long enough for the vector path and its scalar tail: same as Qt's, upper-cased.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        all.append(all.first(7));
        QCOMPARE(hexadecimalRepresentation(all), QString::fromLatin1(all.toHex().toUpper()));
    }

    void allBytesRoundTrip()
    {
        for (int offset = 0; offset < 17; ++offset) {
            QByteArray all;
            for (int b = 0; b < 256 + offset; ++b)
                all.append(char(b));
            QCOMPARE(dataWithHexadecimalRepresentation(hexadecimalRepresentation(all)), all);
        }
    }

    // Every length across the vector blocks (16 to 64 bytes, 32 to 128 digits) and their tails,
    // and all 256 byte values: each path writes what the portable one writes and reads it back.
    void everyPathAgrees()
    {
        QList<QByteArray> samples = samplesUpTo(300);
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        samples.append(all + all);
        for (const tz::VectorPath path : vectorPathsToCompare()) {
            for (const QByteArray& bytes : samples) {
                const QString text = withVectorPath(path, [&] { return hexadecimalRepresentation(bytes); });
                QCOMPARE(text, QString::fromLatin1(bytes.toHex().toUpper()));
                const QByteArray read = withVectorPath(path, [&] { return dataWithHexadecimalRepresentation(text); });
                QCOMPARE(read.isNull(), bytes.isEmpty());
                QCOMPARE(read, bytes);
                QCOMPARE(withVectorPath(path, [&] { return dataWithHexadecimalRepresentation(text.toLower()); }), bytes);
            }
        }
    }

    // Text of several MiB goes past the caches from the first cache line it starts; wherever the
    // buffer begins, every path writes all of it as the portable one does, and nothing beyond.
    void everyPathWritesLargeTextAtAnyAlignment()
    {
        QRandomGenerator random(11);
        const QByteArray bytes = randomBytes((1 << 20) + 37, random);
        const QString expected = QString::fromLatin1(bytes.toHex().toUpper());
        for (const tz::VectorPath path : vectorPathsToCompare()) {
            for (const qsizetype offset : {0, 1, 2, 6, 30}) {
                std::vector<char16_t> buffer(std::size_t(offset + expected.size() + 1), u'#');
                withVectorPath(path, [&] {
                    writeHexadecimal(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                                     buffer.data() + offset);
                    return 0;
                });
                QCOMPARE(QStringView(buffer.data() + offset, expected.size()), expected);
                QCOMPARE(buffer.back(), u'#');
            }
        }
    }

    // One character put anywhere in a long text: every path answers as the portable one, null
    // for a non-digit (also for units whose low byte or low 7 bits are a digit), the same bytes
    // for white space.
    void everyPathReadsOddCharactersAlike()
    {
        const QByteArray bytes = samplesUpTo(150).last();
        const QString text = hexadecimalRepresentation(bytes);
        const char16_t odd[] = {u'G', u'g', u'/', u':', u'@', u'`', 0x00, 0x7F, 0x80, 0xB0, 0xC1, 0x130,
                                0x8030, 0xFF10, u' ', u'\n', u'\t', u'\r', u'\v', u'\f'};
        for (const char16_t c : odd) {
            for (qsizetype at = 0; at <= text.size(); ++at) {
                QString changed = text;
                changed.insert(at, QChar(c));
                const QByteArray portable =
                    withVectorPath(tz::VectorPath::Portable, [&] { return dataWithHexadecimalRepresentation(changed); });
                QCOMPARE(portable.isNull(), std::u16string_view(u" \t\n\v\f\r").find(c) == std::u16string_view::npos);
                for (const tz::VectorPath path : vectorPathsToCompare()) {
                    const QByteArray read = withVectorPath(path, [&] { return dataWithHexadecimalRepresentation(changed); });
                    QCOMPARE(read.isNull(), portable.isNull());
                    QCOMPARE(read, portable);
                }
            }
        }
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // null: the reader refuses
        const QByteArray expected = QByteArray::fromHex("00abff");
        QTest::newRow("lower case") << QStringLiteral("00abff") << expected;
        QTest::newRow("upper case") << QStringLiteral("00ABFF") << expected;
        QTest::newRow("line feed between pairs") << QStringLiteral("00 AB\nff") << expected;
        QTest::newRow("blanks around and inside a pair") << QStringLiteral(" \t0 0AB\r\v\fff ") << expected;
        QTest::newRow("odd digit count") << QStringLiteral("00A") << QByteArray();
        QTest::newRow("empty") << QStringLiteral("") << QByteArray();
        QTest::newRow("null") << QString() << QByteArray();
        QTest::newRow("blanks only") << QStringLiteral("   \n ") << QByteArray();
        QTest::newRow("letter G") << QStringLiteral("00G0") << QByteArray();
        QTest::newRow("prefix 0x") << QStringLiteral("0x00") << QByteArray();
        QTest::newRow("non-ASCII") << QStringLiteral("00\u00e9") << QByteArray();
        QTest::newRow("fullwidth digit") << QStringLiteral("0\uff10") << QByteArray();
        QTest::newRow("NUL") << QString(QStringLiteral("00") + QChar(0) + QStringLiteral("0")) << QByteArray();
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray result = dataWithHexadecimalRepresentation(text);
        QCOMPARE(result.isNull(), bytes.isNull());
        QCOMPARE(result, bytes);
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataHexadecimalRepresentation)
#include "tst_TzNSDataHexadecimalRepresentation.moc"
