// Walking a generated tree of 100,000 small files (1,000 folders of 100) in a temporary folder:
// the folder size beside an fts walk that sums the same rounded sizes (what du --apparent-size
// -B4096 does), and the tree count beside the pipeline "find DIR | wc -l". Wall-clock time,
// since the work is the kernel's; the tree is walked once before the measured runs so that the
// page cache is warm. Goal: ours at most 1.3 times each anchor.
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerAdditions.h>
#include <tzkit/Foundation_Additions/NSFileManager/TzNSFileManagerCountDirectoryTree.h>

#include "PairedFigures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fts.h>
#include <string>

namespace {

constexpr int folders = 1000;
constexpr int filesPerFolder = 100;

// The tree, made at the first use and removed at exit.
const QString& treeRoot()
{
    static QTemporaryDir dir;
    static const QString root = [] {
        const QString path = dir.path() + QStringLiteral("/tree");
        for (int f = 0; f < folders; ++f) {
            const QString folder = path + QStringLiteral("/folder%1").arg(f);
            QDir().mkpath(folder);
            for (int i = 0; i < filesPerFolder; ++i) {
                QFile file(folder + QStringLiteral("/file%1").arg(i));
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray((f * filesPerFolder + i) % 9000, 'x'));
            }
        }
        return path;
    }();
    return root;
}

quint64 ftsSize(const QByteArray& root)
{
    QByteArray path = root;
    char* roots[] = {path.data(), nullptr};
    FTS* walk = ::fts_open(roots, FTS_PHYSICAL, nullptr);
    quint64 total = 0;
    while (const FTSENT* entry = ::fts_read(walk)) {
        if (entry->fts_info == FTS_D || entry->fts_info == FTS_DP || entry->fts_level == 0)
            continue;
        const quint64 size = quint64(entry->fts_statp->st_size);
        total += (size + 4095) / 4096 * 4096;
    }
    ::fts_close(walk);
    return total;
}

qint64 findCount(const QByteArray& root)
{
    const std::string command = "find '" + root.toStdString() + "' | wc -l";
    FILE* pipe = ::popen(command.c_str(), "r");
    long long count = 0;
    if (pipe) {
        if (std::fscanf(pipe, "%lld", &count) != 1)
            count = -1;
        ::pclose(pipe);
    }
    return count;
}

void warmUp()
{
    static const bool warm = [] {
        benchmark::DoNotOptimize(ftsSize(QFile::encodeName(treeRoot())));
        return true;
    }();
    (void)warm;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    const Options wall{Clock::Wall, 9};
    figure("folder size / fts walk of rounded sizes, 100,000 files", atMost(1.3), [] {
        warmUp();
        const QByteArray root = QFile::encodeName(treeRoot());
        return Contenders{[expected = ftsSize(root)] {
                              if (tz::directorySize64ResolvingAliases(treeRoot(), false) != expected)
                                  fail("a size other than the anchor's");
                          },
                          [root] { benchmark::DoNotOptimize(ftsSize(root)); }};
    }, wall);
    figure("tree count / find DIR | wc -l, 100,000 files", atMost(1.3), [] {
        warmUp();
        const QByteArray root = QFile::encodeName(treeRoot());
        return Contenders{[expected = findCount(root)] {
                              if (tz::countDirectoryTreeTraverseLinks(treeRoot(), false) != expected)
                                  fail("a count other than find's");
                          },
                          [root] { benchmark::DoNotOptimize(findCount(root)); }};
    }, wall);
    return runFigures(argc, argv);
}
