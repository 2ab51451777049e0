#include "SvfLanes.h"

void SvfLanes::add (SvfState& svf) noexcept
{
    const auto i = count++;
    source[i] = &svf;
    ic1eq[i] = svf.ic1eq;
    ic2eq[i] = svf.ic2eq;
    takeCoefficients (i);
    pad();
}

void SvfLanes::pad() noexcept
{
    for (auto i = count; i % 4 != 0; ++i)
    {
        ic1eq[i] = ic1eq[count - 1];
        ic2eq[i] = ic2eq[count - 1];
        k[i] = k[count - 1];
        a1[i] = a1[count - 1];
        a2[i] = a2[count - 1];
        a3[i] = a3[count - 1];
    }
}

void SvfLanes::process (float* samples, const float* amplitude, int filterType) noexcept
{
    const auto two = _mm_set1_ps (2.0f);

    for (int i = 0; i < count; i += 4)
    {
        const auto x = _mm_loadu_ps (samples + i);
        const auto c1 = _mm_load_ps (a1 + i), c2 = _mm_load_ps (a2 + i), c3 = _mm_load_ps (a3 + i);
        auto s1 = _mm_load_ps (ic1eq + i), s2 = _mm_load_ps (ic2eq + i);
        auto w1 = _mm_setzero_ps(), w2 = _mm_setzero_ps();

        for (int pass = 0; pass < 2; ++pass)
        {
            const auto w3 = _mm_sub_ps (x, s2);
            w1 = _mm_add_ps (_mm_mul_ps (c1, s1), _mm_mul_ps (c2, w3));
            w2 = _mm_add_ps (_mm_add_ps (s2, _mm_mul_ps (c2, s1)), _mm_mul_ps (c3, w3));
            s1 = _mm_sub_ps (_mm_mul_ps (two, w1), s1);
            s2 = _mm_sub_ps (_mm_mul_ps (two, w2), s2);
        }

        _mm_store_ps (ic1eq + i, s1);
        _mm_store_ps (ic2eq + i, s2);

        auto y = w2;
        if (filterType == 1)
            y = w1;
        else if (filterType == 2)
            y = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (_mm_load_ps (k + i), w1)), w2);

        _mm_storeu_ps (samples + i, _mm_mul_ps (_mm_mul_ps (y, _mm_set1_ps (1.2f)), _mm_loadu_ps (amplitude + i)));
    }
}

void SvfLanes::store() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        source[i]->ic1eq = ic1eq[i];
        source[i]->ic2eq = ic2eq[i];
    }

    count = 0;
}
