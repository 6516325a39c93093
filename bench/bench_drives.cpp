// A drive's arrival as the drive thread reads it (its information and status), beside its
// anchor:
// - with the MMC probe (features, then the medium's details, over SG_IO answered by a umockdev
//   handler: a DVD writer with a blank DVD+R, a BD writer with a half-written BD-R) vs the same
//   arrival read from udev alone (goal: at most 3x wall time; the handler's socket round trips
//   stand in for the drive's own answers, which take milliseconds on real hardware).
// The umockdev preload has to be in place before the program starts: without it the program
// runs itself again with it.
#include "app/DiscRecording/LinuxDriveBackend.h"
#include "support/MmcTestbed.h"

#include "PairedFigures.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// The drive's information and status, read afresh each time (setting the probe forgets what
// the drive said).
tz::bench::Side arrival(const std::shared_ptr<LinuxDriveBackend>& backend, int drive, bool probing)
{
    return {[=, node = QString::fromLatin1(DriveTestbed::node(drive))] {
        backend->setMmcProbing(probing);
        const tz::DictionaryPtr info = backend->info(node);
        const tz::DictionaryPtr status = backend->status(node);
        if (!info || !status)
            tz::bench::fail("the drive is not there");
        benchmark::DoNotOptimize(status);
    }};
}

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
    using namespace tz::bench;
    for (const int drive : {0, 2}) {
        const std::string name = "arrival of /dev/sr" + std::to_string(drive) + " with MMC probe / udev only";
        figure(name, atMost(3.0), [drive] {
            // Each side its own backend, as each arrival once had.
            return Contenders{arrival(std::make_shared<LinuxDriveBackend>(), drive, true),
                              arrival(std::make_shared<LinuxDriveBackend>(), drive, false)};
        }, Options{Clock::Wall, 9});
    }
    return runFigures(argc, argv);
}
