/*
 * Tests CharacterSet and controlAndWhitespaceCharacterSet, whose value lives in a shared optional
 * slot. sharedCandWCharacterSet reads the slot and setSharedCandWCharacterSet replaces or clears
 * it. Qt Test runs slots in declaration order, so the first slot sees the slot empty and checks
 * that concurrent first use fills it with one agreed value. The table rows pin membership of each
 * UTF-16 unit in four sets. In every row the combined set holds exactly what the whitespace set or
 * the control set holds. Later slots cover union, inversion, indexed searches, and agreement
 * between the vectorised and plain search paths.
 */
#include <tzkit/Foundation_Additions/NSString/TzControlAndWhitespaceCharacterSet.h>

#include "support/VectorPathsToggle.h"

#include <QTest>

#include <thread>
#include <vector>

using tz::CharacterSet;

class TestControlAndWhitespaceCharacterSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the slot starts empty and the first use fills it, once,
    // even when several threads get there together.
    void sharedSlotIsFilledOnFirstUse()
    {
        // Must run before any other use, because it checks the slot is still empty.
        QVERIFY(!tz::sharedCandWCharacterSet().has_value());
        std::vector<CharacterSet> results(4);
        std::vector<std::thread> threads;
        for (CharacterSet& result : results)
            threads.emplace_back([&result] { result = tz::controlAndWhitespaceCharacterSet(); });
        for (std::thread& thread : threads)
            thread.join();
        // All four threads must see an equal set, whichever of them filled the slot.
        for (const CharacterSet& result : results)
            QVERIFY(result == results.front());
        QVERIFY(results.front().contains(char16_t(0x09)));
        QVERIFY(tz::sharedCandWCharacterSet().has_value());
        QVERIFY(*tz::sharedCandWCharacterSet() == results.front());
    }

    void classes_data()
    {
        // Each row names a single UTF-16 unit, checked against all four sets.
        QTest::addColumn<char16_t>("unit");
        QTest::addColumn<bool>("whitespaceAndNewline");
        QTest::addColumn<bool>("whitespace");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("controlAndWhitespace");

        QTest::newRow("tab") << char16_t(0x09) << true << true << true << true;
        // Line feed is a newline and a control character, but not whitespace in the narrow set.
        QTest::newRow("line feed") << char16_t(0x0A) << true << false << true << true;
        QTest::newRow("carriage return") << char16_t(0x0D) << true << false << true << true;
        QTest::newRow("space") << char16_t(0x20) << true << true << false << true;
        QTest::newRow("NEL") << char16_t(0x85) << true << false << true << true;
        QTest::newRow("no-break space") << char16_t(0xA0) << true << true << false << true;
        // Line separator is in the whitespace-and-newline set only; being neither whitespace nor
        // control, it is left out of the combined set.
        QTest::newRow("line separator") << char16_t(0x2028) << true << false << false << false;
        QTest::newRow("paragraph separator") << char16_t(0x2029) << true << false << false << false;
        // Format characters such as this count as control here, so they join the combined set.
        QTest::newRow("zero width space (Cf)") << char16_t(0x200B) << false << false << true << true;
        QTest::newRow("byte order mark (Cf)") << char16_t(0xFEFF) << false << false << true << true;
        QTest::newRow("NUL") << char16_t(0x00) << false << false << true << true;
        QTest::newRow("letter") << char16_t(u'a') << false << false << false << false;
        QTest::newRow("ideographic space") << char16_t(0x3000) << true << true << false << true;
    }
    void classes()
    {
        QFETCH(char16_t, unit);
        QFETCH(bool, whitespaceAndNewline);
        QFETCH(bool, whitespace);
        QFETCH(bool, control);
        QFETCH(bool, controlAndWhitespace);
        QCOMPARE(CharacterSet::whitespaceAndNewlineCharacterSet().contains(unit), whitespaceAndNewline);
        QCOMPARE(CharacterSet::whitespaceCharacterSet().contains(unit), whitespace);
        QCOMPARE(CharacterSet::controlCharacterSet().contains(unit), control);
        QCOMPARE(tz::controlAndWhitespaceCharacterSet().contains(unit), controlAndWhitespace);
    }

    void complementAndUnion()
    {
        const CharacterSet ab = CharacterSet::fromCharacters(u"ab");
        const CharacterSet bc = CharacterSet::fromCharacters(u"bc");
        const CharacterSet both = ab.united(bc);
        const CharacterSet notAb = ab.inverted();
        for (char16_t u : {u'a', u'b', u'c'})
            QVERIFY(both.contains(u));
        QVERIFY(!both.contains(u'd'));
        QVERIFY(!notAb.contains(u'a') && !notAb.contains(u'b'));
        // Inversion covers the whole 16-bit range, both ends included.
        QVERIFY(notAb.contains(u'c') && notAb.contains(char16_t(0xFFFF)) && notAb.contains(char16_t(0)));
        QVERIFY(notAb.inverted() == ab);
        // A default-constructed set has no members, not even 0.
        QVERIFY(!CharacterSet().contains(char16_t(0)));
    }

    void searches()
    {
        const CharacterSet digits = CharacterSet::fromCharacters(u"0123456789");
        const QString text = QStringLiteral("ab12cd");
        // In "ab12cd" the first digit is at 2; from 4, "cd" holds none, giving -1; from 2 the
        // first non-digit is 'c' at 4.
        QCOMPARE(digits.indexOfMember(text), 2);
        QCOMPARE(digits.indexOfMember(text, 4), -1);
        QCOMPARE(digits.indexOfNonMember(text, 2), 4);
        // The backward search starts just before the given index: from 4 it checks 3 ('2') and 2
        // ('1'), then finds 'b' at 1; in "12" from 2 both units are digits, giving -1.
        QCOMPARE(digits.lastIndexOfNonMember(text, 4), 1);
        QCOMPARE(digits.lastIndexOfNonMember(QStringLiteral("12"), 2), -1);
    }

    void sharedSlotCanBeReplaced()
    {
        const CharacterSet original = tz::controlAndWhitespaceCharacterSet();
        const CharacterSet mine = CharacterSet::fromCharacters(u"x");
        // A set placed in the slot is what the accessor answers from then on.
        tz::setSharedCandWCharacterSet(mine);
        QVERIFY(tz::controlAndWhitespaceCharacterSet() == mine);
        // Clearing the slot empties it, and the next call yields a set equal to the original.
        tz::setSharedCandWCharacterSet(std::nullopt);
        QVERIFY(!tz::sharedCandWCharacterSet().has_value());
        QVERIFY(tz::controlAndWhitespaceCharacterSet() == original);
    }

    // Sets of up to four members have a vectorised search: both paths find the same indexes.
    void bothPathsFindTheSameIndexes()
    {
        // Two members, within the four-member limit for the vectorised search.
        const CharacterSet few = CharacterSet::fromCharacters(u",;");
        for (const QByteArray& sample : samplesUpTo(120)) {
            QString text;
            for (const char c : sample)
                text.append(QChar(uchar(c) < 16 ? u',' : uchar(c) < 32 ? u';' : u'x'));
            // Start positions step by 7 and may equal the length, so searches from the very end
            // are compared too.
            for (qsizetype from = 0; from <= text.size(); from += 7) {
                const auto search = [&] {
                    return std::pair{few.indexOfMember(text, from), few.indexOfNonMember(text, from)};
                };
                // The same searches run with the vector path on and off; both must give the same
                // pair of indexes.
                QCOMPARE(withVectorPaths(true, search), withVectorPaths(false, search));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestControlAndWhitespaceCharacterSet)
#include "tst_TzControlAndWhitespaceCharacterSet.moc"
