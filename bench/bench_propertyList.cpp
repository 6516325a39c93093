// Reading a property list that is one long array of integers, XML and binary, at n and 2n
// elements, beside libplist's own parse of the same bytes (the anchor: the tree without the
// object model). After the table: time(2n) over time(n) (goal at most 2.2: the read is linear in
// the size) and ours over the anchor, from the fastest of the repetitions.
#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Number.h>
#include <tzkit/Foundation/PropertyList.h>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdio>
#include <map>
#include <string>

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

void readOurs(benchmark::State& state, Format format)
{
    const QByteArray& bytes = listOf(state.range(0), format);
    for (auto _ : state) {
        const tz::Id root = tz::propertyList::fromData(bytes);
        if (!root)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void readAnchor(benchmark::State& state, Format format)
{
    const QByteArray& bytes = listOf(state.range(0), format);
    for (auto _ : state) {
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
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void BM_xml_ours(benchmark::State& s) { readOurs(s, Xml); }
void BM_xml_libplist(benchmark::State& s) { readAnchor(s, Xml); }
void BM_binary_ours(benchmark::State& s) { readOurs(s, Binary); }
void BM_binary_libplist(benchmark::State& s) { readAnchor(s, Binary); }

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            const std::string name = r.run_name.function_name + '/' + r.run_name.args;
            const double time = r.GetAdjustedCPUTime();
            const auto known = _times.find(name);
            _times[name] = known == _times.end() ? time : std::min(known->second, time);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string once = '/' + std::to_string(elements);
        const std::string twice = '/' + std::to_string(2 * elements);
        std::printf("\ntime(2n) / time(n), n = %lld (goal: at most 2.2):\n", (long long)elements);
        for (const char* format : {"xml", "binary"}) {
            const std::string base = std::string("BM_") + format;
            std::printf("  %-8s ours %.2f   libplist %.2f\n", format,
                        time(base + "_ours" + twice) / time(base + "_ours" + once),
                        time(base + "_libplist" + twice) / time(base + "_libplist" + once));
        }
        std::printf("\nours / libplist's parse at n = %lld:\n", (long long)elements);
        for (const char* format : {"xml", "binary"}) {
            const std::string base = std::string("BM_") + format;
            std::printf("  %-8s %.2f\n", format, time(base + "_ours" + once) / time(base + "_libplist" + once));
        }
    }

private:
    double time(const std::string& name) const
    {
        const auto it = _times.find(name);
        return it == _times.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> _times;
};

} // namespace

#define TZ_SIZES(name) \
    BENCHMARK(name)->Arg(elements)->Arg(2 * elements)->Unit(benchmark::kMillisecond)->Repetitions(3)
TZ_SIZES(BM_xml_ours);
TZ_SIZES(BM_xml_libplist);
TZ_SIZES(BM_binary_ours);
TZ_SIZES(BM_binary_libplist);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
