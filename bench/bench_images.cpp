// The colour-range replacement on a 4096 × 4096 RGBA8888 image, beside a plain loop over
// QImage::bits() of a copy doing the same comparisons. Both make a fresh 64 MiB bitmap in every
// call (ours converts, the anchor detaches a copy); the heap keeps freed blocks, so first-touch
// page faults stay out. Goal: ours at most 1.2 times the anchor.
#include <tzkit/Graphics/PixelFromColor.h>
#include <tzkit/Graphics/TzNSImageAdditions.h>

#include "PairedFigures.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>

namespace {

constexpr int side = 4096;

// Premultiplied pixels in a spread of colours and alphas, about a third of them in the range
// below and a few nearly transparent.
const QImage& bigImage()
{
    static const QImage image = [] {
        QImage result(side, side, QImage::Format_RGBA8888_Premultiplied);
        std::uint32_t x = 0x12345678;
        uchar* bytes = result.bits();
        for (qsizetype i = 0; i < result.sizeInBytes(); i += 4) {
            x = x * 1664525 + 1013904223;
            const uchar a = uchar(x >> 24) | 0x03;
            bytes[i] = uchar((x >> 16) % (a + 1u));
            bytes[i + 1] = uchar((x >> 8) % (a + 1u));
            bytes[i + 2] = uchar(x % (a + 1u));
            bytes[i + 3] = a;
        }
        return result;
    }();
    return image;
}

const QColor low = QColor::fromRgbF(0.0f, 0.0f, 0.0f);
const QColor high = QColor::fromRgbF(0.4f, 0.5f, 0.6f);
const QColor clear = QColor(Qt::transparent);

QImage anchorReplacement(const QImage& image)
{
    uchar lo[4];
    uchar hi[4];
    uchar to[4];
    tz::PixelFromColor(lo, low);
    tz::PixelFromColor(hi, high);
    tz::PixelFromColor(to, clear);
    QImage copy = image;
    uchar* const bytes = copy.bits();
    for (qsizetype at = copy.sizeInBytes() - 4; at >= 0; at -= 4) {
        uchar* const p = bytes + at;
        if ((p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] && p[2] <= hi[2])
            || p[3] < 6)
            std::memcpy(p, to, 4);
    }
    return copy;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    figure("colour-range replacement, 4096 x 4096 / plain bits() loop", atMost(1.2), [] {
        if (tz::imageWithColorToColorSetToColor(bigImage(), low, high, clear) != anchorReplacement(bigImage()))
            fail("ours and the anchor give different images");
        return Contenders{[] { benchmark::DoNotOptimize(tz::imageWithColorToColorSetToColor(bigImage(), low, high, clear)); },
                          [] { benchmark::DoNotOptimize(anchorReplacement(bigImage())); }};
    });
    return runFigures(argc, argv);
}
