#include "VoiceFilterLanes.h"

#include "Denormals.h"

namespace
{
    __m128 absolute (__m128 x) noexcept
    {
        return _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
    }

    // flushTiny, four at a time.
    __m128 flushedTiny (__m128 x) noexcept
    {
        return _mm_andnot_ps (_mm_cmple_ps (absolute (x), _mm_set1_ps (tinyMagnitude)), x);
    }

    // (float) ((double) x * g) of four lanes, g two by two.
    __m128 timesDouble (__m128 x, const double* g) noexcept
    {
        const auto low = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (x), _mm_load_pd (g)));
        const auto high = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (x, x)), _mm_load_pd (g + 2)));
        return _mm_movelh_ps (low, high);
    }

    // VoiceFilter::softClip of four lanes, c already flushed.
    __m128 softClipped (__m128 c, __m128 s) noexcept
    {
        const auto magnitude = absolute (c);
        const auto inside = _mm_cmple_ps (magnitude, _mm_mul_ps (_mm_set1_ps (2.0f), s));

        // (float) ((1.0 - (double) |c| / (4.0 * (double) s)) * (double) c), two by two.
        __m128 curved[2];
        for (int half = 0; half < 2; ++half)
        {
            const auto pick = [half] (__m128 x) { return _mm_cvtps_pd (half == 0 ? x : _mm_movehl_ps (x, x)); };
            const auto quotient = _mm_div_pd (pick (magnitude), _mm_mul_pd (_mm_set1_pd (4.0), pick (s)));
            curved[half] = _mm_cvtpd_ps (_mm_mul_pd (_mm_sub_pd (_mm_set1_pd (1.0), quotient), pick (c)));
        }

        const auto limit = select (_mm_cmpgt_ps (c, _mm_setzero_ps()), s, _mm_sub_ps (_mm_set1_ps (1.0f), s));
        return select (inside, _mm_movelh_ps (curved[0], curved[1]), limit);
    }
}

void VoiceFilterLanes::add (VoiceFilter& filter) noexcept
{
    const auto i = count++;
    source[i] = &filter;
    inputState[i] = filter.inputState;
    dcState[i] = filter.dcState;
    bumpBand[i] = filter.bumpBand;
    bumpLow[i] = filter.bumpLow;
    band[i] = filter.band;
    low[i] = filter.low;
    lastOutput[i] = filter.lastOutput;
    g[i] = filter.g;
    dcCoef[i] = filter.dcCoef;
    bumpCoef[i] = filter.bumpCoef;
    damping[i] = filter.damping;
    bumpDamping[i] = filter.bumpDamping;
    shape[i] = filter.shape;
    mode[i] = filter.mode;
    pad();
}

void VoiceFilterLanes::copyLane (int from, int to) noexcept
{
    inputState[to] = inputState[from];
    dcState[to] = dcState[from];
    bumpBand[to] = bumpBand[from];
    bumpLow[to] = bumpLow[from];
    band[to] = band[from];
    low[to] = low[from];
    lastOutput[to] = lastOutput[from];
    g[to] = g[from];
    dcCoef[to] = dcCoef[from];
    bumpCoef[to] = bumpCoef[from];
    damping[to] = damping[from];
    bumpDamping[to] = bumpDamping[from];
    shape[to] = shape[from];
    mode[to] = mode[from];
}

void VoiceFilterLanes::pad() noexcept
{
    for (auto i = count; i % 4 != 0; ++i)
        copyLane (count - 1, i);
}

void VoiceFilterLanes::process (float* samples, const float* amplitude) noexcept
{
    for (int i = 0; i < count; i += 4)
    {
        const auto x = _mm_loadu_ps (samples + i);
        const auto s = _mm_load_ps (shape + i);

        const auto u0 = _mm_add_ps (_mm_mul_ps (_mm_load_ps (inputState + i), _mm_set1_ps (0.4f)), x);
        _mm_store_ps (inputState + i, flushedTiny (u0));

        const auto drive = select (_mm_cmpeq_ps (s, _mm_set1_ps (0.5f)), _mm_set1_ps (1.8f), _mm_set1_ps (1.0f));
        const auto y = _mm_mul_ps (drive, softClipped (flushedTiny (u0), s));

        const auto dc = _mm_load_ps (dcState + i);
        const auto u = _mm_sub_ps (y, dc);
        _mm_store_ps (dcState + i, flushedTiny (_mm_add_ps (_mm_mul_ps (u, _mm_load_ps (dcCoef + i)), dc)));

        const auto bumpC = _mm_load_ps (bumpCoef + i), bumpD = _mm_load_ps (bumpDamping + i);
        const auto bb = _mm_load_ps (bumpBand + i), bl = _mm_load_ps (bumpLow + i);
        const auto b = _mm_add_ps (_mm_mul_ps (bumpC, _mm_sub_ps (u, _mm_add_ps (_mm_mul_ps (bb, bumpD), bl))), bb);
        _mm_store_ps (bumpLow + i, flushedTiny (_mm_add_ps (_mm_mul_ps (bumpC, b), bl)));
        _mm_store_ps (bumpBand + i, flushedTiny (b));
        const auto v = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (bumpD, b), _mm_set1_ps (0.4f)), u);

        const auto bd = _mm_load_ps (band + i), lw = _mm_load_ps (low + i);
        const auto hp = _mm_sub_ps (v, _mm_add_ps (_mm_mul_ps (bd, _mm_load_ps (damping + i)), lw));
        const auto bp = _mm_add_ps (timesDouble (hp, g + i), bd);
        const auto lp = _mm_add_ps (timesDouble (bp, g + i), lw);
        _mm_store_ps (band + i, flushedTiny (bp));
        _mm_store_ps (low + i, flushedTiny (lp));

        // A mode outside 0..2 keeps the last output.
        const auto m = _mm_load_si128 (reinterpret_cast<const __m128i*> (mode + i));
        const auto isMode = [m] (int n) { return _mm_castsi128_ps (_mm_cmpeq_epi32 (m, _mm_set1_epi32 (n))); };
        auto out = _mm_load_ps (lastOutput + i);
        out = select (isMode (0), lp, out);
        out = select (isMode (1), bp, out);
        out = select (isMode (2), hp, out);
        _mm_store_ps (lastOutput + i, out);

        _mm_storeu_ps (samples + i, _mm_mul_ps (out, _mm_loadu_ps (amplitude + i)));
    }
}

void VoiceFilterLanes::store() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        auto& f = *source[i];
        f.inputState = inputState[i];
        f.dcState = dcState[i];
        f.bumpBand = bumpBand[i];
        f.bumpLow = bumpLow[i];
        f.band = band[i];
        f.low = low[i];
        f.lastOutput = lastOutput[i];
    }

    count = 0;
}
