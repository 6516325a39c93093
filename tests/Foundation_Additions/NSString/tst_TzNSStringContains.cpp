/*
 * Tests substring matching in two forms, one that ignores case and one that does not, the
 * upper-casing of a method name's first character, and the small string helpers. In the table,
 * contains matches regardless of case and containsPrecisely only with the same case.
 */
#include <tzkit/Foundation_Additions/NSString/TzAppendableStringFromMethodName.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringContains.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringIsNotEmpty.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringWithUnichar.h>

#include <QTest>

using namespace Qt::StringLiterals;

// Substring tests and the one-line text helpers.
class TestContains : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contains_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("ignoringCase");
        QTest::addColumn<bool>("precisely");

        QTest::newRow("same case") << u"DRDevice"_s << u"Device"_s << true << true;
        QTest::newRow("other case") << u"DRDevice"_s << u"device"_s << true << false;
        QTest::newRow("absent") << u"NSString"_s << u"Array"_s << false << false;
        // An empty needle is never contained, in either form.
        QTest::newRow("empty needle") << u"abc"_s << u""_s << false << false;
        QTest::newRow("empty text") << u""_s << u"a"_s << false << false;
    }
    void contains()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(bool, ignoringCase);
        QFETCH(bool, precisely);
        QCOMPARE(tz::contains(text, needle), ignoringCase);
        QCOMPARE(tz::containsPrecisely(text, needle), precisely);
    }

    void methodName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("appendable");

        QTest::newRow("save:") << u"save:"_s << u"Save:"_s;
        // Text that already starts with an upper-case letter is unchanged.
        QTest::newRow("already upper") << u"Copy:"_s << u"Copy:"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        // Only the first character is upper-cased; the rest is kept as it is.
        QTest::newRow("only the first") << u"aB"_s << u"AB"_s;
    }
    void methodName()
    {
        QFETCH(QString, name);
        QFETCH(QString, appendable);
        QCOMPARE(tz::appendableStringFromMethodName(name), appendable);
    }

    void oneCharacterStrings()
    {
        // A zero unit gives a one-unit string holding NUL, not an empty string.
        QCOMPARE(tz::stringWithUnichar(0).size(), 1);
        QCOMPARE(tz::stringWithUnichar(0).at(0).unicode(), char16_t(0));
        // The attachment string is the single object replacement character U+FFFC.
        QCOMPARE(tz::attachmentString(), u"\uFFFC"_s);
        QVERIFY(tz::isNotEmpty(u" "_s));
        QVERIFY(!tz::isNotEmpty(u""_s));
        // Null and empty strings both count as empty, while a single space does not.
        QVERIFY(!tz::isNotEmpty(QString()));
    }
};

QTEST_GUILESS_MAIN(TestContains)
#include "tst_TzNSStringContains.moc"
