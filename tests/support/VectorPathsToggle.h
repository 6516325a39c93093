// Runs a piece of work on a chosen vector path (or with the vectorised paths on or off),
// restoring the setting afterwards.
#pragma once

#include <tzkit/Foundation/VectorPaths.h>

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

template <typename Work>
auto withVectorPath(tz::VectorPath path, Work work)
{
    struct Restore
    {
        bool enabled = tz::vectorPathsEnabled();
        tz::VectorPath path = tz::vectorPath();
        // Where the processor has no vector path, "on" still holds for the SSE2 ones.
        ~Restore() { tz::setVectorPath(enabled ? std::max(path, tz::VectorPath::Ssse3) : tz::VectorPath::Portable); }
    } restore;
    tz::setVectorPath(path);
    return work();
}

template <typename Work>
auto withVectorPaths(bool enabled, Work work)
{
    return withVectorPath(enabled ? tz::widestVectorPath() : tz::VectorPath::Portable, work);
}

// The vector paths this processor runs, each to be compared with the portable one.
inline std::vector<tz::VectorPath> vectorPathsToCompare()
{
    std::vector<tz::VectorPath> paths = tz::availableVectorPaths();
    paths.erase(paths.begin());
    return paths;
}

inline QByteArray randomBytes(qsizetype n, QRandomGenerator& random)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Bytes of every length up to maxLength, seeded, for comparing the paths.
inline QList<QByteArray> samplesUpTo(int maxLength, quint32 seed = 7)
{
    QRandomGenerator random(seed);
    QList<QByteArray> samples;
    for (int n = 0; n <= maxLength; ++n)
        samples.append(randomBytes(n, random));
    return samples;
}
