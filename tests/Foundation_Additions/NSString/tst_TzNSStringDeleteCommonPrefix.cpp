/*
 * Checks tz::stringByDeletingCommonPrefixWith, which removes from the first string the UTF-16 code
 * units it shares at its start with the second string. One table supplies the text, the other
 * string and the expected result to a single comparing slot. That slot also requires the result to
 * be non-null whenever the text is non-null. A second slot checks that text sharing no prefix with
 * the other string comes back sharing the input's data rather than as a copy.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringDeleteCommonPrefix.h>

#include <QTest>

class tst_TzNSStringDeleteCommonPrefix : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletesSharedPrefix_data();
    void deletesSharedPrefix();
    void unchangedTextIsTheReceiver();
};

// Most rows compare against the same key, so each expected value is the text minus its shared
// leading run. For example, "DRDevXYZ" and the key agree on D, R, D, e and v, then 'X' differs
// from 'i', which leaves "XYZ".
void tst_TzNSStringDeleteCommonPrefix::deletesSharedPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expected");

    const QString key = QStringLiteral("DRDevicePhysicalInterconnectKey");
    QTest::newRow("enumerated value keeps its tail")
        << QStringLiteral("DRDevicePhysicalInterconnectUSB") << key << QStringLiteral("USB");
    QTest::newRow("first five characters shared") << QStringLiteral("DRDevXYZ") << key << QStringLiteral("XYZ");
    QTest::newRow("equal to the key") << key << key << QString();
    QTest::newRow("nothing shared") << QStringLiteral("Internal") << key << QStringLiteral("Internal");
    QTest::newRow("only the first letter shared") << QStringLiteral("Drive") << key << QStringLiteral("rive");
    QTest::newRow("case matters") << QStringLiteral("drdevice") << key << QStringLiteral("drdevice");
    // When the whole text is a prefix of the other string, nothing remains. The row expects
    // QString(), which compares equal to an empty string.
    QTest::newRow("text is a prefix of other") << QStringLiteral("DRDe") << key << QString();
    QTest::newRow("other is a prefix of text")
        << QStringLiteral("DRDeviceKeyX") << QStringLiteral("DRDevice") << QStringLiteral("KeyX");
    QTest::newRow("empty other") << QStringLiteral("abc") << QString() << QStringLiteral("abc");
    QTest::newRow("empty text") << QString() << key << QString();
    // Code units, not characters: a shared high surrogate is removed on its own.
    QTest::newRow("split surrogate pair")
        << QStringLiteral(u"\U0001F4BFx") << QStringLiteral(u"\U0001F4C0") << QStringLiteral(u"\xDCBFx");
}

void tst_TzNSStringDeleteCommonPrefix::deletesSharedPrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, other);
    QFETCH(QString, expected);
    const QString result = tz::stringByDeletingCommonPrefixWith(text, other);
    QCOMPARE(result, expected);
    // The result may be null only when the text is null. A non-null text reduced to nothing must
    // still come back as an empty, non-null string.
    QVERIFY(!result.isNull() || text.isNull());
}

void tst_TzNSStringDeleteCommonPrefix::unchangedTextIsTheReceiver()
{
    const QString text = QString::fromUtf8("Internal");
    // 'I' and 'E' differ at the first unit, so nothing is removed and the function hands back text
    // itself. isSharedWith proves no new copy was made.
    QVERIFY(tz::stringByDeletingCommonPrefixWith(text, QStringLiteral("External")).isSharedWith(text));
}

QTEST_APPLESS_MAIN(tst_TzNSStringDeleteCommonPrefix)
#include "tst_TzNSStringDeleteCommonPrefix.moc"
