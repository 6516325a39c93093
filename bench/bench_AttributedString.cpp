// Building styled text piece by piece and reading its runs: each beside the plain-QString anchor
// doing the same character work, and time(2n) over time(n), n = 100,000 pieces (building should
// grow linearly: goal at most 2.2).
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedComponentsJoinedByString.h>
#include <tzkit/Foundation_Additions/NSAttributedString/TzNSAttributedStringAdditions.h>

#include "PairedFigures.h"

#include <QColor>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr qsizetype pieces = 100'000;

const tz::Attributes blue{{tz::ForegroundColorAttributeName, QColor(Qt::blue)}};
const QString name = QStringLiteral("MediaSessionCount");
const QString value = QStringLiteral(": 1\n");

// Lines of a blue name and a plain value, as the details pane builds them.
tz::bench::Side appendLines(qsizetype n)
{
    return {[n] {
        tz::MutableAttributedString text;
        for (qsizetype i = 0; i < n; ++i) {
            text.appendString(name, blue);
            text.appendString(value);
        }
        benchmark::DoNotOptimize(text);
    }};
}

tz::bench::Side appendPlainLines(qsizetype n)
{
    return {[n] {
        QString text;
        for (qsizetype i = 0; i < n; ++i) {
            text.append(name);
            text.append(value);
        }
        benchmark::DoNotOptimize(text);
    }};
}

tz::bench::Side joinComponents(qsizetype n)
{
    return {[parts = QList<tz::AttributedString>(n, tz::AttributedString(name, blue)),
             separator = tz::AttributedString(value)] {
        benchmark::DoNotOptimize(tz::attributedComponentsJoinedByString(parts, separator));
    }};
}

tz::bench::Side joinPlain(qsizetype n)
{
    return {[parts = QStringList(n, name)] { benchmark::DoNotOptimize(parts.join(value)); }};
}

tz::bench::Side attributesOfAllRuns(qsizetype n)
{
    const QList<tz::AttributedString> parts(n, tz::AttributedString(name, blue));
    const tz::AttributedString text = tz::attributedComponentsJoinedByString(parts, value);
    return {[text, all = tz::Range{0, quint32(text.length())}] {
        benchmark::DoNotOptimize(tz::attributesInRange(text, all));
    }};
}

void add(const char* name, std::function<tz::bench::Side(qsizetype)> ours, std::function<tz::bench::Side(qsizetype)> plain,
         tz::bench::Goal growth)
{
    using namespace tz::bench;
    const std::string base = name;
    if (plain) {
        figure(base + " / plain QString, n = 100,000", readOnly(),
               [=] { return Contenders{ours(pieces), plain(pieces)}; }, Options{Clock::Cpu, 7});
    }
    figure(base + " time(2n) / time(n), n = 100,000", growth, [=] { return Contenders{ours(2 * pieces), ours(pieces)}; });
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    add("styled lines appended", appendLines, appendPlainLines, atMost(2.2));
    add("styled pieces joined", joinComponents, joinPlain, atMost(2.2));
    // A search per run: n log n.
    add("attributes of all runs", attributesOfAllRuns, {}, readOnly());
    return runFigures(argc, argv);
}
