// URL and e-mail finder: every result lies inside the text and the (clipped) range, and has the
// shape its operation promises. The first 6 bytes pick the range and an index.
#include <tzkit/Foundation_Additions/NSString/TzNSStringFindURL.h>

#include <tzkit/Foundation/RangeFunctions.h>
#include <tzkit/Foundation/StringSearch.h>

#include "FuzzInput.h"

namespace {

// Reads two bytes, low byte first. 0xFFFF becomes notFound; any other value is taken modulo limit
// + 3, so values up to two past the text's end occur. With limit 4, a value of 10 gives 10 % 7 =
// 3.
quint32 pick(const std::uint8_t* data, qsizetype limit)
{
    // Mostly inside the text, sometimes past it or the not-found location.
    const quint32 v = quint32(data[0]) | quint32(data[1]) << 8;
    if (v == 0xFFFF)
        return tz::Range::notFound;
    return v % quint32(limit + 3);
}

// The markers found by repeated caseless searches, marker after marker.
QList<tz::Range> markersBySearch(const QString& text, tz::Range window)
{
    QList<tz::Range> ranges;
    for (const QString& marker : tz::URLMarkers()) {
        // Each marker is searched on its own from the window's start, so the expected list runs
        // marker after marker and only then by position.
        tz::Range w = window;
        for (tz::Range r; (r = tz::rangeOfStringOptionsRange(text, marker, tz::CaseInsensitiveSearch, w)).found();) {
            ranges.append(r);
            // The next search runs from the hit's end to the window's end, so hits of one marker
            // never overlap and the loop stops once none remain.
            w = tz::Range{quint32(r.end()), quint32(window.end() - r.end())};
        }
    }
    return ranges;
}

bool inside(tz::Range r, tz::Range window)
{
    return r.location >= window.location && r.end() <= window.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const QString text = utf16FromBytes(data + 6, size - 6);
    const tz::Range range{pick(data, text.size()), pick(data + 2, text.size())};
    const quint32 index = pick(data + 4, text.size());
    // A notFound location gives an empty window at 0; otherwise the window is the range clipped to
    // the text, and every inside check below uses it.
    const tz::Range window = range.found() ? tz::clippedRange(range, text.size()) : tz::Range{0, 0};
    const QStringView view(text);

    const auto markers = tz::rangesOfURLMarkersInRange(text, range);
    // Likely-URL must hold exactly when the marker search found something.
    FUZZ_CHECK(tz::isLikelyURLInRange(text, range) == markers.has_value());
    FUZZ_CHECK(markers.value_or(QList<tz::Range>()) == markersBySearch(text, window));
    if (markers) {
        FUZZ_CHECK(!markers->isEmpty());
        int checked = 0;
        for (const tz::Range m : *markers) {
            FUZZ_CHECK(inside(m, window));
            FUZZ_CHECK(tz::URLMarkers().contains(view.sliced(m.location, m.length).toString(), Qt::CaseInsensitive));
            // Only the first 64 markers get the around-marker search, which bounds the work on
            // inputs full of markers.
            if (checked++ < 64) {
                const tz::Range a = tz::rangeOfURLAroundMarkerAtRangeInRange(text, m, range);
                FUZZ_CHECK(!a.found() || (inside(a, window) && a.location <= m.location && m.location < a.end()));
            }
        }
    }

    const tz::CharacterSet& illegal = tz::URLIllegalSet();
    const tz::Range run = tz::rangeOfCharactersDelimitedBySetAroundIndexInRange(text, illegal, index, range);
    if (run.found()) {
        FUZZ_CHECK(inside(run, window) && run.location <= index && index < run.end());
        // The one case in which the run may hold a member of the illegal set is a single illegal
        // character at the index itself.
        if (!(run.length == 1 && illegal.contains(text.at(index))))
            FUZZ_CHECK(illegal.indexOfMember(view.sliced(run.location, run.length)) < 0);
    }
    // URL-legal text around the index must be exactly the run delimited by the illegal set.
    FUZZ_CHECK(tz::rangeOfURLLegalTextAroundCharIndexInRange(text, index, range) == run);
    const tz::Range legal = tz::rangeOfEmailLegalTextAroundCharIndexInRange(text, index, range);
    FUZZ_CHECK(!legal.found() || (inside(legal, window) && legal.location <= index && index < legal.end()));

    const tz::Range address = tz::rangeOfEmailAddressInRange(text, range);
    if (address.found()) {
        const QStringView a = view.sliced(address.location, address.length);
        FUZZ_CHECK(inside(address, window) && a.size() >= 5 && a.count(u'@') == 1);
        FUZZ_CHECK(a.lastIndexOf(u'.') > a.indexOf(u'@') && a.indexOf(u'@') > 0 && !a.endsWith(u'.'));
    }

    // Starts as an empty range at the window's start, so the first address may not begin before
    // the window and each later one must begin at or after the previous one's end.
    tz::Range previous{window.location, 0};
    for (const tz::Range e : tz::extractEmailAddressRangesFromRange(text, range)) {
        FUZZ_CHECK(e.location >= previous.end() && e.end() <= quint64(text.size()) && e.length > 5);
        const QStringView candidate = view.sliced(e.location, e.length);
        FUZZ_CHECK(candidate.contains(u'@') && tz::emailIllegals().indexOfMember(candidate) < 0);
        previous = e;
    }

    const tz::Range url = tz::rangeOfNextURLInRange(text, range);
    if (url.found()) {
        const QStringView u = view.sliced(url.location, url.length);
        // A next URL found must lie in the window, be longer than 5 units, hold an "@" and contain
        // none of the unsafe characters.
        FUZZ_CHECK(inside(url, window) && u.size() > 5 && u.contains(u'@'));
        for (const QChar c : tz::URLUnsafeCharacters())
            FUZZ_CHECK(!u.contains(c));
    }
    return 0;
}
