// Any bytes as the reply to each MMC command the drive probe sends. Besides never reading out
// of bounds: write speeds come fastest first without repeats, and no track runs past the next.
#include "app/DiscRecording/MmcCapabilitiesPage.h"
#include "app/DiscRecording/MmcCapacity.h"
#include "app/DiscRecording/MmcConfiguration.h"
#include "app/DiscRecording/MmcDiscInformation.h"
#include "app/DiscRecording/MmcToc.h"
#include "app/DiscRecording/MmcWriteSpeeds.h"

#include "FuzzCheck.h"

using namespace DiscRecording::mmc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView reply(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<Configuration> c = parseConfiguration(reply)) {
        FUZZ_CHECK(c->currentProfile <= 0xFFFF && c->profiles.size() <= reply.size() / 4 && c->writeModes.size() <= 6);
    }
    (void)parseCapabilitiesPage(reply);
    if (const std::optional<QList<int>> speeds = parseWriteSpeeds(reply)) {
        for (qsizetype i = 1; i < speeds->size(); ++i)
            FUZZ_CHECK(speeds->at(i - 1) > speeds->at(i));
    }
    (void)parseDiscInformation(reply);
    (void)parseTrackInformation(reply);
    (void)parseCapacity(reply);
    if (const std::optional<QList<TocTrack>> tracks = parseToc(reply)) {
        for (qsizetype i = 0; i + 1 < tracks->size(); ++i) {
            const TocTrack& t = tracks->at(i);
            FUZZ_CHECK(!t.length || std::uint64_t(t.start) + t.length == tracks->at(i + 1).start);
        }
    }
    return 0;
}
