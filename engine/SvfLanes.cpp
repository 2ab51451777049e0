#include "SvfLanes.h"

#include <cmath>

void SvfLanes::add (SvfState& svf) noexcept
{
    const auto i = count++;
    source[i] = &svf;
    ic1eq[i] = svf.ic1eq;
    ic2eq[i] = svf.ic2eq;
    g[i] = svf.g;
    k[i] = svf.k;
    a1[i] = svf.a1;
    a2[i] = svf.a2;
    a3[i] = svf.a3;
    tanArgument[i] = svf.tanArgument;
    keyFrequency[i] = svf.noteFreq[svf.keyNote & 127];
    keyTrack[i] = svf.keyTrack ? -1 : 0;
    cutoff[i] = 0.0f;
    pad();
}

void SvfLanes::pad() noexcept
{
    for (auto i = count; i % 4 != 0; ++i)
    {
        const auto last = count - 1;
        ic1eq[i] = ic1eq[last];
        ic2eq[i] = ic2eq[last];
        g[i] = g[last];
        k[i] = k[last];
        a1[i] = a1[last];
        a2[i] = a2[last];
        a3[i] = a3[last];
        keyFrequency[i] = keyFrequency[last];
        keyTrack[i] = keyTrack[last];
        cutoff[i] = cutoff[last];
    }
}

void SvfLanes::designCoefficients (float resonance, float sampleRate) noexcept
{
    for (int i = 0; i < count && asked != 0; i += 4, asked >>= 4)
    {
        const auto laneMask = asked & 15u;
        if (laneMask == 0)
            continue;

        // The tangent's argument w of SvfState::setCoefficients, four lanes at once.
        const auto trackBits = _mm_load_si128 (reinterpret_cast<const __m128i*> (keyTrack + i));
        const auto tracking = _mm_castsi128_ps (trackBits);
        const auto c = _mm_load_ps (cutoff + i);
        const auto square = _mm_mul_ps (c, c);
        const auto keyed = _mm_mul_ps (_mm_load_ps (keyFrequency + i), _mm_add_ps (square, _mm_set1_ps (0.02f)));
        const auto tracked = _mm_mul_ps (keyed, _mm_set1_ps (0.06f));
        const auto q = select (tracking, tracked, square);
        const auto offset = _mm_and_ps (tracking, _mm_set1_ps (-100.0f));
        const auto raw = _mm_add_ps (_mm_add_ps (_mm_mul_ps (q, _mm_set1_ps (8000.0f)), _mm_set1_ps (25.0f)), offset);
        const auto fc = _mm_min_ps (_mm_set1_ps (8000.0f), raw);   // std::min (raw, 8000): raw unless 8000 < raw
        alignas (16) float w[4];
        _mm_store_ps (w, _mm_div_ps (_mm_mul_ps (_mm_mul_ps (fc, _mm_set1_ps (0.5f)), _mm_set1_ps (3.1415927f)),
                                     _mm_set1_ps (sampleRate)));

        // A settled cutoff asks for the same tangent again and again.
        for (int n = 0; n < 4; ++n)
        {
            if ((laneMask >> n & 1u) != 0 && w[n] != tanArgument[i + n])
            {
                tanArgument[i + n] = w[n];
                g[i + n] = std::tan (w[n]);
            }
        }

        const auto gain = _mm_load_ps (g + i);
        const auto damping = _mm_set1_ps (2.0f - 2.0f * resonance * 0.992f);
        const auto denominator = _mm_add_ps (_mm_mul_ps (_mm_add_ps (gain, damping), gain), _mm_set1_ps (1.0f));
        const auto newA1 = _mm_div_ps (_mm_set1_ps (1.0f), denominator);
        const auto newA2 = _mm_mul_ps (gain, newA1);
        const auto newA3 = _mm_mul_ps (gain, newA2);

        // Only the lanes asked for take the new coefficients.
        const auto bits = _mm_set_epi32 (8, 4, 2, 1);
        const auto laneBits = _mm_and_si128 (_mm_set1_epi32 ((int) laneMask), bits);
        const auto update = _mm_castsi128_ps (_mm_cmpeq_epi32 (laneBits, bits));
        _mm_store_ps (k + i, select (update, damping, _mm_load_ps (k + i)));
        _mm_store_ps (a1 + i, select (update, newA1, _mm_load_ps (a1 + i)));
        _mm_store_ps (a2 + i, select (update, newA2, _mm_load_ps (a2 + i)));
        _mm_store_ps (a3 + i, select (update, newA3, _mm_load_ps (a3 + i)));
    }

    asked = 0;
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
        auto& svf = *source[i];
        svf.ic1eq = ic1eq[i];
        svf.ic2eq = ic2eq[i];
        svf.g = g[i];
        svf.k = k[i];
        svf.a1 = a1[i];
        svf.a2 = a2[i];
        svf.a3 = a3[i];
        svf.tanArgument = tanArgument[i];
    }

    count = 0;
    asked = 0;
}
