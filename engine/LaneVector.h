#pragma once

#include <immintrin.h>

// Several voices per instruction: SSE2, which every x86-64 processor has, and AVX or AVX-512
// where the processor has them (only in functions marked for them, chosen at run time). Every packed operation
// used here rounds each element exactly as its scalar counterpart does (and follows the same
// flush-to-zero and denormals-are-zero modes), so a lane computes what scalar code would; no
// fused multiply-add is ever used. Floats fill a __m128 (or its low two elements, beside doubles
// two at a time), doubles a __m128d or __m256d.

// The widest step the lanes take: 2 (SSE2 only), 4 (AVX: four doubles or eight floats per
// instruction) or 8 (AVX-512: eight doubles), as far as the processor has it; by default the
// widest it has. The results are the same at every width; the tests run each.
int laneWidth() noexcept;
void limitLaneWidth (int lanes) noexcept;

// Lanes of every kind hold up to this many voices: every voice slot, rounded up to whole groups
// of eight (the widest step).
constexpr int maxLanes = 24;

// Samples computed together: each stage runs the whole run for a group of lanes with its state
// in registers. Arrays of a run hold sample n's lanes at [n * maxLanes + lane].
constexpr int runLength = 32;

// Per lane: mask (a comparison's result, all ones or all zeros) ? ifTrue : ifFalse.
inline __m128d select (__m128d mask, __m128d ifTrue, __m128d ifFalse) noexcept
{
    return _mm_or_pd (_mm_and_pd (mask, ifTrue), _mm_andnot_pd (mask, ifFalse));
}

inline __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
}

inline bool any (__m128d mask) noexcept
{
    return _mm_movemask_pd (mask) != 0;
}

// (double) (float) x in both lanes.
inline __m128d roundedToFloat (__m128d x) noexcept
{
    return _mm_cvtps_pd (_mm_cvtpd_ps (x));
}

// Two neighbouring floats, from any address, into the low two elements.
inline __m128 loadTwoFloats (const float* p) noexcept
{
    return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p)));
}
