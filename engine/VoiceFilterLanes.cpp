/*
 * Runs several voices' VoiceFilter state side by side in aligned arrays, four lanes per SSE2
 * instruction, and writes the running state back afterwards. add copies one filter in and pads its
 * group of four by copying the last lane. takeCutoff marks new g values per sample in asked;
 * render applies them lane by lane and then clears those marks. render keeps each group's state in
 * registers for the whole run, with sample n of lane i at n * maxLanes + i. store returns the
 * state to each source and empties the lanes.
 */
#include "VoiceFilterLanes.h"

#include "Denormals.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
    __m128 absolute (__m128 x) noexcept
    {
        // -0.0f has only the sign bit set, so andnot clears that bit and gives |x| in every lane.
        return _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
    }

    // flushTiny, four at a time.
    __m128 flushedTiny (__m128 x) noexcept
    {
        // Lanes with magnitude at most tinyMagnitude get an all-ones compare mask, which andnot
        // turns into +0; the other lanes pass through unchanged.
        return _mm_andnot_ps (_mm_cmple_ps (absolute (x), _mm_set1_ps (tinyMagnitude)), x);
    }

    // (float) ((double) x * g) of four lanes, g two by two.
    __m128 timesDouble (__m128 x, __m128d g0, __m128d g1) noexcept
    {
        // The lower two floats are widened, multiplied by g0 in double and narrowed, so each lane
        // rounds where the scalar cast chain does; movehl brings floats 2 and 3 down for g1.
        const auto low = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (x), g0));
        const auto high = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (x, x)), g1));
        return _mm_movelh_ps (low, high);
    }

    // (double) |c| / (4.0 * (double) s) of two lanes: by the exact reciprocal where there is one.
    __m128d quotient (__m128d magnitude, __m128d s, __m128d reciprocal, bool exact) noexcept
    {
        // exact holds only when every lane's 4 shape is a power of two, so the reciprocal product
        // equals the division: shape 2 gives 1/8, the scalar's magnitude * 0.125.
        return exact ? _mm_mul_pd (magnitude, reciprocal) : _mm_div_pd (magnitude, _mm_mul_pd (_mm_set1_pd (4.0), s));
    }

    // VoiceFilter::softClip of four lanes, c already flushed.
    __m128 softClipped (__m128 c, __m128 s, __m128d reciprocalLow, __m128d reciprocalHigh, bool exact) noexcept
    {
        const auto magnitude = absolute (c);
        // In place of the scalar branch, both the curved value and the limit are computed and
        // inside picks one per lane.
        const auto inside = _mm_cmple_ps (magnitude, _mm_mul_ps (_mm_set1_ps (2.0f), s));

        // (float) ((1.0 - (double) |c| / (4.0 * (double) s)) * (double) c), two by two.
        const auto high = [] (__m128 x) { return _mm_cvtps_pd (_mm_movehl_ps (x, x)); };
        const auto q0 = quotient (_mm_cvtps_pd (magnitude), _mm_cvtps_pd (s), reciprocalLow, exact);
        const auto q1 = quotient (high (magnitude), high (s), reciprocalHigh, exact);
        const auto curved0 = _mm_cvtpd_ps (_mm_mul_pd (_mm_sub_pd (_mm_set1_pd (1.0), q0), _mm_cvtps_pd (c)));
        const auto curved1 = _mm_cvtpd_ps (_mm_mul_pd (_mm_sub_pd (_mm_set1_pd (1.0), q1), high (c)));

        // s where c > 0, else 1 - s, as in the scalar softClip.
        const auto limit = select (_mm_cmpgt_ps (c, _mm_setzero_ps()), s, _mm_sub_ps (_mm_set1_ps (1.0f), s));
        return select (inside, _mm_movelh_ps (curved0, curved1), limit);
    }

    bool isPowerOfTwo (double x) noexcept
    {
        int exponent = 0;
        // frexp returns a mantissa in [0.5, 1), exactly 0.5 only for powers of two: 8 = 0.5 * 2^4
        // passes, 6 gives 0.75 and fails.
        return x > 0.0 && std::frexp (x, &exponent) == 0.5;
    }
}

void VoiceFilterLanes::add (VoiceFilter& filter) noexcept
{
    // count must be below maxLanes here; the index is not checked.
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
    quarterOverShape[i] = 1.0 / (4.0 * (double) filter.shape);
    // This is an and over every lane added since the last store, so one shape whose 4 shape is not
    // a power of two sends the whole render to division.
    divisionExact = divisionExact && isPowerOfTwo (4.0 * (double) filter.shape);
    // Each add re-pads, and a later add overwrites the copy in its lane.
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
    quarterOverShape[to] = quarterOverShape[from];
}

void VoiceFilterLanes::pad() noexcept
{
    // With count 5, lanes 5 to 7 copy lane 4; with count 8 nothing is copied.
    for (auto i = count; i % 4 != 0; ++i)
        copyLane (count - 1, i);
}

