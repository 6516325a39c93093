// Reading a property list that is one long array of integers, XML and binary, at n and 2n
// elements, beside libplist's own parse of the same bytes (the anchor: the tree without the
// object model): time(2n) over time(n) (goal at most 2.2: the read is linear in the size) and
// ours over the anchor.
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyList.h>

#include "PairedFigures.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <map>
#include <string>
#include <utility>

namespace {

constexpr qsizetype elements = 100'000;

enum Format { Xml, Binary };

const QByteArray& listOf(qsizetype n, Format format)
{
    static std::map<std::pair<qsizetype, int>, QByteArray> cache;
    QByteArray& bytes = cache[{n, format}];
    if (bytes.isEmpty()) {
        QList<tz::Id> numbers;
        numbers.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            numbers.append(tz::num(std::int64_t(i)));
        bytes = tz::propertyList::toData(tz::Array::make(std::move(numbers)),
                                         format == Xml ? tz::propertyList::Format::Xml
                                                       : tz::propertyList::Format::Binary);
    }
    return bytes;
}

tz::bench::Side readOurs(qsizetype n, Format format)
{
    return {[&bytes = listOf(n, format)] {
        const tz::Id root = tz::propertyList::fromData(bytes);
        if (!root)
            tz::bench::fail("not read");
        benchmark::DoNotOptimize(root.get());
    }};
}

tz::bench::Side readAnchor(qsizetype n, Format format)
{
    return {[&bytes = listOf(n, format), format] {
        plist_t root = nullptr;
        if (format == Xml)
            plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        else
            plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
        // Walked once, as ours walks it, by iterator.
        plist_array_iter it = nullptr;
        plist_array_new_iter(root, &it);
        std::int64_t count = 0;
        for (plist_t item = nullptr;; ++count) {
            plist_array_next_item(root, it, &item);
            if (!item)
                break;
        }
        std::free(it);
        benchmark::DoNotOptimize(count);
        plist_free(root);
    }};
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    const Options fewer{Clock::Cpu, 7};
    for (const auto& [format, label] : {std::pair{Xml, "XML"}, std::pair{Binary, "binary"}}) {
        const std::string list = std::string(label) + ", 100,000 integers:";
        figure(list + " read time(2n) / time(n)", atMost(2.2),
               [format] { return Contenders{readOurs(2 * elements, format), readOurs(elements, format)}; });
        figure(list + " libplist's parse time(2n) / time(n)", readOnly(),
               [format] { return Contenders{readAnchor(2 * elements, format), readAnchor(elements, format)}; }, fewer);
        figure(list + " read / libplist's parse", readOnly(),
               [format] { return Contenders{readOurs(elements, format), readAnchor(elements, format)}; }, fewer);
    }
    return runFigures(argc, argv);
}
