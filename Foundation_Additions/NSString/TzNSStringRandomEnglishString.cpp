/*
 * Supplies random words from a word list bundled as a Qt resource. wordList reads the lines once
 * and caches them under a mutex. randomEnglishWord picks one line with the system generator. The
 * composite functions capitalise picks and join distinct ones.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringRandomEnglishString.h>

#include <tzkit/Foundation_Additions/NSString/TzNSStringLinesFromString.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <mutex>
#include <optional>

// The resource lives in the static library: registering it here pulls it into every program that reads it.
static void initWordListResource()
{
    Q_INIT_RESOURCE(shortwords);
}

namespace tz {

namespace {

// Capital first letter for each blank-separated word, the rest lower case.
QString capitalized(const QString& word)
{
    // Lower-casing first turns "bLUE fOX" into "Blue Fox" rather than "BLUE FOX".
    QString result = word.toLower();
    bool atWordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            c = c.toUpper();
            atWordStart = false;
        }
    }
    return result;
}

} // namespace

QString wordlistFilename()
{
    return QStringLiteral("shortwords.txt");
}

QStringList wordList()
{
    static std::mutex mutex;
    static std::optional<QStringList> cache;
    const std::lock_guard lock(mutex);
    // The cache is filled only after a successful read, so a failed open leaves it unset and the
    // next call tries again.
    if (!cache) {
        initWordListResource();
        QFile file(QStringLiteral(":/tzkit/") + wordlistFilename());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        cache = lines(QString::fromUtf8(file.readAll()));
    }
    return *cache;
}

QString randomEnglishWord()
{
    const QStringList words = wordList();
    if (words.isEmpty())
        return {};
    // The remainder maps the 32-bit value onto an index: with 3 words, a value of 7 gives index 1.
    return words.at(qsizetype(QRandomGenerator::system()->generate() % quint32(words.size())));
}

QString randomCompositeStringWithWordCount(qsizetype count)
{
    const QStringList words = wordList();
    QSet<QString> distinct;
    for (const QString& word : words)
        distinct.insert(capitalized(word));
    // Capping the target at the number of distinct capitalised words means the retrying loop below
    // is never asked for more distinct words than the list holds.
    const qsizetype wanted = qMin(count, qsizetype(distinct.size()));
    if (count > 0 && wanted == 0)
        return {};
    QStringList collected;
    QSet<QString> taken;
    while (collected.size() < wanted) {
        const QString word = capitalized(randomEnglishWord());
        // Duplicates are compared after capitalising, so "fox" and "Fox" count as one word.
        if (!taken.contains(word)) {
            taken.insert(word);
            collected.append(word);
        }
    }
    return collected.join(QString(QStringLiteral("")));
}

QString randomCompositeString()
{
    return randomCompositeStringWithWordCount(2);
}

} // namespace tz