void VoiceFilterLanes::render (float* samples, const float* amplitude, int length) noexcept
{
    for (int i = 0; i < count; i += 4)
    {
        auto inState = _mm_load_ps (inputState + i), dc = _mm_load_ps (dcState + i);
        auto bb = _mm_load_ps (bumpBand + i), bl = _mm_load_ps (bumpLow + i);
        auto bd = _mm_load_ps (band + i), lw = _mm_load_ps (low + i);
        auto out = _mm_load_ps (lastOutput + i);
        auto g0 = _mm_load_pd (g + i), g1 = _mm_load_pd (g + i + 2);

        const auto s = _mm_load_ps (shape + i);
        const auto r0 = _mm_load_pd (quarterOverShape + i), r1 = _mm_load_pd (quarterOverShape + i + 2);
        // 1.8 where the shape is 0.5, else 1, as the scalar drive.
        const auto drive = select (_mm_cmpeq_ps (s, _mm_set1_ps (0.5f)), _mm_set1_ps (1.8f), _mm_set1_ps (1.0f));
        const auto dcC = _mm_load_ps (dcCoef + i);
        const auto bumpC = _mm_load_ps (bumpCoef + i), bumpD = _mm_load_ps (bumpDamping + i);
        const auto damp = _mm_load_ps (damping + i);

        // A mode outside 0..2 keeps the last output.
        const auto m = _mm_load_si128 (reinterpret_cast<const __m128i*> (mode + i));
        const auto isMode = [m] (int n) { return _mm_castsi128_ps (_mm_cmpeq_epi32 (m, _mm_set1_epi32 (n))); };
        // The masks exclude one another, and a lane whose mode is outside 0..2 matches none, so it
        // keeps out.
        const auto isLow = isMode (0), isBand = isMode (1), isHigh = isMode (2);

        for (int n = 0; n < length; ++n)
        {
            // With maxLanes a multiple of four, each offset is a multiple of four, so samples and
            // amplitude must be 16-byte aligned for these loads.
            const auto at = n * maxLanes + i;
            // Bit i of asked[n] is set by takeCutoff; asked[n] = 0b100000 with i = 4 gives
            // laneMask 0b10, lane 5.
            const auto laneMask = (asked[n] >> i) & 15u;

            // Only the lanes given a new g take it.
            if (laneMask != 0)
            {
                const auto pick = [] (unsigned bitsOfTwo) {
                    // _mm_set_epi64x takes the high element first, so bit 1 selects the upper
                    // double.
                    return _mm_castsi128_pd (_mm_set_epi64x ((bitsOfTwo & 2u) != 0 ? -1 : 0, (bitsOfTwo & 1u) != 0 ? -1 : 0));
                };
                // The taken g stays in g0 and g1 for the rest of the run and is stored afterwards.
                g0 = select (pick (laneMask), _mm_load_pd (designedG + at), g0);
                g1 = select (pick (laneMask >> 2), _mm_load_pd (designedG + at + 2), g1);
            }

            const auto x = _mm_load_ps (samples + at);

            const auto u0 = _mm_add_ps (_mm_mul_ps (inState, _mm_set1_ps (0.4f)), x);
            inState = flushedTiny (u0);

            // softClipped expects flushed input; inState is u0 flushed, as the scalar softClip
            // flushes it itself.
            const auto y = _mm_mul_ps (drive, softClipped (inState, s, r0, r1, divisionExact));

            const auto u = _mm_sub_ps (y, dc);
            dc = flushedTiny (_mm_add_ps (_mm_mul_ps (u, dcC), dc));

            const auto b = _mm_add_ps (_mm_mul_ps (bumpC, _mm_sub_ps (u, _mm_add_ps (_mm_mul_ps (bb, bumpD), bl))), bb);
            bl = flushedTiny (_mm_add_ps (_mm_mul_ps (bumpC, b), bl));
            bb = flushedTiny (b);
            const auto v = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (bumpD, b), _mm_set1_ps (0.4f)), u);

            const auto hp = _mm_sub_ps (v, _mm_add_ps (_mm_mul_ps (bd, damp), lw));
            const auto bp = _mm_add_ps (timesDouble (hp, g0, g1), bd);
            const auto lp = _mm_add_ps (timesDouble (bp, g0, g1), lw);
            bd = flushedTiny (bp);
            lw = flushedTiny (lp);

            out = select (isLow, lp, out);
            out = select (isBand, bp, out);
            out = select (isHigh, hp, out);

            // Only the written sample is scaled; out keeps the filter output for the next sample.
            _mm_store_ps (samples + at, _mm_mul_ps (out, _mm_load_ps (amplitude + at)));
        }

        _mm_store_ps (inputState + i, inState);
        _mm_store_ps (dcState + i, dc);
        _mm_store_ps (bumpBand + i, bb);
        _mm_store_ps (bumpLow + i, bl);
        _mm_store_ps (band + i, bd);
        _mm_store_ps (low + i, lw);
        _mm_store_ps (lastOutput + i, out);
        _mm_store_pd (g + i, g0);
        _mm_store_pd (g + i + 2, g1);
    }

    // Only the run's entries are cleared; store clears all of asked.
    std::fill (asked, asked + length, 0u);
}

void VoiceFilterLanes::store() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        // Only lanes below count have a source, so padded lanes are dropped; g is not written
        // back, as each lane took it from its VoiceFilter.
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
    // The next set of adds decides exactness afresh.
    divisionExact = true;
    std::fill (std::begin (asked), std::end (asked), 0u);
}
