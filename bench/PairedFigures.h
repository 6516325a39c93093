// Figures that hold on a shared machine. A figure is the ratio of two measured things, ours and
// its anchor: after a warm-up that also sizes the batches (enough calls for 20 ms a side), the two
// run in turn, ours, anchor, ours, anchor, ..., for at least 7 pairs; each pair gives one ratio,
// and the figure is their median, printed with the pairs' minimum and maximum.
// An "at most" goal reads time(ours) / time(anchor); an "at least" goal reads ours' speed,
// time(anchor) / time(ours).
// Verdict: "met" when every pair meets the goal (so the median does too), "NOT met" when no pair
// does, and "unclear" when the pairs' spread straddles the goal, with whether the median meets it.
// Google Benchmark runs the figures (its flags, --benchmark_filter among them, apply); each
// figure's line is printed as it ends, and with TZ_BENCH_FIGURES naming a file every figure is
// appended to it as one tab-separated line: executable, figure, goal, median, minimum, maximum,
// verdict, ours' and the anchor's median time per call in seconds.
#pragma once

#include <concepts>
#include <functional>
#include <string>

namespace tz::bench {

using Work = std::function<void()>;

// What is timed, and what runs untimed after each call (freeing its result, say).
struct Side
{
    template <std::invocable W>
    Side(W work) : work(std::move(work))
    {
    }
    template <std::invocable W, std::invocable R>
    Side(W work, R reset) : work(std::move(work)), reset(std::move(reset))
    {
    }
    Work work;
    Work reset;
};

// Both sides, made when the figure runs and dropped when it ends, so that the inputs and kept
// buffers of one figure are not held through the others.
struct Contenders
{
    Side ours;
    Side anchor;
};

struct Goal
{
    enum Kind { None, AtMost, AtLeast };
    Kind kind = None;
    double value = 0;
};
inline Goal atMost(double value)
{
    return {Goal::AtMost, value};
}
inline Goal atLeast(double value)
{
    return {Goal::AtLeast, value};
}
// A figure printed to be read, with no pass mark.
inline Goal readOnly()
{
    return {};
}

enum class Clock {
    Cpu, // the process's CPU time
    Wall // for work done by children, the kernel's walk, a drive's answers
};

struct Options
{
    Clock clock = Clock::Cpu;
    int pairs = 9;
};

// Registers a figure; figures run in the order they were added.
void figure(const std::string& name, Goal goal, std::function<Contenders()> make, Options options = {});

// Inside make or work: the figure cannot be measured (a wrong result, a child that failed).
void fail(const std::string& why);

// Runs the registered figures under Google Benchmark and prints them; the exit status. Freed
// blocks stay in the heap (no trimming, no mapping of their own), so that the page faults of fresh
// mappings stay out of ours and the anchor's loops alike.
int runFigures(int argc, char** argv);

} // namespace tz::bench
