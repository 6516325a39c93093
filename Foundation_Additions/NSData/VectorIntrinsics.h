/// The x86 intrinsics the codec kernels use, read with GCC 12's false uninitialised-read warnings
/// on some AVX-512 intrinsics (their undefined first operand) turned off. \file
#pragma once

#include <tzkit/Foundation/VectorPaths.h>

#ifdef TZ_VECTOR_KERNELS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
