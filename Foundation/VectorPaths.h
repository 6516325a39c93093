/// Which vectorised paths the codecs, the line splitter and the character-set search take. By
/// default the widest the processor runs (chosen at run time, so the library runs on any x86-64);
/// TZKIT_PORTABLE_PATHS=1 in the environment (read on first use) or a caller chooses the portable
/// paths, which handle every input, or a narrower vector path, so that tests and fuzz targets can
/// run and compare every path. \file
#pragma once

#include <tzkit/tzkit_core_export.h>

#include <cstddef>
#include <vector>

// The files that hold vector kernels compile each with its own target, so that the rest of the
// library stays plain x86-64 (or any other processor, without these kernels).
#if defined(__x86_64__) || defined(__i386__)
#define TZ_VECTOR_KERNELS 1
#define TZ_TARGET_SSSE3 __attribute__((target("ssse3")))
#define TZ_TARGET_AVX2 __attribute__((target("avx2")))
#define TZ_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#endif

namespace tz {

/// Kernels write outputs at least this large with non-temporal stores, which skip reading each
/// line before writing it and leave the caches to other work: so much output would not stay.
inline constexpr std::size_t streamingStoreBytes = std::size_t(4) << 20;

/// Each level includes the ones before it. Avx512 needs AVX-512 F, BW and VBMI.
enum class VectorPath { Portable, Ssse3, Avx2, Avx512 };

/// The path taken now: the chosen one, never wider than what the processor runs.
[[nodiscard]] TZKIT_CORE_EXPORT VectorPath vectorPath() noexcept;
/// The widest path the processor runs; Portable off x86.
[[nodiscard]] TZKIT_CORE_EXPORT VectorPath widestVectorPath() noexcept;
/// Every path the processor runs, Portable first.
[[nodiscard]] TZKIT_CORE_EXPORT std::vector<VectorPath> availableVectorPaths();
TZKIT_CORE_EXPORT void setVectorPath(VectorPath path) noexcept;

/// Whether any vectorised path runs; turning them on chooses the widest.
[[nodiscard]] TZKIT_CORE_EXPORT bool vectorPathsEnabled() noexcept;
TZKIT_CORE_EXPORT void setVectorPathsEnabled(bool enabled) noexcept;

[[nodiscard]] TZKIT_CORE_EXPORT const char* vectorPathName(VectorPath path) noexcept;

#ifdef TZ_VECTOR_KERNELS
/// Calls the kernel of the path taken now with args; the portable path gets `portable`.
template <typename Result, typename... Params, typename... Args>
Result onVectorPath(Result portable, Result (*avx512)(Params...), Result (*avx2)(Params...),
                    Result (*ssse3)(Params...), Args... args)
{
    switch (vectorPath()) {
    case VectorPath::Avx512:
        return avx512(args...);
    case VectorPath::Avx2:
        return avx2(args...);
    case VectorPath::Ssse3:
        return ssse3(args...);
    case VectorPath::Portable:
        break;
    }
    return portable;
}
#endif

} // namespace tz
