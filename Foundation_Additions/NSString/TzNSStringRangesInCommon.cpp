/*
 * Finds where a text agrees with, or differs from, another text position by position. The public
 * function clips the range and first compares the whole window against the other text, either
 * literally or after canonical decomposition. If they match, it returns the window or nothing.
 * Otherwise unitRuns tests each code unit with unitsAgree, and RunCollector gathers consecutive
 * indexes whose agreement equals the wanted value into ranges.
 */
#include <tzkit/Foundation_Additions/NSString/TzNSStringRangesInCommon.h>

#include <tzkit/Foundation/CanonicalText.h>
#include <tzkit/Foundation/LogLine.h>
#include <tzkit/Foundation/RangeFunctions.h>

namespace tz {

namespace {

// Collects the runs of consecutive indexes whose agreement equals in.
class RunCollector
{
public:
    explicit RunCollector(bool in) : _in(in) {}
    // A unit whose agreement differs from _in closes any open run; a matching unit opens a run if
    // none is open. For in true and agreements T,T,F,T at indexes 0 to 3, the runs are {0,2} and
    // {3,1}, the last one closed by finish.
    void add(qsizetype at, bool agree)
    {
        if (agree != _in)
            flush(at);
        else if (_start < 0)
            _start = at;
    }
    QList<Range> finish(qsizetype end)
    {
        flush(end);
        return std::move(_ranges);
    }

private:
    // A negative _start means no run is open, so a second flush adds nothing.
    void flush(qsizetype at)
    {
        if (_start >= 0)
            _ranges.append(Range{quint32(_start), quint32(at - _start)});
        _start = -1;
    }
    bool _in;
    qsizetype _start = -1;
    QList<Range> _ranges;
};

bool textsAgree(QStringView a, QStringView b, bool caseless)
{
    return a.compare(b, caseless ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// The one-code-unit texts at one index under the options: literally, or each in its canonical
// decomposition, so U+212B (ANGSTROM SIGN) agrees with U+00C5 and "é" never with "e".
bool unitsAgree(QChar a, QChar b, bool literal, bool caseless)
{
    // Equal units agree at once, without any decomposition.
    if (a == b)
        return true;
    const QStringView mine(&a, 1);
    const QStringView theirs(&b, 1);
    // Decomposition is skipped when a literal comparison is asked for, or when both units are
    // canonically plain.
    if (literal || (isCanonicallyPlain(mine) && isCanonicallyPlain(theirs)))
        return textsAgree(mine, theirs, caseless);
    return textsAgree(CanonicalText(mine).decomposed(), CanonicalText(theirs).decomposed(), caseless);
}

// Code unit i of the receiver against code unit i of other; beyond other's end nothing agrees.
QList<Range> unitRuns(const QString& text, bool in, const QString& other, bool literal, bool caseless, Range r)
{
    RunCollector runs(in);
    for (qsizetype i = r.location; i < qsizetype(r.end()); ++i)
        runs.add(i, i < other.size() && unitsAgree(text.at(i), other.at(i), literal, caseless));
    return runs.finish(r.end());
}

} // namespace

QList<Range> rangesInOrNotInCommonWithStringOptionsRange(const QString& text, bool in, const QString& other,
                                                         quint32 options, Range range)
{
    const bool caseless = options & CaseInsensitiveSearch;
    Range r = range;
    if (!rangeLiesWithin(range, text.size())) {
        TZ_LOG_LINE("-[NSString(RangesInCommon) rangesInOrNotIn:commonWithString:options:range:]",
                    "Range requested: %@ exceeds max range %@ of %@", stringFromRange(range),
                    stringFromRange(Range{0, quint32(text.size())}), text);
        // The log uses the requested range; clipping afterwards keeps the slicing below inside the
        // text.
        r = clippedRange(range, text.size());
    }
    const QStringView part = QStringView(text).sliced(r.location, r.length);
    // The whole-window check may take the literal path when both texts are canonically plain.
    // unitRuns receives only the literal bit itself and decides per unit.
    const bool literal = (options & LiteralSearch) || (isCanonicallyPlain(text) && isCanonicallyPlain(other));
    const bool whole = literal
        ? textsAgree(part, other, caseless)
        : textsAgree(CanonicalText(part).decomposed(), CanonicalText(other).decomposed(), caseless);
    // A whole match returns at once, so per-unit differences that vanish under decomposition are
    // never reported.
    if (whole)
        return in ? QList<Range>{r} : QList<Range>{};
    return unitRuns(text, in, other, options & LiteralSearch, caseless, r);
}

QList<Range> rangesInCommonWithString(const QString& text, const QString& other)
{
    // This function passes the literal bit, while rangesNotInCommonWithString passes 0 and
    // compares canonically, so the two results need not be complements.
    return rangesInOrNotInCommonWithStringOptionsRange(text, true, other, LiteralSearch,
                                                       Range{0, quint32(text.size())});
}

QList<Range> rangesNotInCommonWithString(const QString& text, const QString& other)
{
    return rangesInOrNotInCommonWithStringOptionsRange(text, false, other, 0, Range{0, quint32(text.size())});
}

} // namespace tz
