/*
 * Checks the word list behind tz::randomEnglishWord and the capitalised composite names built from
 * it. tz::wordList is compared against the resource file it is read from. Each random word, and
 * each part of a composite name, must then come from that list. Composite names are split back
 * into words at each capital letter, so these tests depend on list words being lower case.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringRandomEnglishString.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRandomEnglishString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordListIsFoundFromAProgram()
    {
        const QStringList words = tz::wordList();
        // The list is the named resource, read whole.
        QFile file(u":/tzkit/"_s + tz::wordlistFilename());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Empty lines are skipped when counting, so a trailing newline in the file adds no word.
        QCOMPARE(words.size(), QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts).size());
        QVERIFY(words.size() >= 1000);
        // No duplicates: the set is exactly as large as the list.
        QCOMPARE(QSet<QString>(words.cbegin(), words.cend()).size(), words.size());
        // Each word is 2 to 7 lower-case ASCII letters; the composite tests below rely on this
        // when they split at capitals.
        const QRegularExpression shortWord(u"^[a-z]{2,7}$"_s);
        for (const QString& word : words)
            QVERIFY2(shortWord.match(word).hasMatch(), qPrintable(word));
    }

    void randomWordComesFromTheList()
    {
        const QStringList words = tz::wordList();
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString word = tz::randomEnglishWord();
            QVERIFY(words.contains(word));
            seen.insert(word);
        }
        // Fifty draws must give more than one distinct word, which shows the choice varies.
        QVERIFY(seen.size() > 1);
    }

    void compositeOfDistinctCapitalisedWords_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("three") << qsizetype(3);
        // -1 selects the form that takes no count, which is expected to join two words.
        QTest::newRow("default two") << qsizetype(-1);
        QTest::newRow("none") << qsizetype(0);
    }
    void compositeOfDistinctCapitalisedWords()
    {
        QFETCH(qsizetype, count);
        const QString name = count < 0 ? tz::randomCompositeString() : tz::randomCompositeStringWithWordCount(count);
        const qsizetype expected = count < 0 ? 2 : count;
        // The lookahead splits before each capital, e.g. "RiverStone" into "River" and "Stone".
        const QStringList parts = name.split(QRegularExpression(u"(?=[A-Z])"_s), Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), expected);
        const QStringList words = tz::wordList();
        for (const QString& part : parts)
            QVERIFY2(words.contains(part.toLower()) && part.front().isUpper(), qPrintable(name));
        // The parts must all be different words.
        QCOMPARE(QSet<QString>(parts.cbegin(), parts.cend()).size(), parts.size());
    }

    // More words than the list holds: stops with every distinct word once, never hangs.
    void moreWordsThanTheListStopsEarly()
    {
        const qsizetype size = tz::wordList().size();
        const QString name = tz::randomCompositeStringWithWordCount(size + 5);
        // Each word brings exactly one capital, so the capital count equals the list size: every
        // word appears once and the five extra are dropped.
        QCOMPARE(name.count(QRegularExpression(u"[A-Z]"_s)), size);
    }
};

QTEST_GUILESS_MAIN(TestRandomEnglishString)
#include "tst_TzNSStringRandomEnglishString.moc"
