#pragma once

#include "DelayLine.h"

#include <immintrin.h>

#include <cstdint>

// The three taps side by side, one per lane (the fourth lane idle), each lane doing
// DelayTap::read's operations in its order, with the smoothed delays and their targets held
// in registers across a run.
//
// The echo's samples form one long chain (each read depends on delays set from the previous
// output). From one sample to the next a tap's point mostly moves on by exactly one: the
// points and interpolation terms there are made from the last index, before the read position
// is known, and the position then only confirms them and gives the fraction. Where it falls
// elsewhere (about once in twenty samples while the delays move), or the read wraps round the
// line, the read is made from the position itself.
class EchoTaps
{
public:
    [[gnu::always_inline]] EchoTaps (const DelayTap& t1, const DelayTap& t2, const DelayTap& t3) noexcept
        : smoothed (_mm_setr_ps (t1.smoothedDelay, t2.smoothedDelay, t3.smoothedDelay, 0.0f))
    {
    }

    [[gnu::always_inline]] void setTargets (double d1, double d2, double d3) noexcept
    {
        target = _mm_setr_ps ((float) d1, (float) d2, (float) d3, 0.0f);
    }

    [[gnu::always_inline]] void store (DelayTap& t1, DelayTap& t2, DelayTap& t3) const noexcept
    {
        alignas (16) float delays[4];
        _mm_store_ps (delays, smoothed);
        t1.smoothedDelay = delays[0];
        t2.smoothedDelay = delays[1];
        t3.smoothedDelay = delays[2];
    }

    // tap1 + tap2 - tap3. Sets `moved` where a tap's smoothed delay changed.
    [[gnu::always_inline]] float read (const float* b, int32_t writeIndex, bool& moved) noexcept
    {
        const auto before = smoothed;
        smoothed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (target, before), _mm_set1_ps (2.5e-05f)), before);
        moved = (_mm_movemask_ps (_mm_cmpneq_ps (smoothed, before)) & 7) != 0;

        const auto r = _mm_sub_ps (_mm_set1_ps ((float) writeIndex), smoothed);
        const auto index = _mm_cvttps_epi32 (r);

        // Where each tap's index is its guess, its four points lie inside the line (so the
        // position was not negative either): the terms made from the guess are the read's.
        const auto inside = _mm_and_si128 (_mm_cmpgt_epi32 (index, _mm_setzero_si128()),
                                           _mm_cmplt_epi32 (index, _mm_set1_epi32 (DelayLine::mask - 1)));
        const auto hit = _mm_and_si128 (_mm_cmpeq_epi32 (index, guess), inside);

        if ((_mm_movemask_ps (_mm_castsi128_ps (hit)) & 7) != 7)
            return readAnywhere (b, r);

        const auto terms = termsAt (b);
        guess = _mm_add_epi32 (index, _mm_set1_epi32 (1));
        return interpolate (terms, _mm_sub_ps (r, _mm_cvtepi32_ps (index)));
    }

private:
    // A tap's four points, turned into the terms of its interpolation: value, then the
    // factors of the fraction, of its square and of its cube.
    struct Terms
    {
        __m128 q0, c1, c2, c3;
    };

    [[gnu::always_inline]] static Terms termsOf (__m128 vp, __m128 v0, __m128 v1, __m128 v2) noexcept
    {
        const auto half = _mm_set1_ps (0.5f);
        const auto a = _mm_add_ps (_mm_add_ps (v1, v1), vp);
        const auto c = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (5.0f), v0), v2), half);
        const auto d = _mm_mul_ps (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_sub_ps (v0, v1), _mm_set1_ps (3.0f)), vp), v2), half);
        return { v0, _mm_mul_ps (_mm_sub_ps (v1, vp), half), _mm_sub_ps (a, c), d };
    }

    [[gnu::always_inline]] static float interpolate (const Terms& t, __m128 f) noexcept
    {
        auto y = _mm_add_ps (t.c2, _mm_mul_ps (t.c3, f));
        y = _mm_add_ps (_mm_mul_ps (y, f), t.c1);
        y = _mm_add_ps (_mm_mul_ps (y, f), t.q0);

        const auto sum = _mm_add_ss (y, _mm_shuffle_ps (y, y, 1));
        return _mm_cvtss_f32 (_mm_sub_ss (sum, _mm_movehl_ps (y, y)));
    }

    // The terms at each tap's guess, which lies inside the line.
    [[gnu::always_inline]] Terms termsAt (const float* b) const noexcept
    {
        auto vp = _mm_loadu_ps (b + _mm_cvtsi128_si32 (guess) - 1);
        auto v0 = _mm_loadu_ps (b + _mm_cvtsi128_si32 (_mm_shuffle_epi32 (guess, 1)) - 1);
        auto v1 = _mm_loadu_ps (b + _mm_cvtsi128_si32 (_mm_shuffle_epi32 (guess, 2)) - 1);
        auto v2 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS (vp, v0, v1, v2);
        return termsOf (vp, v0, v1, v2);
    }

    [[gnu::always_inline]] float readAnywhere (const float* b, __m128 r) noexcept
    {
        // Adding +0 where the position is not negative leaves it as it is: it is never -0.
        r = _mm_add_ps (r, _mm_and_ps (_mm_cmplt_ps (r, _mm_setzero_ps()), _mm_set1_ps ((float) DelayLine::size)));

        const auto index = _mm_cvttps_epi32 (r);
        const auto f = _mm_sub_ps (r, _mm_cvtepi32_ps (index));
        guess = _mm_add_epi32 (index, _mm_set1_epi32 (1));

        // Each tap's four points, one tap per register (one load where they do not wrap round
        // the line), then turned so that each register holds one point of every tap.
        const auto points = [b] (int i)
        {
            if (i >= 1 && i <= DelayLine::mask - 2)
                return _mm_loadu_ps (b + i - 1);

            return _mm_setr_ps (b[(i - 1) & DelayLine::mask], b[i & DelayLine::mask],
                                b[(i + 1) & DelayLine::mask], b[(i + 2) & DelayLine::mask]);
        };

        auto vp = points (_mm_cvtsi128_si32 (index));
        auto v0 = points (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1)));
        auto v1 = points (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 2)));
        auto v2 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS (vp, v0, v1, v2);
        return interpolate (termsOf (vp, v0, v1, v2), f);
    }

    __m128 smoothed;
    __m128 target = _mm_setzero_ps();
    // Each tap's last index plus one; none at first.
    __m128i guess = _mm_set1_epi32 (-1);
};
