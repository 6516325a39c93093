/*
 * Computes contrast between colours. linear undoes the sRGB gamma of each channel and
 * relativeLuminance weights the channels. readableRed then searches lightness steps of one red hue
 * for the first that reaches the wanted ratio.
 */
#include "app/ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace ReadableColours {

namespace {

constexpr double wantedContrast = 4.5;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // White (luminance 1.0) against black (0.0) gives 1.05 / 0.05 = 21; equal luminances give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableRed(const QColor& background)
{
    // From a strong mid red towards black on light backgrounds, towards white on dark ones.
    const bool lightBackground = relativeLuminance(background) > 0.18;
    QColor best;
    double bestContrast = 0.0;
    // Forty-six steps of 0.01 run from lightness 0.45 down to 0, or from 0.55 up to 1. Since every
    // ratio is at least 1, best is set on the first step and is never left invalid.
    for (int step = 0; step <= 45; ++step) {
        const double lightness = lightBackground ? 0.45 - step * 0.01 : 0.55 + step * 0.01;
        const QColor red = QColor::fromHslF(0.0f, 0.85f, float(lightness));
        const double contrast = contrastRatio(red, background);
        if (contrast >= wantedContrast)
            return red;
        if (contrast > bestContrast) {
            best = red;
            bestContrast = contrast;
        }
    }
    return best;
}

} // namespace ReadableColours
