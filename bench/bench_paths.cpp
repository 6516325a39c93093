// A free copy name in a folder that already holds n copies, "f.txt" to "f copy n.txt": uniquedPath
// beside its anchor, the 2n + 2 existence tests the counter rule itself needs ("f copy k.txt" and
// "f.txt" again for each k, then the free name), on the same names (goal at most 1.5), and
// time(2n) over time(n) (goal at most 2.2: no re-scan).
#include <tzkit/Foundation_Additions/NSString/TzNSStringUniquedPath.h>

#include "PairedFigures.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr qsizetype copies = 1'000;

// One folder per size, made once and kept for the run.
struct Folder
{
    explicit Folder(qsizetype n)
    {
        const auto touch = [this](const QString& name) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly);
        };
        ok = dir.isValid() && touch(QStringLiteral("f.txt"));
        for (qsizetype k = 1; ok && k <= n; ++k)
            ok = touch(QStringLiteral("f copy %1.txt").arg(k));
        for (qsizetype k = 1; k <= n + 1; ++k) {
            tested.append(dir.filePath(QStringLiteral("f copy %1.txt").arg(k)));
            if (k <= n)
                tested.append(dir.filePath(QStringLiteral("f.txt")));
        }
        tested.prepend(dir.filePath(QStringLiteral("f.txt")));
    }
    QTemporaryDir dir;
    QStringList tested;
    bool ok = false;
};

const Folder& folder(qsizetype n)
{
    static std::map<qsizetype, std::unique_ptr<Folder>> cache;
    auto& entry = cache[n];
    if (!entry)
        entry = std::make_unique<Folder>(n);
    return *entry;
}

// A free copy name from "f.txt", the copies already there.
tz::bench::Side uniquing(const Folder& f)
{
    if (!f.ok)
        tz::bench::fail("cannot make the folder");
    return {[start = f.dir.filePath(QStringLiteral("f.txt"))] { benchmark::DoNotOptimize(tz::uniquedPath(start)); }};
}

// The existence tests the counter rule needs, on the same names.
tz::bench::Side existenceTests(const Folder& f)
{
    return {[&f] {
        qsizetype found = 0;
        for (const QString& path : f.tested)
            found += QFileInfo::exists(path) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }};
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    figure("free copy name / the existence tests it needs, n = 1,000", atMost(1.5), [] {
        return Contenders{uniquing(folder(copies)), existenceTests(folder(copies))};
    });
    figure("free copy name time(2n) / time(n), n = 1,000", atMost(2.2), [] {
        return Contenders{uniquing(folder(2 * copies)), uniquing(folder(copies))};
    });
    return runFigures(argc, argv);
}
