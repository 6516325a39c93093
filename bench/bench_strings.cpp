// String toolkit figures, each beside its Qt anchor on the same input, and the linearity of the
// substring and agreement searches (time at 2n over time at n, input made of long runs of one
// letter).
#include <tzkit/Foundation_Additions/NSString/TzNSStringComponentsSeparatedByCharactersFromSet.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringLinesFromString.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringMiscTrimming.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesInCommon.h>
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesOfString.h>

#include "PairedFigures.h"

#include <QRandomGenerator>
#include <QStringTokenizer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

constexpr qsizetype textUnits = 32 * 1024 * 1024; // 64 MiB of UTF-16
// Small enough for text and result to stay in cache at both sizes, so that the ratio shows the
// algorithm rather than the memory hierarchy.
constexpr qsizetype linearUnits = 1024 * 1024;

// Words of 1 to 9 letters, each followed by a separator of 1 to 3 units picked by separator().
template <typename Separator>
QString makeText(Separator separator)
{
    QRandomGenerator random(42);
    QString text;
    text.reserve(textUnits + 16);
    while (text.size() < textUnits) {
        const int letters = 1 + int(random.bounded(9));
        for (int i = 0; i < letters; ++i)
            text.append(QChar(u'a' + char16_t(random.bounded(26))));
        text.append(separator(random));
    }
    return text;
}

const QString& spacedText()
{
    static const QString text = makeText([](QRandomGenerator& r) { return QString(1 + int(r.bounded(3)), u' '); });
    return text;
}

const QString& commaText()
{
    static const QString text =
        makeText([](QRandomGenerator& r) { return r.bounded(4) == 0 ? QStringLiteral(",,") : QStringLiteral(","); });
    return text;
}

const QString& lineText()
{
    static const QString text =
        makeText([](QRandomGenerator& r) { return r.bounded(6) == 0 ? QStringLiteral("\n") : QStringLiteral(" "); });
    return text;
}

const QString& paddedText()
{
    static const QString text = QStringLiteral(" \t\n ") + spacedText() + QStringLiteral("\n \t ");
    return text;
}

const tz::CharacterSet& spaceSet()
{
    static const tz::CharacterSet set = tz::CharacterSet::fromCharacters(u" ");
    return set;
}

const tz::CharacterSet& commaSet()
{
    static const tz::CharacterSet set = tz::CharacterSet::fromCharacters(u",");
    return set;
}

// The tokenizer's pieces as owned strings, as the other splitters return them.
QStringList tokens(const QString& text, QChar separator, Qt::SplitBehavior behavior = Qt::KeepEmptyParts)
{
    QStringList list;
    for (const QStringView piece : QStringTokenizer(text, separator, behavior))
        list.append(piece.toString());
    return list;
}

// work(text), its result kept from being optimised away.
template <typename Work>
tz::bench::Side on(const QString& text, Work work)
{
    return {[&text, work] { benchmark::DoNotOptimize(work(text)); }};
}

// Each operation beside its anchors on the same text; only the first has a goal.
void addComparisons()
{
    using namespace tz::bench;
    const Options fewer{Clock::Cpu, 7};
    const auto compare = [&](const char* name, Goal goal, const QString& (*text)(), auto ours, auto anchor) {
        figure(name, goal, [=] { return Contenders{on(text(), ours), on(text(), anchor)}; },
               goal.kind == Goal::None ? fewer : Options{});
    };
    const auto splitRuns = [](const QString& t) { return tz::componentsSeparatedByCharactersFromSet(t, spaceSet()); };
    compare("split at runs of spaces / QString::split", atMost(1.0), spacedText, splitRuns,
            [](const QString& t) { return t.split(u' ', Qt::SkipEmptyParts); });
    compare("split at runs of spaces / QStringTokenizer", readOnly(), spacedText, splitRuns,
            [](const QString& t) { return tokens(t, u' ', Qt::SkipEmptyParts); });
    const auto splitSingle = [](const QString& t) { return tz::componentsSeparatedByACharacterFromSet(t, commaSet()); };
    compare("split at single commas / QString::split", readOnly(), commaText, splitSingle,
            [](const QString& t) { return t.split(u','); });
    compare("split at single commas / QStringTokenizer", readOnly(), commaText, splitSingle,
            [](const QString& t) { return tokens(t, u','); });
    // The anchors split at LF only; ours also looks for CR, NEL, LS and PS.
    const auto lines = [](const QString& t) { return tz::lines(t); };
    compare("lines / QString::split at LF", readOnly(), lineText, lines,
            [](const QString& t) { return t.split(u'\n'); });
    compare("lines / QStringTokenizer at LF", readOnly(), lineText, lines,
            [](const QString& t) { return tokens(t, u'\n'); });
    compare("trim white space and line ends / QString::trimmed", readOnly(), paddedText,
            [](const QString& t) { return tz::stringByTrimmingWhiteSpaces(t); },
            [](const QString& t) { return t.trimmed(); });
    compare("count white space and line ends / QChar::isSpace", readOnly(), lineText,
            [](const QString& t) {
                return tz::countOfCharactersFromSet(t, tz::CharacterSet::whitespaceAndNewlineCharacterSet());
            },
            [](const QString& t) { return std::count_if(t.cbegin(), t.cend(), [](QChar c) { return c.isSpace(); }); });
}

