#pragma once

#include "LaneVector.h"

// std::tan of four floats at once, bit for bit what libm's tanf returns. For arguments of
// magnitude below 0.6743 (the filters' design angles at 44.1 kHz and above) libm computes an odd
// polynomial in plain float arithmetic, which the lanes repeat operation for operation; a lane
// outside that range (lower sample rates, or not a number) asks libm itself.
__m128 tangentFour (__m128 w) noexcept;

// The same for eight floats, where the processor has AVX2.
__attribute__ ((target ("avx2"))) __m256 tangentEight (__m256 w) noexcept;
