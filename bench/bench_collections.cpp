// Removing one array's elements from another and the set operations, on 100k distinct strings
// each (half of them shared), beside the same work on QList + QSet<QString> (goal at most 1.5);
// and time(2n) over time(n) (goal at most 2.2), at that size and at one that stays in the caches.
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSArrayAdditions.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSSetAdditions.h>

#include "PairedFigures.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QSet>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr qsizetype elements = 100'000;
// Small enough for both inputs and the result to stay in the caches at both sizes, so that the
// ratio shows the algorithm rather than the memory hierarchy.
constexpr qsizetype cachedElements = 2'000;

// n texts starting at first: "element 50000", ...
QList<QString> texts(qsizetype first, qsizetype n)
{
    QList<QString> list;
    list.reserve(n);
    for (qsizetype i = first; i < first + n; ++i)
        list.append(QStringLiteral("element %1").arg(i));
    return list;
}

QList<tz::Id> objects(const QList<QString>& list)
{
    QList<tz::Id> result;
    result.reserve(list.size());
    for (const QString& s : list)
        result.append(tz::str(s));
    return result;
}

// The receiver's texts and the argument's, which share half of them.
struct Input
{
    explicit Input(qsizetype n) : left(texts(0, n)), right(texts(n / 2, n)) {}
    QList<QString> left;
    QList<QString> right;
};

const Input& input(qsizetype n)
{
    static std::map<qsizetype, Input> cache;
    return cache.try_emplace(n, n).first->second;
}

// A set as the anchor keeps it: the members in order and their hash.
struct OrderedSet
{
    QList<QString> list;
    QSet<QString> members;
    void add(const QString& s)
    {
        if (!members.contains(s)) {
            members.insert(s);
            list.append(s);
        }
    }
};

OrderedSet orderedSet(const QList<QString>& list)
{
    OrderedSet set;
    set.list.reserve(list.size());
    set.members.reserve(list.size());
    for (const QString& s : list)
        set.add(s);
    return set;
}

tz::bench::Side removeOurs(qsizetype n)
{
    const auto& in = input(n);
    return {[left = tz::Array::make(objects(in.left)), right = tz::Array::make(objects(in.right))] {
        benchmark::DoNotOptimize(tz::arrayByRemovingObjectsInArray(left, right));
    }};
}

tz::bench::Side removeAnchor(qsizetype n)
{
    return {[&in = input(n)] {
        QSet<QString> doomed;
        doomed.reserve(in.right.size());
        for (const QString& s : in.right)
            doomed.insert(s);
        QList<QString> kept = in.left;
        kept.removeIf([&](const QString& s) { return doomed.contains(s); });
        benchmark::DoNotOptimize(kept);
    }};
}

template <typename Op>
tz::bench::Side setOurs(qsizetype n, Op op)
{
    const auto& in = input(n);
    return {[left = tz::Set::make(objects(in.left)), right = tz::Set::make(objects(in.right)), op] {
        benchmark::DoNotOptimize(op(left, right));
    }};
}

template <typename Op>
tz::bench::Side setAnchor(qsizetype n, Op op)
{
    const auto& in = input(n);
    return {[left = orderedSet(in.left), right = orderedSet(in.right), op] {
        OrderedSet result = op(left, right);
        benchmark::DoNotOptimize(result);
    }};
}

OrderedSet anchorIntersection(const OrderedSet& a, const OrderedSet& b)
{
    OrderedSet r;
    for (const QString& s : a.list) {
        if (b.members.contains(s))
            r.add(s);
    }
    return r;
}
OrderedSet anchorSubtraction(const OrderedSet& a, const OrderedSet& b)
{
    OrderedSet r;
    for (const QString& s : a.list) {
        if (!b.members.contains(s))
            r.add(s);
    }
    return r;
}
OrderedSet anchorUnion(const OrderedSet& a, const OrderedSet& b)
{
    OrderedSet r;
    r.list.reserve(a.list.size() + b.list.size());
    r.members.reserve(a.list.size() + b.list.size());
    for (const QString& s : a.list)
        r.add(s);
    for (const QString& s : b.list)
        r.add(s);
    return r;
}

// One operation: ours(n) and anchor(n) give its two sides on inputs of n elements.
struct Operation
{
    const char* name;
    std::function<tz::bench::Side(qsizetype)> ours;
    std::function<tz::bench::Side(qsizetype)> anchor;
};

std::vector<Operation> operations()
{
    return {
        {"array minus array", removeOurs, removeAnchor},
        {"set intersection", [](qsizetype n) { return setOurs(n, tz::setByIntersectionWithSet); },
         [](qsizetype n) { return setAnchor(n, anchorIntersection); }},
        {"set subtraction", [](qsizetype n) { return setOurs(n, tz::setBySubtractingSet); },
         [](qsizetype n) { return setAnchor(n, anchorSubtraction); }},
        {"set union", [](qsizetype n) { return setOurs(n, tz::setByUnionWithSet); },
         [](qsizetype n) { return setAnchor(n, anchorUnion); }},
    };
}

std::string named(const char* operation, const char* what, qsizetype n)
{
    return std::string(operation) + ' ' + what + ", n = " + std::to_string(n);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    for (const Operation& op : operations()) {
        figure(named(op.name, "/ QList+QSet", elements), atMost(1.5),
               [op] { return Contenders{op.ours(elements), op.anchor(elements)}; });
    }
    for (const qsizetype n : {elements, cachedElements}) {
        for (const Operation& op : operations()) {
            figure(named(op.name, "time(2n) / time(n)", n), atMost(2.2),
                   [op, n] { return Contenders{op.ours(2 * n), op.ours(n)}; });
            figure(named(op.name, "with QList+QSet time(2n) / time(n)", n), readOnly(),
                   [op, n] { return Contenders{op.anchor(2 * n), op.anchor(n)}; }, Options{Clock::Cpu, 7});
        }
    }
    return runFigures(argc, argv);
}
