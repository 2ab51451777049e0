#pragma once

#include <immintrin.h>

// Several voices per instruction: SSE2, which every x86-64 processor has, and AVX where the
// processor has it (only in functions marked for it, chosen at run time). Every packed operation
// used here rounds each element exactly as its scalar counterpart does (and follows the same
// flush-to-zero and denormals-are-zero modes), so a lane computes what scalar code would; no
// fused multiply-add is ever used. Floats travel in the low elements of a __m128, doubles fill
// a __m128d or __m256d.

// Per lane: mask (a comparison's result, all ones or all zeros) ? ifTrue : ifFalse.
inline __m128d select (__m128d mask, __m128d ifTrue, __m128d ifFalse) noexcept
{
    return _mm_or_pd (_mm_and_pd (mask, ifTrue), _mm_andnot_pd (mask, ifFalse));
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
