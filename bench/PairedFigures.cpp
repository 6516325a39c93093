/*
 * Measures each registered figure as paired timings and reports it. The benchmark that figure
 * registers calls measure once: batchSize sizes each side, then ours and the anchor are timed in
 * turn and their per-call times become ratios, summed up in a Result. FigureReporter prints from
 * the shared result list as each figure ends, and appendFigures writes it after all have run. fail
 * records the first reason in a shared string that measure clears before each figure and checks
 * between steps.
 */
#include "PairedFigures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace tz::bench {

namespace {

// Each side's batch is grown until one timing of it lasts at least this long (20 ms).
constexpr double sideSeconds = 0.02;
// A floor on the pairs: options.pairs below 7 still gives 7 ratios.
constexpr int leastPairs = 7;

// One figure's outcome: median, least and most are over the pairs' ratios, and the two times are
// medians per call.
struct Result
{
    std::string name;
    Goal goal;
    double median = 0, least = 0, most = 0;
    double oursTime = 0, anchorTime = 0;
    std::string error;
};

std::vector<Result>& results()
{
    static std::vector<Result> list;
    return list;
}

// The first reason given to fail; measure clears it before each figure.
std::string& failure()
{
    static std::string why;
    return why;
}

double now(Clock clock)
{
    timespec t{};
    clock_gettime(clock == Clock::Cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds for calls calls of side, its untimed reset after each call left out.
double timeOf(const Side& side, long calls, Clock clock)
{
    // Without a reset, one timing spans the whole loop; with one, each call is timed alone so that
    // the reset stays out of the total.
    if (!side.reset) {
        const double start = now(clock);
        for (long i = 0; i < calls; ++i)
            side.work();
        return now(clock) - start;
    }
    double total = 0;
    for (long i = 0; i < calls; ++i) {
        const double start = now(clock);
        side.work();
        total += now(clock) - start;
        side.reset();
    }
    return total;
}

// The first call warms up; then the calls are doubled until they take sideSeconds.
long batchSize(const Side& side, Clock clock)
{
    timeOf(side, 1, clock);
    long calls = 1;
    while (failure().empty() && calls < (1L << 30)) {
        const double t = timeOf(side, calls, clock);
        if (t >= sideSeconds)
            break;
        // A reading of zero means the clock could not see the batch: 16 times the calls. Otherwise
        // the estimate aims 20% past sideSeconds and at least doubles: 1 call taking 1 ms gives
        // max(2, ceil(1 * 0.02 * 1.2 / 0.001)) = 24 calls.
        calls = t <= 0 ? calls * 16 : std::max(calls * 2, long(std::ceil(calls * sideSeconds * 1.2 / t)));
    }
    return calls;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values: {1, 2, 3, 4} gives 2.5. measure calls this
    // only after at least one pair.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool meets(const Goal& goal, double value)
{
    return goal.kind == Goal::AtMost ? value <= goal.value : value >= goal.value;
}

std::string verdictOf(const Result& r)
{
    if (!r.error.empty())
        return "error: " + r.error;
    if (r.goal.kind == Goal::None)
        return "(read)";
    // Checking the two extremes covers every pair, since each goal is a single threshold on the
    // ratio.
    const bool all = meets(r.goal, r.least) && meets(r.goal, r.most);
    const bool none = !meets(r.goal, r.least) && !meets(r.goal, r.most);
    if (all)
        return "met";
    if (none)
        return "NOT met";
    return meets(r.goal, r.median) ? "unclear, median met" : "unclear, median NOT met";
}

std::string goalText(const Goal& goal)
{
    if (goal.kind == Goal::None)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%s %g", goal.kind == Goal::AtMost ? "<=" : ">=", goal.value);
    return text;
}

// Picks the largest unit that keeps the number at least 1: 0.0042 s prints as "4.20 ms".
std::string timeText(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

void measure(benchmark::State& state, Result& result, const std::function<Contenders()>& make, Options options)
{
    // Cleared so that a reason from the previous figure does not stop this one.
    failure().clear();
    const Contenders contenders = make();
    const Clock clock = options.clock;
    // After a failure in make, the batches are not sized and the pair loop never runs.
    const long oursCalls = failure().empty() ? batchSize(contenders.ours, clock) : 1;
    const long anchorCalls = failure().empty() ? batchSize(contenders.anchor, clock) : 1;
    std::vector<double> ratios, ours, anchor;
    for (int pair = 0; failure().empty() && pair < std::max(options.pairs, leastPairs); ++pair) {
        const double a = timeOf(contenders.ours, oursCalls, clock) / double(oursCalls);
        const double b = timeOf(contenders.anchor, anchorCalls, clock) / double(anchorCalls);
        if (a <= 0 || b <= 0) {
            fail("a time too short for the clock");
            break;
        }
        ours.push_back(a);
        anchor.push_back(b);
        // Ratios follow the goal's reading: for an at-least goal, anchor 2 ms over ours 1 ms gives
        // 2.
        ratios.push_back(result.goal.kind == Goal::AtLeast ? b / a : a / b);
    }
    if (!failure().empty()) {
        // Copied into the Result so that the reporter and the figures file show the error as the
        // verdict.
        result.error = failure();
        state.SkipWithError(result.error.c_str());
        return;
    }
    result.median = medianOf(ratios);
    result.least = *std::min_element(ratios.begin(), ratios.end());
    result.most = *std::max_element(ratios.begin(), ratios.end());
    result.oursTime = medianOf(ours);
    result.anchorTime = medianOf(anchor);
    state.SetIterationTime(result.oursTime);
    state.counters["ratio"] = result.median;
    state.counters["min"] = result.least;
    state.counters["max"] = result.most;
    state.counters["anchor_s"] = result.anchorTime;
    state.SetLabel(goalText(result.goal) + ": " + verdictOf(result));
}

// One line per figure as it ends.
class FigureReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Searched from the back by name, so a figure sharing its name with an earlier one
            // matches its own latest Result; a run with no Result is skipped.
            const auto r = std::find_if(results().rbegin(), results().rend(),
                                        [&](const Result& x) { return x.name == run.run_name.function_name; });
            if (r == results().rend())
                continue;
            if (!r->error.empty()) {
                std::printf("  %-62s %s\n", r->name.c_str(), verdictOf(*r).c_str());
            } else {
                std::printf("  %-62s %6.2f  (%.2f..%.2f)  goal %-7s %-24s ours %s, anchor %s\n", r->name.c_str(),
                            r->median, r->least, r->most, goalText(r->goal).c_str(), verdictOf(*r).c_str(),
                            timeText(r->oursTime).c_str(), timeText(r->anchorTime).c_str());
            }
            std::fflush(stdout);
        }
    }
};

void appendFigures(const char* path, const char* executable)
{
    // Opened for appending, so figures from several executables gather in one file.
    FILE* file = std::fopen(path, "a");
    if (!file) {
        std::perror(path);
        return;
    }
    for (const Result& r : results()) {
        std::fprintf(file, "%s\t%s\t%s\t%.4f\t%.4f\t%.4f\t%s\t%.9g\t%.9g\n", executable, r.name.c_str(),
                     goalText(r.goal).c_str(), r.median, r.least, r.most, verdictOf(r).c_str(), r.oursTime,
                     r.anchorTime);
    }
    std::fclose(file);
}

} // namespace

void figure(const std::string& name, Goal goal, std::function<Contenders()> make, Options options)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, goal, make = std::move(make), options](benchmark::State& state) {
                                     // Pushed when the figure runs, not when it is registered, so
                                     // a filtered-out figure leaves no line.
                                     results().push_back(Result{name, goal, 0, 0, 0, 0, 0, {}});
                                     Result& result = results().back();
                                     for (auto _ : state)
                                         measure(state, result, make, options);
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void fail(const std::string& why)
{
    // Only the first reason is kept; later calls leave it unchanged.
    if (failure().empty())
        failure() = why;
}

int runFigures(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    // Unrecognized flags end the run with status 2 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const char* executable = std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0];
    std::printf("%s: ratio median (min..max of the pairs), goal, verdict, median time per call\n", executable);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // No file is written when the variable is unset or empty.
    if (const char* path = std::getenv("TZ_BENCH_FIGURES"); path && *path)
        appendFigures(path, executable);
    return 0;
}

} // namespace tz::bench