// Linearity: long runs of one letter.
QString runOfA(qsizetype n)
{
    return QString(n, u'a');
}

// Canonical comparison: the receiver holds decomposed accents, the other text precomposed ones.
QString decomposedRun(qsizetype n)
{
    QString text;
    text.reserve(n);
    while (text.size() + 2 <= n)
        text += QStringLiteral("e\u0301");
    return text.leftJustified(n, u'a');
}
// time(2n) / time(n), at(n) giving the search on an input of n units.
void addLinearity(const char* name, std::function<tz::bench::Side(qsizetype)> at)
{
    using namespace tz::bench;
    figure(name, atMost(2.2), [=] { return Contenders{at(2 * linearUnits), at(linearUnits)}; });
}

template <typename Search>
tz::bench::Side searching(const QString& text, const QString& other, Search search)
{
    return {[=] { benchmark::DoNotOptimize(search(text, other)); }};
}

void addLinearities()
{
    addLinearity("ranges of \"aa\" in a run of \"a\" time(2n) / time(n)", [](qsizetype n) {
        return searching(runOfA(n), QStringLiteral("aa"), tz::rangesOfString);
    });
    addLinearity("ranges of a near miss time(2n) / time(n)", [](qsizetype n) {
        return searching(runOfA(n), QString(63, u'a') + u'b', tz::rangesOfString);
    });
    addLinearity("caseless ranges time(2n) / time(n)", [](qsizetype n) {
        return searching(runOfA(n), QString(16, u'A'), [](const QString& t, const QString& target) {
            return tz::rangesOfStringOptions(t, target, tz::CaseInsensitiveSearch);
        });
    });
    addLinearity("ranges in common, runs time(2n) / time(n)", [](qsizetype n) {
        const QString text = runOfA(n);
        QString other = text;
        for (qsizetype i = 1000; i < other.size(); i += 1000)
            other[i] = u'b';
        return searching(text, other, tz::rangesInCommonWithString);
    });
    addLinearity("ranges not in common, alternating time(2n) / time(n)", [](qsizetype n) {
        const QString text = runOfA(n);
        QString other = text;
        for (qsizetype i = 0; i < other.size(); i += 2)
            other[i] = u'B';
        return searching(text, other, tz::rangesNotInCommonWithString);
    });
    addLinearity("ranges not in common, canonical time(2n) / time(n)", [](qsizetype n) {
        const QString text = decomposedRun(n);
        QString other = QString(text.size() / 2, QChar(0x00E9));
        for (qsizetype i = 500; i < other.size(); i += 1000)
            other[i] = u'x';
        return searching(text, other, tz::rangesNotInCommonWithString);
    });
    addLinearity("canonical ranges of a string time(2n) / time(n)", [](qsizetype n) {
        return searching(decomposedRun(n), QString(8, QChar(0x00E9)), [](const QString& t, const QString& target) {
            return tz::rangesOfStringOptions(t, target, 0);
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    addComparisons();
    addLinearities();
    return tz::bench::runFigures(argc, argv);
}
