/*
 * Computes tangents of four or eight floats by evaluating, lane by lane, the same float series the
 * scalar tangent uses, so that lane designs can match those made one voice at a time. The series
 * is split into two halves in powers of x^4, then joined as x + x^3 * term[0] + x^5 * (r + v).
 * Lanes whose magnitude is below tinyEnd return x itself. If any lane's magnitude reaches
 * polynomialEnd, the vector is spilled and std::tan is called for those lanes alone.
 */
#include "TangentLanes.h"

#include <cmath>

namespace
{
    // libm's coefficients, in its order: the odd terms x^3 .. x^27 of the series.
    constexpr float term[13] = {
        3.3333334327e-01f, 1.3333334029e-01f, 5.3968254477e-02f, 2.1869488060e-02f, 8.8632395491e-03f,
        3.5920790397e-03f, 1.4562094584e-03f, 5.8804126456e-04f, 2.4646313977e-04f, 7.8179444245e-05f,
        7.1407252108e-05f, -1.8558637748e-05f, 2.5907305826e-05f
    };

    // Magnitudes (as bits) from which libm takes another formula, and below which it returns x.
    constexpr int polynomialEnd = 0x3f2ca140;
    constexpr int tinyEnd = 0x39000000;

    // These wrappers keep the vector steps in the same order and grouping as the scalar series
    // they follow.
    __m128 times (__m128 a, __m128 b) noexcept   { return _mm_mul_ps (a, b); }
    __m128 plus (__m128 a, __m128 b) noexcept    { return _mm_add_ps (a, b); }
    __m128 constant (int n) noexcept             { return _mm_set1_ps (term[n]); }
}

__m128 tangentFour (__m128 x) noexcept
{
    const auto z = times (x, x);
    const auto w = times (z, z);

    // The even and odd halves of the series, each in powers of w, as libm splits them.
    auto r = plus (constant (9), times (w, constant (11)));
    r = plus (constant (7), times (w, r));
    r = plus (constant (5), times (w, r));
    r = plus (constant (3), times (w, r));
    r = plus (constant (1), times (w, r));

    auto v = plus (constant (10), times (w, constant (12)));
    v = plus (constant (8), times (w, v));
    v = plus (constant (6), times (w, v));
    v = plus (constant (4), times (w, v));
    v = times (z, plus (constant (2), times (w, v)));

    // libm adds its zero tail twice on the way: kept, as an added +0 turns a -0 into +0.
    const auto s = times (z, x);
    // For x = 0.1: z is 0.01, the x^3 term adds about 0.000333, and the x^5 part adds about
    // 0.0000013, giving y near 0.1003347.
    r = plus (_mm_setzero_ps(), times (z, plus (times (s, plus (r, v)), _mm_setzero_ps())));
    r = plus (r, times (constant (0), s));
    auto y = plus (x, r);

    // With the sign cleared, the float's bits compare as integers in the same order as the
    // magnitudes, so the thresholds can be tested with integer compares.
    const auto magnitude = _mm_castps_si128 (_mm_andnot_ps (_mm_set1_ps (-0.0f), x));
    const auto tiny = _mm_castsi128_ps (_mm_cmplt_epi32 (magnitude, _mm_set1_epi32 (tinyEnd)));
    y = select (tiny, x, y);

    // Bits above the end cover large magnitudes, infinities and NaNs alike.
    const auto outside = _mm_cmpgt_epi32 (magnitude, _mm_set1_epi32 (polynomialEnd - 1));
    // Greater than polynomialEnd - 1 is the same test as at least polynomialEnd; the slow path
    // runs only if some lane is flagged.
    if (_mm_movemask_epi8 (outside) != 0)
    {
        alignas (16) float in[4], out[4];
        _mm_store_ps (in, x);
        _mm_store_ps (out, y);
        // Bit n of far marks lane n for std::tan; the other lanes keep their series result.
        const auto far = _mm_movemask_ps (_mm_castsi128_ps (outside));
        for (int n = 0; n < 4; ++n)
            if ((far >> n & 1) != 0)
                out[n] = std::tan (in[n]);
        y = _mm_load_ps (out);
    }

    return y;
}

// The same steps, eight lanes at a time.
namespace
{
    __attribute__ ((target ("avx2"))) __m256 times8 (__m256 a, __m256 b) noexcept   { return _mm256_mul_ps (a, b); }
    __attribute__ ((target ("avx2"))) __m256 plus8 (__m256 a, __m256 b) noexcept    { return _mm256_add_ps (a, b); }
    __attribute__ ((target ("avx2"))) __m256 constant8 (int n) noexcept             { return _mm256_set1_ps (term[n]); }
}

__attribute__ ((target ("avx2"))) __m256 tangentEight (__m256 x) noexcept
{

    const auto z = times8 (x, x);
    const auto w = times8 (z, z);

    auto r = plus8 (constant8 (9), times8 (w, constant8 (11)));
    r = plus8 (constant8 (7), times8 (w, r));
    r = plus8 (constant8 (5), times8 (w, r));
    r = plus8 (constant8 (3), times8 (w, r));
    r = plus8 (constant8 (1), times8 (w, r));

    auto v = plus8 (constant8 (10), times8 (w, constant8 (12)));
    v = plus8 (constant8 (8), times8 (w, v));
    v = plus8 (constant8 (6), times8 (w, v));
    v = plus8 (constant8 (4), times8 (w, v));
    v = times8 (z, plus8 (constant8 (2), times8 (w, v)));

    const auto s = times8 (z, x);
    r = plus8 (_mm256_setzero_ps(), times8 (z, plus8 (times8 (s, plus8 (r, v)), _mm256_setzero_ps())));
    r = plus8 (r, times8 (constant8 (0), s));
    auto y = plus8 (x, r);

    const auto magnitude = _mm256_castps_si256 (_mm256_andnot_ps (_mm256_set1_ps (-0.0f), x));
    // AVX2 has only an integer greater-than compare, so the operands are swapped to test magnitude
    // below tinyEnd.
    const auto tiny = _mm256_castsi256_ps (_mm256_cmpgt_epi32 (_mm256_set1_epi32 (tinyEnd), magnitude));
    // The blend takes x where the tiny mask is set, as the four-lane select does.
    y = _mm256_blendv_ps (y, x, tiny);

    const auto outside = _mm256_cmpgt_epi32 (magnitude, _mm256_set1_epi32 (polynomialEnd - 1));
    if (_mm256_movemask_epi8 (outside) != 0)
    {
        // The aligned 256-bit stores and loads need 32-byte alignment.
        alignas (32) float in[8], out[8];
        _mm256_store_ps (in, x);
        _mm256_store_ps (out, y);
        const auto far = _mm256_movemask_ps (_mm256_castsi256_ps (outside));
        for (int n = 0; n < 8; ++n)
            if ((far >> n & 1) != 0)
                out[n] = std::tan (in[n]);
        y = _mm256_load_ps (out);
    }

    return y;
}
