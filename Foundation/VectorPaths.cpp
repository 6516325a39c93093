/*
 * Decides which kernel set runs. The processor's widest path is probed once, the caller's choice
 * sits in one atomic, and vectorPath takes the narrower of the two. The choice starts unread; the
 * first reader takes it from the environment unless setVectorPath has already stored one.
 */
#include <tzkit/Foundation/VectorPaths.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace tz {

namespace {

constexpr int notRead = -1;

std::atomic<int>& chosen()
{
    static std::atomic<int> value{notRead};
    return value;
}

int chosenPath() noexcept
{
    int value = chosen().load(std::memory_order_relaxed);
    if (value == notRead) {
        value = int(qEnvironmentVariableIntValue("TZKIT_PORTABLE_PATHS") == 1 ? VectorPath::Portable
                                                                                : VectorPath::Avx512);
        int expected = notRead;
        // If another thread stored a value first, the exchange fails and that stored value is kept
        // instead of the environment's.
        if (!chosen().compare_exchange_strong(expected, value, std::memory_order_relaxed))
            value = expected;
    }
    return value;
}

} // namespace

VectorPath widestVectorPath() noexcept
{
    static const VectorPath widest = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        // Avx512 needs F, BW and VBMI together, the features its kernels are compiled for.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vbmi"))
            return VectorPath::Avx512;
        if (__builtin_cpu_supports("avx2"))
            return VectorPath::Avx2;
        if (__builtin_cpu_supports("ssse3"))
            return VectorPath::Ssse3;
#endif
        return VectorPath::Portable;
    }();
    return widest;
}

VectorPath vectorPath() noexcept
{
    // Example: the default choice Avx512 on an AVX2-only processor gives min(3, 2), which is Avx2.
    return VectorPath(std::min(chosenPath(), int(widestVectorPath())));
}

std::vector<VectorPath> availableVectorPaths()
{
    std::vector<VectorPath> paths;
    // Relies on the enum counting up from Portable at 0 with no gaps.
    for (int path = 0; path <= int(widestVectorPath()); ++path)
        paths.push_back(VectorPath(path));
    return paths;
}

void setVectorPath(VectorPath path) noexcept
{
    chosen().store(int(path), std::memory_order_relaxed);
}

bool vectorPathsEnabled() noexcept
{
    return chosenPath() != int(VectorPath::Portable);
}

void setVectorPathsEnabled(bool enabled) noexcept
{
    setVectorPath(enabled ? VectorPath::Avx512 : VectorPath::Portable);
}

const char* vectorPathName(VectorPath path) noexcept
{
    switch (path) {
    case VectorPath::Portable:
        return "portable";
    case VectorPath::Ssse3:
        return "SSSE3";
    case VectorPath::Avx2:
        return "AVX2";
    case VectorPath::Avx512:
        return "AVX-512";
    }
    return "?";
}

} // namespace tz
