#include <tzkit/Foundation_Additions/NSData/TzNSDataBase64Encoding.h>

#include "support/VectorPathsToggle.h"

#include <QTest>

#include <vector>

using namespace tz;

class tst_TzNSDataBase64Encoding : public QObject
{
    Q_OBJECT

    // What the reader gives for the text of bytes with "=" put before character `at`: the whole
    // groups before it, then the bytes a pending group of 2 or 3 values holds, or for 1 value a
    // byte of its 6 bits.
    static QByteArray readUpToPad(const QByteArray& bytes, qsizetype at)
    {
        const qsizetype whole = at / 4 * 3;
        if (whole >= bytes.size())
            return bytes;
        if (at % 4 == 1)
            return bytes.first(whole) + char(bytes[whole] & 0xFC);
        return bytes.first(std::min(bytes.size(), whole + std::max<qsizetype>(at % 4 - 1, 0)));
    }

private Q_SLOTS:
    // RFC 4648, section 10, and the three letters of "Man".
    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray("") << QString();
        QTest::newRow("f") << QByteArray("f") << QStringLiteral("Zg==");
        QTest::newRow("fo") << QByteArray("fo") << QStringLiteral("Zm8=");
        QTest::newRow("foo") << QByteArray("foo") << QStringLiteral("Zm9v");
        QTest::newRow("foob") << QByteArray("foob") << QStringLiteral("Zm9vYg==");
        QTest::newRow("fooba") << QByteArray("fooba") << QStringLiteral("Zm9vYmE=");
        QTest::newRow("foobar") << QByteArray("foobar") << QStringLiteral("Zm9vYmFy");
        QTest::newRow("Man") << QByteArray("Man") << QStringLiteral("TWFu");
        QTest::newRow("Ma") << QByteArray("Ma") << QStringLiteral("TWE=");
        QTest::newRow("M") << QByteArray("M") << QStringLiteral("TQ==");
    }
    void publishedVectors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(base64EncodingWithLineLength(bytes, 0), text);
        QCOMPARE(dataWithBase64EncodedString(text), bytes);
    }

    void lineBreaks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<quint32>("lineLength");
        QTest::addColumn<QList<int>>("lines"); // characters per line; -1 marks a final line without "\n"
        QTest::newRow("57 bytes at 76") << 57 << 76u << QList<int>{76};
        QTest::newRow("58 bytes at 76") << 58 << 76u << QList<int>{76, -4};
        QTest::newRow("line length 10 rounds up to 12") << 20 << 10u << QList<int>{12, 12, -4};
        QTest::newRow("line length 1 gives groups of 4") << 6 << 1u << QList<int>{4, 4};
        QTest::newRow("no line length") << 300 << 0u << QList<int>{-400};
        QTest::newRow("huge line length") << 10 << 0xFFFFFFFFu << QList<int>{-16};
        QTest::newRow("empty") << 0 << 76u << QList<int>{};
    }
    void lineBreaks()
    {
        QFETCH(int, length);
        QFETCH(quint32, lineLength);
        QFETCH(QList<int>, lines);
        QByteArray bytes;
        for (int i = 0; i < length; ++i)
            bytes.append(char(i * 37));
        const QString text = base64EncodingWithLineLength(bytes, lineLength);
        QString expected;
        const QString plain = QString::fromLatin1(bytes.toBase64());
        qsizetype at = 0;
        for (const int line : lines) {
            expected += plain.mid(at, qAbs(line));
            at += qAbs(line);
            if (line > 0)
                expected += u'\n';
        }
        QCOMPARE(text, expected);
        QVERIFY(!text.contains(u'\r'));
        QCOMPARE(dataWithBase64EncodedString(text), bytes);
    }

    void allBytesRoundTrip()
    {
        for (int offset = 0; offset < 3; ++offset) {
            QByteArray all;
            for (int b = 0; b < 256 + offset; ++b)
                all.append(char(b));
            for (const quint32 lineLength : {0u, 4u, 64u, 76u})
                QCOMPARE(dataWithBase64EncodedString(base64EncodingWithLineLength(all, lineLength)), all);
        }
    }

    // Every length across the vector blocks (12 to 48 bytes, 16 to 64 characters) and their
    // tails, all 256 byte values, lines that split blocks (28 and 32 characters: the longest lines
    // with two line feeds in 32 units and the shortest with one): each path writes what the
    // portable one writes and reads it back.
    void everyPathAgrees()
    {
        QList<QByteArray> samples = samplesUpTo(300);
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        samples.append(all + all);
        for (const quint32 lineLength : {0u, 1u, 4u, 28u, 32u, 60u, 64u, 76u, 77u, 0xFFFFFFFFu}) {
            for (const QByteArray& bytes : samples) {
                const QString portable = withVectorPath(tz::VectorPath::Portable,
                                                        [&] { return base64EncodingWithLineLength(bytes, lineLength); });
                if (lineLength == 0)
                    QCOMPARE(portable, QString::fromLatin1(bytes.toBase64()));
                for (const tz::VectorPath path : vectorPathsToCompare()) {
                    const QString text = withVectorPath(path, [&] { return base64EncodingWithLineLength(bytes, lineLength); });
                    QCOMPARE(text, portable);
                    QCOMPARE(withVectorPath(path, [&] { return dataWithBase64EncodedString(text); }), bytes);
                }
            }
        }
    }

    // Text of several MiB, also in short lines, goes past the caches from the first cache line it
    // starts; wherever the buffer begins, every path writes all of it as the portable one does,
    // and nothing beyond.
    void everyPathWritesLargeTextAtAnyAlignment()
    {
        QRandomGenerator random(11);
        const QByteArray bytes = randomBytes((3 << 19) + 77, random);
        for (const quint32 lineLength : {0u, 1u, 28u, 32u, 76u, 1u << 22}) {
            const QString expected = withVectorPath(tz::VectorPath::Portable,
                                                    [&] { return base64EncodingWithLineLength(bytes, lineLength); });
            for (const tz::VectorPath path : vectorPathsToCompare()) {
                for (const qsizetype offset : {0, 2, 4, 12, 30}) {
                    std::vector<char16_t> buffer(std::size_t(offset + expected.size() + 1), u'#');
                    withVectorPath(path, [&] {
                        writeBase64(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), lineLength,
                                    buffer.data() + offset);
                        return 0;
                    });
                    QCOMPARE(QStringView(buffer.data() + offset, expected.size()), expected);
                    QCOMPARE(buffer.back(), u'#');
                }
            }
        }
    }

    // One character put anywhere in a long text must not shift the groups around it; every
    // path reads what the portable one reads: the same bytes past a stray character, the bytes
    // before a pad, nothing for a non-ASCII unit (also for those whose low byte or low 7 bits are
    // in the alphabet).
    void oddCharacterAtEveryPosition()
    {
        const QByteArray bytes = samplesUpTo(200).last();
        const QString text = base64EncodingWithLineLength(bytes, 0);
        const char16_t odd[] = {u'\n', u'*', u' ', u'-', u'_', 0x00, 0x7F, u'=', 0x80, 0xC1, 0x141, 0x8041, 0xFF21};
        for (const char16_t c : odd) {
            for (qsizetype at = 0; at <= text.size(); ++at) {
                QString changed = text;
                changed.insert(at, QChar(c));
                const QByteArray portable =
                    withVectorPath(tz::VectorPath::Portable, [&] { return dataWithBase64EncodedString(changed); });
                if (c == u'=')
                    QCOMPARE(portable, readUpToPad(bytes, at));
                else if (c < 0x80)
                    QCOMPARE(portable, bytes);
                else
                    QCOMPARE(portable, QByteArray(""));
                for (const tz::VectorPath path : vectorPathsToCompare())
                    QCOMPARE(withVectorPath(path, [&] { return dataWithBase64EncodedString(changed); }), portable);
            }
        }
    }

    void lenientReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two lines") << QStringLiteral("TWFu\nTWE=") << QByteArray("ManMa");
        QTest::newRow("stops at the first pad") << QStringLiteral("TQ==TWFu") << QByteArray("M");
        QTest::newRow("unpadded tail dropped") << QStringLiteral("TWFuTQ") << QByteArray("Man");
        QTest::newRow("stray characters skipped") << QStringLiteral("T*W#F u") << QByteArray("Man");
        QTest::newRow("CR LF and tabs") << QStringLiteral("TW\r\nFu\t") << QByteArray("Man");
        QTest::newRow("pad after one value") << QStringLiteral("TWFuT=") << QByteArray("Man") + char(0x4C);
        QTest::newRow("pad first") << QStringLiteral("=TWFu") << QByteArray("");
        QTest::newRow("null") << QString() << QByteArray("");
        QTest::newRow("non-ASCII anywhere") << QStringLiteral("TWFu\u00e9") << QByteArray("");
        QTest::newRow("non-ASCII after the pad") << QStringLiteral("TQ==\u00e9") << QByteArray("");
        QTest::newRow("only garbage") << QStringLiteral("!!!!") << QByteArray("");
    }
    void lenientReading()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray result = dataWithBase64EncodedString(text);
        QVERIFY(!result.isNull());
        QCOMPARE(result, bytes);
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataBase64Encoding)
#include "tst_TzNSDataBase64Encoding.moc"
