#include "OscillatorLanes.h"

#include <cstdint>

void OscillatorLanes::add (TableOscillator& osc1, TableOscillator& osc2, OnePole& decimator1,
                           OnePole& decimator2) noexcept
{
    const auto i = count++;
    TableOscillator* oscillators[2] = { &osc1, &osc2 };
    OnePole* decimators[2] = { &decimator1, &decimator2 };

    for (int n = 0; n < 2; ++n)
    {
        auto& o = osc[n];
        const auto& source = *oscillators[n];
        o.source[i] = oscillators[n];
        o.table[i] = source.table;
        o.readPos[i] = source.readPos;
        o.increment[i] = source.increment;
        o.end[i] = (double) (int64_t) source.loopEnd;
        o.last[i] = (double) (int64_t) source.windowLast;
        o.output[i] = source.output;

        auto& d = decimator[n];
        d.source[i] = decimators[n];
        d.state[i] = decimators[n]->state;
        d.a[i] = decimators[n]->a;
        d.b[i] = decimators[n]->b;
    }
}

void OscillatorLanes::Oscillator::copyLane (int from, int to) noexcept
{
    table[to] = table[from];
    readPos[to] = readPos[from];
    increment[to] = increment[from];
    end[to] = end[from];
    last[to] = last[from];
}

void OscillatorLanes::Decimators::copyLane (int from, int to) noexcept
{
    state[to] = state[from];
    a[to] = a[from];
    b[to] = b[from];
}

inline __m128 OscillatorLanes::Oscillator::tick (int pair) noexcept
{
    const auto i = 2 * pair;
    const auto windowEnd = _mm_load_pd (end + i);
    const auto window = _mm_load_pd (last + i);
    const auto zero = _mm_setzero_pd();
    auto p = _mm_load_pd (readPos + i);

    for (auto over = _mm_cmpge_pd (p, windowEnd); any (over); over = _mm_cmpge_pd (p, windowEnd))
        p = select (over, _mm_sub_pd (p, window), p);

    for (auto under = _mm_cmplt_pd (p, zero); any (under); under = _mm_cmplt_pd (p, zero))
        p = select (under, _mm_add_pd (p, window), p);

    // Positions lie inside the table, far below 2^31, where the 32-bit conversion truncates
    // as the 64-bit one does.
    const auto index = _mm_cvttpd_epi32 (p);
    const auto whole = _mm_cvtepi32_pd (index);
    const auto n0 = _mm_cvtsi128_si32 (index);
    const auto n1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1));

    // here = table[n] of both lanes in elements 0, 1 and table[n + 1] in elements 2, 3.
    const auto here = _mm_unpacklo_ps (loadTwoFloats (table[i] + n0), loadTwoFloats (table[i + 1] + n1));
    const auto rise = _mm_sub_ps (_mm_movehl_ps (here, here), here);
    const auto between = _mm_mul_pd (_mm_sub_pd (p, whole), _mm_cvtps_pd (rise));
    const auto y = _mm_add_ps (here, _mm_cvtpd_ps (between));

    _mm_store_pd (readPos + i, _mm_add_pd (p, _mm_load_pd (increment + i)));
    _mm_storel_pi (reinterpret_cast<__m64*> (output + i), y);
    return y;
}

inline __m128d OscillatorLanes::Decimators::step (int pair, __m128d x) noexcept
{
    const auto i = 2 * pair;
    const auto tiny = _mm_set1_pd (1.1754943508222875e-32);
    const auto minusTiny = _mm_set1_pd (-1.1754943508222875e-32);
    const auto y = _mm_add_pd (_mm_mul_pd (x, _mm_load_pd (b + i)), _mm_mul_pd (_mm_load_pd (a + i), _mm_load_pd (state + i)));

    // OnePole::flushed, two at a time.
    const auto isTiny = _mm_and_pd (_mm_cmple_pd (y, tiny), _mm_cmpge_pd (y, minusTiny));
    _mm_store_pd (state + i, _mm_andnot_pd (isTiny, y));
    return y;
}

void OscillatorLanes::run (int subSteps, bool osc1On, bool osc2On, float vol1, float vol2) noexcept
{
    // An odd lane count is padded with a copy of the last lane, which is never stored back.
    if (count % 2 != 0)
    {
        for (auto& o : osc)
            o.copyLane (count - 1, count);
        for (auto& d : decimator)
            d.copyLane (count - 1, count);
    }

    const auto pairs = (count + 1) / 2;
    const auto level1 = _mm_set1_ps (vol1);
    const auto level2 = _mm_set1_ps (vol2);
    const auto none = _mm_setzero_ps();

    for (int k = 0; k < subSteps; ++k)
    {
        for (int j = 0; j < pairs; ++j)
        {
            const auto x1 = osc1On ? _mm_mul_ps (osc[0].tick (j), level1) : none;
            const auto x2 = osc2On ? _mm_mul_ps (osc[1].tick (j), level2) : none;

            // The first decimator's unflushed output, rounded to float, feeds the second.
            const auto y1 = decimator[0].step (j, _mm_cvtps_pd (_mm_add_ps (x1, x2)));
            const auto y2 = decimator[1].step (j, roundedToFloat (y1));

            if (k == 0)
                _mm_storel_pi (reinterpret_cast<__m64*> (firstOutput + 2 * j), _mm_cvtpd_ps (y2));
        }
    }
}

void OscillatorLanes::store() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        for (auto& o : osc)
        {
            o.source[i]->readPos = o.readPos[i];
            o.source[i]->output = o.output[i];
        }

        for (auto& d : decimator)
            d.source[i]->state = d.state[i];
    }

    count = 0;
}
