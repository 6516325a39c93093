// A drive's arrival as the drive thread reads it (its information and status), beside its
// anchor, the ratio printed after the table:
// - with the MMC probe (features, then the medium's details, over SG_IO answered by a umockdev
//   handler: a DVD writer with a blank DVD+R, a BD writer with a half-written BD-R) vs the same
//   arrival read from udev alone (goal: at most 3x wall time; the handler's socket round trips
//   stand in for the drive's own answers, which take milliseconds on real hardware).
// The umockdev preload has to be in place before the program starts: without it the program
// runs itself again with it.
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "support/MmcTestbed.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

namespace {


void arrival(benchmark::State& state, bool probing)
{
    LinuxDriveBackend backend;
    const QString drive = QString::fromLatin1(mmcreplies::MmcTestbed::node(int(state.range(0))));
    for (auto _ : state) {
        backend.setMmcProbing(probing); // forgets what the drive said
        const tz::DictionaryPtr info = backend.info(drive);
        const tz::DictionaryPtr status = backend.status(drive);
        if (!info || !status)
            state.SkipWithError("the drive is not there");
        benchmark::DoNotOptimize(status);
    }
}

void BM_ArrivalUdevOnly(benchmark::State& state)
{
    arrival(state, false);
}
BENCHMARK(BM_ArrivalUdevOnly)->Arg(0)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ArrivalWithMmcProbe(benchmark::State& state)
{
    arrival(state, true);
}
BENCHMARK(BM_ArrivalWithMmcProbe)->Arg(0)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            real[run.benchmark_name()] = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real;
};

} // namespace

int main(int argc, char** argv)
{
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || !std::strstr(preload, "umockdev-preload")) {
        setenv("LD_PRELOAD", UMOCKDEV_PRELOAD, 1);
        execv("/proc/self/exe", argv);
        std::perror("bench_drives: cannot run itself with the umockdev preload");
        return 1;
    }
    QCoreApplication app(argc, argv);
    mmcreplies::MmcTestbed bed;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The medians when the run was repeated (--benchmark_repetitions), else the single figures.
    const auto time = [&reporter](const std::string& name) {
        const auto median = reporter.real.find(name + "_median");
        return median != reporter.real.end() ? median : reporter.real.find(name);
    };
    std::printf("\nWall time relative to the anchor (figure / anchor):\n");
    for (const char* arg : {"0", "2"}) {
        const auto figure = time(std::string("BM_ArrivalWithMmcProbe/") + arg + "/real_time");
        const auto anchor = time(std::string("BM_ArrivalUdevOnly/") + arg + "/real_time");
        if (figure == reporter.real.end() || anchor == reporter.real.end() || anchor->second <= 0)
            continue;
        const double ratio = figure->second / anchor->second;
        std::printf("  arrival of /dev/sr%s with MMC probe %6.2fx  vs udev only   goal <= 3.0x  %s\n", arg, ratio,
                    ratio <= 3.0 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
