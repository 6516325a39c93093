// URL and e-mail finder on mixed text (words, blanks, commas, line ends, and now and then
// "www.", ".com", "://" or an address): the e-mail scan and the marker scan beside a
// QRegularExpression doing the same search, and the linearity of both (time at 2n over time at
// n, 32 MiB and 64 MiB of text), also on a text made only of "@" (1 M and 2 M of them).
#include <tzkit/Foundation_Additions/NSString/TzNSStringFindURL.h>

#include "PairedFigures.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr qsizetype MiUnits = 1024 * 1024;

QString mixedText(qsizetype units)
{
    static const QString pieces[] = {QStringLiteral(" "),
                                     QStringLiteral(", "),
                                     QStringLiteral("\n"),
                                     QStringLiteral(" www."),
                                     QStringLiteral(".com "),
                                     QStringLiteral(" http://"),
                                     QStringLiteral(" joe@example.org "),
                                     QStringLiteral(" mail:(ann@ex.net) ")};
    QRandomGenerator random(17);
    QString text;
    text.reserve(units + 64);
    while (text.size() < units) {
        const int letters = 1 + int(random.bounded(9));
        for (int i = 0; i < letters; ++i)
            text.append(QChar(u'a' + char16_t(random.bounded(26))));
        const quint32 roll = random.bounded(100);
        text.append(pieces[roll < 70 ? 0 : roll < 80 ? 1 : roll < 88 ? 2 : 3 + (roll - 88) % 5]);
    }
    text.truncate(units);
    return text;
}

const QString& mixed(qsizetype units)
{
    static std::map<qsizetype, QString> texts;
    auto it = texts.find(units);
    if (it == texts.end())
        it = texts.emplace(units, units < 16 * MiUnits ? QString(units, u'@') : mixedText(units)).first;
    return it->second;
}

tz::Range whole(const QString& text)
{
    return tz::Range{0, quint32(text.size())};
}

// The e-mail scan over the whole text. No candidate in the mixed text is 5 units or shorter, so
// the scan runs to the end: one candidate per "@" there, one in all for the text of "@".
tz::bench::Side emails(const QString& text)
{
    const qsizetype expected = text.startsWith(u"@@") ? 1 : text.count(u'@');
    if (tz::extractEmailAddressRangesFromRange(text, whole(text)).size() != expected)
        tz::bench::fail("the scan stopped early");
    return {[&text] { benchmark::DoNotOptimize(tz::extractEmailAddressRangesFromRange(text, whole(text))); }};
}

tz::bench::Side markers(const QString& text)
{
    return {[&text] { benchmark::DoNotOptimize(tz::rangesOfURLMarkersInRange(text, whole(text))); }};
}

tz::bench::Side matchAll(const QString& text, const QRegularExpression& pattern)
{
    return {[&text, &pattern] {
        QList<tz::Range> ranges;
        QRegularExpressionMatchIterator it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ranges.append(tz::Range{quint32(m.capturedStart()), quint32(m.capturedLength())});
        }
        benchmark::DoNotOptimize(ranges);
    }};
}

const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("[^()<>\\[\\],;:\\\\/\" \\t\\r\\n\\x00@]*@[^()<>\\[\\],;:\\\\/\" \\t\\r\\n\\x00]*"));
    return pattern;
}

const QRegularExpression& markerPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("://|www\\.|\\.com|\\.org|\\.net|\\.mil|\\.edu|\\.aero|\\.biz|\\.coop|\\.info|\\.museum|"
                       "\\.name|\\.pro|ftp\\.|news\\.|@"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    // The regular expressions take seconds on 64 MiB: fewer pairs for figures only read.
    const Options fewer{Clock::Cpu, 7};
    figure("e-mail scan / QRegularExpression, 64 MiB", readOnly(), [] {
        return Contenders{emails(mixed(32 * MiUnits)), matchAll(mixed(32 * MiUnits), emailPattern())};
    }, fewer);
    figure("marker scan / QRegularExpression, 64 MiB", readOnly(), [] {
        return Contenders{markers(mixed(32 * MiUnits)), matchAll(mixed(32 * MiUnits), markerPattern())};
    }, fewer);
    figure("e-mail scan time(64 MiB) / time(32 MiB)", atMost(2.2), [] {
        return Contenders{emails(mixed(32 * MiUnits)), emails(mixed(16 * MiUnits))};
    });
    figure("marker scan time(64 MiB) / time(32 MiB)", atMost(2.2), [] {
        return Contenders{markers(mixed(32 * MiUnits)), markers(mixed(16 * MiUnits))};
    });
    figure("e-mail scan time(2 M \"@\") / time(1 M \"@\")", atMost(2.2), [] {
        return Contenders{emails(mixed(2 * MiUnits)), emails(mixed(MiUnits))};
    });
    figure("marker scan time(2 M \"@\") / time(1 M \"@\")", atMost(2.2), [] {
        return Contenders{markers(mixed(2 * MiUnits)), markers(mixed(MiUnits))};
    });
    return runFigures(argc, argv);
}
