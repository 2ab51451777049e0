/*
 * add gathers, voice by voice, two table oscillators, a noise oscillator and two one-pole
 * decimators into per-lane arrays. render runs all voices through a run of samples at two, four or
 * eight lanes per step, and store hands back positions, outputs, increments and filter states and
 * empties the set. For each sample, the pitched oscillators are retuned whenever the LFO factor
 * changes and are ticked mix.subSteps times through the two decimators in series. Only the first
 * sub-step's filtered value is kept, and noise is added to it. Every width takes the same steps in
 * the same order.
 */
#include "OscillatorLanes.h"

#include <cstdint>
#include <initializer_list>

// Appends one voice at lane count. At most maxLanes voices may be added between calls to store,
// which resets count to 0. Lanes follow the order of the calls, so store writes each lane back to
// the objects it came from.
void OscillatorLanes::add (TableOscillator& osc1, TableOscillator& osc2, TableOscillator& noiseOsc,
                           OnePole& decimator1, OnePole& decimator2) noexcept
{
    const auto i = count++;
    TableOscillator* oscillators[2] = { &osc1, &osc2 };
    OnePole* decimators[2] = { &decimator1, &decimator2 };

    for (int n = 0; n < 2; ++n)
    {
        auto& o = osc[n];
        const auto& source = *oscillators[n];
        // Only the two pitched oscillators get the tuning fields below; the noise lane keeps the
        // increment it was taken with and is never retuned.
        o.take (i, *oscillators[n]);
        o.tunedNoteFreq[i] = source.tunedNoteFreq;
        o.masterFactor[i] = source.masterFactor;
        o.bendDelta[i] = source.bendDelta;
        o.fineDelta[i] = source.fineDelta;
        o.rateFactor[i] = source.rateFactor;
        // The highest entry of the oscillator's note table. frequency() holds the result between
        // -top and top.
        o.top[i] = source.noteFreq[127];

        auto& d = decimator[n];
        // Only coefficients and state are copied; source lets store write the state back.
        d.source[i] = decimators[n];
        d.state[i] = decimators[n]->state;
        d.a[i] = decimators[n]->a;
        d.b[i] = decimators[n]->b;
    }

    noise.take (i, noiseOsc);
    // Re-padding after every add keeps the lanes from count up to the next multiple of eight as
    // copies of the newest voice, so every width reads whole groups of valid data.
    pad();
}

// The window bounds pass through int64_t, which drops any fraction, before becoming doubles for
// the packed comparisons.
void OscillatorLanes::Oscillator::take (int i, TableOscillator& from) noexcept
{
    source[i] = &from;
    table[i] = from.table;
    readPos[i] = from.readPos;
    increment[i] = from.increment;
    end[i] = (double) (int64_t) from.loopEnd;
    last[i] = (double) (int64_t) from.windowLast;
    output[i] = from.output;
}

// Only readPos and output change during a run; store itself writes back increment and lfoFactor.
void OscillatorLanes::Oscillator::giveBack (int i) const noexcept
{
    source[i]->readPos = readPos[i];
    source[i]->output = output[i];
}

// Copies every field render reads but not source, and store stops at count, so a padding lane is
// never written back.
void OscillatorLanes::Oscillator::copyLane (int from, int to) noexcept
{
    table[to] = table[from];
    readPos[to] = readPos[from];
    increment[to] = increment[from];
    output[to] = output[from];
    end[to] = end[from];
    last[to] = last[from];
    tunedNoteFreq[to] = tunedNoteFreq[from];
    masterFactor[to] = masterFactor[from];
    bendDelta[to] = bendDelta[from];
    fineDelta[to] = fineDelta[from];
    rateFactor[to] = rateFactor[from];
    top[to] = top[from];
}

// Reads four lanes from i with unaligned loads. The two-lane path uses only the low two results.
inline __m128 OscillatorLanes::Oscillator::frequency (int i) const noexcept
{
    // TableOscillator::followLfo's frequency, held inside the range as setFrequency holds it.
    const auto tuned = _mm_mul_ps (_mm_loadu_ps (tunedNoteFreq + i), _mm_set1_ps (lfoFactor));
    auto f = _mm_mul_ps (tuned, _mm_loadu_ps (masterFactor + i));
    f = _mm_add_ps (_mm_add_ps (f, _mm_loadu_ps (bendDelta + i)), _mm_loadu_ps (fineDelta + i));

    // The range is symmetric about zero. Example: with top 12000, 15000 becomes 12000 and -15000
    // becomes -12000.
    const auto highest = _mm_loadu_ps (top + i);
    const auto lowest = _mm_sub_ps (_mm_setzero_ps(), highest);
    f = select (_mm_cmpgt_ps (f, lowest), f, lowest);   // a NaN goes to the bottom too
    return select (_mm_cmpgt_ps (f, highest), highest, f);
}

// The rate factor and the frequency are widened to double before they are multiplied, so the
// product is exact in double before the fixed scale. The result is also stored in increment for
// store to hand back.
inline __m128d OscillatorLanes::Oscillator::retuneTwo (int i) noexcept
{
    // setFrequency's increment from the frequency.
    const auto steps = _mm_mul_pd (_mm_cvtps_pd (_mm_loadu_ps (rateFactor + i)), _mm_cvtps_pd (frequency (i)));
    const auto inc = _mm_mul_pd (steps, _mm_set1_pd (0.08333333333333333));
    _mm_store_pd (increment + i, inc);
    return inc;
}

namespace
{
    // What setFrequency does to the read position after every retune: a falling pitch from the
    // very start of the table starts from the window's end instead.
    __m128d restartedTwo (__m128d position, __m128d inc, const double* last) noexcept
    {
        const auto zero = _mm_setzero_pd();
        // Only a lane at exactly 0.0 with a negative increment restarts. Example: last 2048 and
        // increment -3 give 2045.
        const auto restart = _mm_and_pd (_mm_cmplt_pd (inc, zero), _mm_cmpeq_pd (position, zero));
        return select (restart, _mm_add_pd (_mm_load_pd (last), inc), position);
    }

    __attribute__ ((target ("avx"))) __m256d restartedFour (__m256d position, __m256d inc, const double* last) noexcept
    {
        const auto zero = _mm256_setzero_pd();
        const auto restart = _mm256_and_pd (_mm256_cmp_pd (inc, zero, _CMP_LT_OQ), _mm256_cmp_pd (position, zero, _CMP_EQ_OQ));
        return _mm256_blendv_pd (position, _mm256_add_pd (_mm256_load_pd (last), inc), restart);
    }
}

void OscillatorLanes::Decimators::copyLane (int from, int to) noexcept
{
    state[to] = state[from];
    a[to] = a[from];
    b[to] = b[from];
}

// Wraps each position into the window by whole steps of last, reads table[n] and table[n + 1], and
// interpolates linearly. Only then does the position advance by inc, so this sample uses the
// position before the step.
inline __m128 OscillatorLanes::Oscillator::tickTwo (int i, __m128d& position, __m128d inc) noexcept
{
    const auto windowEnd = _mm_load_pd (end + i);
    const auto window = _mm_load_pd (last + i);
    const auto zero = _mm_setzero_pd();
    auto p = position;

    // Positions rarely leave the window: one test for both ways out.
    if (any (_mm_or_pd (_mm_cmpge_pd (p, windowEnd), _mm_cmplt_pd (p, zero))))
    {
        // Loops rather than subtracting once, so a position several windows out still lands
        // inside. Example: end and last 2048 take p 4100 to 2052 and then to 4.
        for (auto over = _mm_cmpge_pd (p, windowEnd); any (over); over = _mm_cmpge_pd (p, windowEnd))
            p = select (over, _mm_sub_pd (p, window), p);

        // Negative positions, from a falling pitch, come back up by whole windows.
        for (auto under = _mm_cmplt_pd (p, zero); any (under); under = _mm_cmplt_pd (p, zero))
            p = select (under, _mm_add_pd (p, window), p);
    }

    // Positions lie inside the table, far below 2^31, where the 32-bit conversion truncates
    // as the 64-bit one does.
    const auto index = _mm_cvttpd_epi32 (p);
    const auto whole = _mm_cvtepi32_pd (index);
    // Each lane reads its own table through table[i] and table[i + 1], so lanes with different
    // tables are fine at this width.
    const auto n0 = _mm_cvtsi128_si32 (index);
    const auto n1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1));

    // here = table[n] of both lanes in elements 0, 1 and table[n + 1] in elements 2, 3.
    const auto here = _mm_unpacklo_ps (loadTwoFloats (table[i] + n0), loadTwoFloats (table[i + 1] + n1));
    // movehl brings table[n + 1] under table[n], so rise holds next minus here in elements 0 and
    // 1. The upper elements drop out at the double conversion and at the two-float store.
    const auto rise = _mm_sub_ps (_mm_movehl_ps (here, here), here);
    // The fraction times rise is computed in double and rounded to float before the add. Example:
    // p 10.25 with table values 0.5 and 0.7 gives 0.5 + 0.25 * 0.2 = 0.55.
    const auto between = _mm_mul_pd (_mm_sub_pd (p, whole), _mm_cvtps_pd (rise));
    const auto y = _mm_add_ps (here, _mm_cvtpd_ps (between));

    position = _mm_add_pd (p, inc);
    return y;
}

inline __m128d OscillatorLanes::Decimators::stepTwo (int i, __m128d x, __m128d& s) noexcept
{
    // OnePole::process for two lanes. y is returned unflushed, while s takes the flushed value for
    // the next step.
    const auto y = _mm_add_pd (_mm_mul_pd (x, _mm_load_pd (b + i)), _mm_mul_pd (_mm_load_pd (a + i), s));

    // OnePole::flushed, two at a time. A sounding state is never that small: the test only
    // steers a branch, which keeps it off the recursion's path.
    const auto isTiny = _mm_cmple_pd (_mm_andnot_pd (_mm_set1_pd (-0.0), y), _mm_set1_pd (1.1754943508222875e-32));
    s = __builtin_expect (any (isTiny), 0) ? _mm_andnot_pd (isTiny, y) : y;
    return y;
}

// Fills the lanes from count up to the next multiple of eight with copies of the last voice, so
// wide steps read valid tables and positions. Example: count 5 fills lanes 5 to 7; a count already
// a multiple of eight pads nothing.
void OscillatorLanes::pad() noexcept
{
    for (auto i = count; i % 8 != 0; ++i)
    {
        for (auto& o : osc)
            o.copyLane (count - 1, i);
        noise.copyLane (count - 1, i);
        for (auto& d : decimator)
            d.copyLane (count - 1, i);
    }
}

// Compares lanes 1 to count - 1 with lane 0 for both pitched oscillators and the noise. Padding
// lanes are copies and need no check.
bool OscillatorLanes::sharesTables() const noexcept
{
    // A waveform is set for every voice at once, with the lanes handed back first, so this
    // holds; were it ever not to, the narrower steps, which read each lane's own table, would
    // take the run.
    for (const auto* o : { &osc[0], &osc[1], &noise })
        for (int i = 1; i < count; ++i)
            if (o->table[i] != o->table[0])
                return false;

    return true;
}

void OscillatorLanes::render (const float* lfoFactors, int samples, const Mix& mix, float* out) noexcept
{
    // With samples 0, lfoFactors[samples - 1] below would fall outside the array.
    if (count == 0 || samples <= 0)
        return;

    // The narrowest width that takes the voices in one group, or the widest: fewer voices
    // would leave most of a group to padding.
    const auto widest = laneWidth();
    // Example at width 8: 5 voices sharing tables go eight-wide, while 5 voices with differing
    // tables, or 3 voices, go four-wide and 2 voices two-wide.
    if (widest >= 8 && count > 4 && sharesTables())
        renderEightWide (lfoFactors, samples, mix, out);
    else if (widest >= 4 && count > 2)
        renderFourWide (lfoFactors, samples, mix, out);
    else
        renderTwoWide (lfoFactors, samples, mix, out);

    // Every path ends with lfoFactor at the run's final factor, which store then hands to each
    // oscillator.
    for (auto& o : osc)
        o.lfoFactor = lfoFactors[samples - 1];
}

// Each group of two lanes runs the whole run with positions, filter states and outputs in
// registers, and writes them back to the arrays at the end. out gets one float per lane and
// sample, at n * maxLanes + lane.
void OscillatorLanes::renderTwoWide (const float* lfoFactors, int samples, const Mix& mix, float* out) noexcept
{
    const auto level1 = _mm_set1_ps (mix.vol1);
    const auto level2 = _mm_set1_ps (mix.vol2);
    const auto noiseLevel = _mm_set1_ps (mix.noiseLevel);
    // When the level is not positive, noise is skipped entirely and its position and output stay
    // as they were.
    const auto withNoise = mix.noiseLevel > 0.0f;
    const auto none = _mm_setzero_ps();

    // Lanes are independent of each other: each group goes through the whole run with its state
    // in registers.
    for (int i = 0; i < count; i += 2)
    {
        auto p1 = _mm_load_pd (osc[0].readPos + i), p2 = _mm_load_pd (osc[1].readPos + i);
        auto s1 = _mm_load_pd (decimator[0].state + i), s2 = _mm_load_pd (decimator[1].state + i);
        auto out1 = loadTwoFloats (osc[0].output + i), out2 = loadTwoFloats (osc[1].output + i);
        auto pn = _mm_load_pd (noise.readPos + i);
        const auto incNoise = _mm_load_pd (noise.increment + i);
        auto outNoise = loadTwoFloats (noise.output + i);
        // Set on the first sample, which always retunes.
        auto inc1 = _mm_setzero_pd(), inc2 = _mm_setzero_pd();
        auto falling = false;

        for (int n = 0; n < samples; ++n)
        {
            // The same factor gives the same increments: only a falling pitch still needs the
            // restart test that every retune makes.
            if (n == 0 || lfoFactors[n] != lfoFactors[n - 1])
            {
                // frequency() reads lfoFactor during the retunes, so it has to be set first. Both
                // pitched oscillators share it.
                osc[0].lfoFactor = osc[1].lfoFactor = lfoFactors[n];
                inc1 = osc[0].retuneTwo (i);
                inc2 = osc[1].retuneTwo (i);
                // True when either oscillator's increment is negative in either lane.
                falling = any (_mm_cmplt_pd (_mm_min_pd (inc1, inc2), _mm_setzero_pd()));
            }

            if (falling)
            {
                p1 = restartedTwo (p1, inc1, osc[0].last + i);
                p2 = restartedTwo (p2, inc2, osc[1].last + i);
            }

            // Stays zero when subSteps is 0, so the sample then carries only noise.
            __m128 first = none;

            // Each sub-step advances both oscillators and both decimators. Later sub-steps only
            // move the state forward; their filtered values are dropped.
            for (int k = 0; k < mix.subSteps; ++k)
            {
                // An oscillator that is switched off is not ticked: its position and output stay
                // put, and it adds zero to the mix.
                if (mix.osc1On)
                    out1 = osc[0].tickTwo (i, p1, inc1);
                if (mix.osc2On)
                    out2 = osc[1].tickTwo (i, p2, inc2);

                const auto x1 = mix.osc1On ? _mm_mul_ps (out1, level1) : none;
                const auto x2 = mix.osc2On ? _mm_mul_ps (out2, level2) : none;

                // The first decimator's unflushed output, rounded to float, feeds the second.
                const auto y1 = decimator[0].stepTwo (i, _mm_cvtps_pd (_mm_add_ps (x1, x2)), s1);
                const auto y2 = decimator[1].stepTwo (i, roundedToFloat (y1), s2);

                if (k == 0)
                    first = _mm_cvtpd_ps (y2);
            }

            if (withNoise)
            {
                outNoise = noise.tickTwo (i, pn, incNoise);
                first = _mm_add_ps (first, _mm_mul_ps (outNoise, noiseLevel));
            }

            // Stores exactly two floats, so a two-lane group never writes into the next group's
            // lanes.
            _mm_storel_pi (reinterpret_cast<__m64*> (out + n * maxLanes + i), first);
        }

        // Written back once per group after the run; store passes them on to the oscillators.
        _mm_store_pd (osc[0].readPos + i, p1);
        _mm_store_pd (osc[1].readPos + i, p2);
        _mm_store_pd (noise.readPos + i, pn);
        _mm_store_pd (decimator[0].state + i, s1);
        _mm_store_pd (decimator[1].state + i, s2);
        _mm_storel_pi (reinterpret_cast<__m64*> (osc[0].output + i), out1);
        _mm_storel_pi (reinterpret_cast<__m64*> (osc[1].output + i), out2);
        _mm_storel_pi (reinterpret_cast<__m64*> (noise.output + i), outNoise);
    }
}

// The same steps as retuneTwo, restartedTwo, tickTwo, stepTwo and renderTwoWide, four lanes at a
// time.

__attribute__ ((target ("avx"))) inline __m256d OscillatorLanes::Oscillator::retuneFour (int i) noexcept
{
    // Unlike the two-lane path, all four frequencies are used here.
    const auto steps = _mm256_mul_pd (_mm256_cvtps_pd (_mm_loadu_ps (rateFactor + i)), _mm256_cvtps_pd (frequency (i)));
    const auto inc = _mm256_mul_pd (steps, _mm256_set1_pd (0.08333333333333333));
    _mm256_store_pd (increment + i, inc);
    return inc;
}

// _mm_extract_epi32 is an SSE4.1 instruction, which the avx target includes.
__attribute__ ((target ("avx"))) inline __m128 OscillatorLanes::Oscillator::tickFour (int i, __m256d& position,
                                                                                    __m256d inc) noexcept
{
    const auto windowEnd = _mm256_load_pd (end + i);
    const auto window = _mm256_load_pd (last + i);
    const auto zero = _mm256_setzero_pd();
    auto p = position;

    const auto out = _mm256_or_pd (_mm256_cmp_pd (p, windowEnd, _CMP_GE_OQ), _mm256_cmp_pd (p, zero, _CMP_LT_OQ));
    if (_mm256_movemask_pd (out) != 0)
    {
        for (auto over = _mm256_cmp_pd (p, windowEnd, _CMP_GE_OQ); _mm256_movemask_pd (over) != 0;
             over = _mm256_cmp_pd (p, windowEnd, _CMP_GE_OQ))
            p = _mm256_blendv_pd (p, _mm256_sub_pd (p, window), over);

        for (auto under = _mm256_cmp_pd (p, zero, _CMP_LT_OQ); _mm256_movemask_pd (under) != 0;
             under = _mm256_cmp_pd (p, zero, _CMP_LT_OQ))
            p = _mm256_blendv_pd (p, _mm256_add_pd (p, window), under);
    }

    const auto index = _mm256_cvttpd_epi32 (p);
    const auto whole = _mm256_cvtepi32_pd (index);

    // table[n], table[n + 1] of each lane, regrouped into here (all table[n]) and next.
    const auto ab = _mm_unpacklo_ps (loadTwoFloats (table[i] + _mm_extract_epi32 (index, 0)),
                                     loadTwoFloats (table[i + 1] + _mm_extract_epi32 (index, 1)));
    const auto cd = _mm_unpacklo_ps (loadTwoFloats (table[i + 2] + _mm_extract_epi32 (index, 2)),
                                     loadTwoFloats (table[i + 3] + _mm_extract_epi32 (index, 3)));
    // ab holds lanes 0 and 1 as table[n] of each and then table[n + 1] of each, and cd does the
    // same for lanes 2 and 3. movelh gathers the four table[n] values, and movehl below gathers
    // the four table[n + 1] values.
    const auto here = _mm_movelh_ps (ab, cd);
    const auto rise = _mm_sub_ps (_mm_movehl_ps (cd, ab), here);
    const auto between = _mm256_mul_pd (_mm256_sub_pd (p, whole), _mm256_cvtps_pd (rise));
    const auto y = _mm_add_ps (here, _mm256_cvtpd_ps (between));

    position = _mm256_add_pd (p, inc);
    return y;
}

__attribute__ ((target ("avx"))) inline __m256d OscillatorLanes::Decimators::stepFour (int i, __m256d x,
                                                                                      __m256d& s) noexcept
{
    const auto y = _mm256_add_pd (_mm256_mul_pd (x, _mm256_load_pd (b + i)), _mm256_mul_pd (_mm256_load_pd (a + i), s));

    const auto isTiny = _mm256_cmp_pd (_mm256_andnot_pd (_mm256_set1_pd (-0.0), y), _mm256_set1_pd (1.1754943508222875e-32), _CMP_LE_OQ);
    s = __builtin_expect (_mm256_movemask_pd (isTiny) != 0, 0) ? _mm256_andnot_pd (isTiny, y) : y;
    return y;
}

__attribute__ ((target ("avx"))) void OscillatorLanes::renderFourWide (const float* lfoFactors, int samples,
                                                                        const Mix& mix, float* out) noexcept
{
    const auto level1 = _mm_set1_ps (mix.vol1);
    const auto level2 = _mm_set1_ps (mix.vol2);
    const auto noiseLevel = _mm_set1_ps (mix.noiseLevel);
    const auto withNoise = mix.noiseLevel > 0.0f;
    const auto none = _mm_setzero_ps();

    for (int i = 0; i < count; i += 4)
    {
        auto p1 = _mm256_load_pd (osc[0].readPos + i), p2 = _mm256_load_pd (osc[1].readPos + i);
        auto s1 = _mm256_load_pd (decimator[0].state + i), s2 = _mm256_load_pd (decimator[1].state + i);
        auto out1 = _mm_loadu_ps (osc[0].output + i), out2 = _mm_loadu_ps (osc[1].output + i);
        auto pn = _mm256_load_pd (noise.readPos + i);
        const auto incNoise = _mm256_load_pd (noise.increment + i);
        auto outNoise = _mm_loadu_ps (noise.output + i);
        auto inc1 = _mm256_setzero_pd(), inc2 = _mm256_setzero_pd();
        auto falling = false;

        for (int n = 0; n < samples; ++n)
        {
            if (n == 0 || lfoFactors[n] != lfoFactors[n - 1])
            {
                osc[0].lfoFactor = osc[1].lfoFactor = lfoFactors[n];
                inc1 = osc[0].retuneFour (i);
                inc2 = osc[1].retuneFour (i);
                falling = _mm256_movemask_pd (_mm256_cmp_pd (_mm256_min_pd (inc1, inc2), _mm256_setzero_pd(), _CMP_LT_OQ)) != 0;
            }

            if (falling)
            {
                p1 = restartedFour (p1, inc1, osc[0].last + i);
                p2 = restartedFour (p2, inc2, osc[1].last + i);
            }

            __m128 first = none;

            for (int k = 0; k < mix.subSteps; ++k)
            {
                if (mix.osc1On)
                    out1 = osc[0].tickFour (i, p1, inc1);
                if (mix.osc2On)
                    out2 = osc[1].tickFour (i, p2, inc2);

                const auto x1 = mix.osc1On ? _mm_mul_ps (out1, level1) : none;
                const auto x2 = mix.osc2On ? _mm_mul_ps (out2, level2) : none;

                const auto y1 = decimator[0].stepFour (i, _mm256_cvtps_pd (_mm_add_ps (x1, x2)), s1);
                // The round trip through four floats rounds the first decimator's output to float,
                // as roundedToFloat does on the two-lane path.
                const auto y2 = decimator[1].stepFour (i, _mm256_cvtps_pd (_mm256_cvtpd_ps (y1)), s2);

                if (k == 0)
                    first = _mm256_cvtpd_ps (y2);
            }

            if (withNoise)
            {
                outNoise = noise.tickFour (i, pn, incNoise);
                first = _mm_add_ps (first, _mm_mul_ps (outNoise, noiseLevel));
            }

            // Four lanes per store; a padding lane in the group is written like any other.
            _mm_storeu_ps (out + n * maxLanes + i, first);
        }

        _mm256_store_pd (osc[0].readPos + i, p1);
        _mm256_store_pd (osc[1].readPos + i, p2);
        _mm256_store_pd (noise.readPos + i, pn);
        _mm256_store_pd (decimator[0].state + i, s1);
        _mm256_store_pd (decimator[1].state + i, s2);
        _mm_storeu_ps (osc[0].output + i, out1);
        _mm_storeu_ps (osc[1].output + i, out2);
        _mm_storeu_ps (noise.output + i, outNoise);
    }
}

// The same steps again, eight lanes at a time.

// GCC 12's AVX-512 conversions start from a deliberately undefined register, which its
// uninitialised-value warning reports inside its own header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

__attribute__ ((target ("avx512f"))) inline __m256 OscillatorLanes::Oscillator::frequencyEight (int i) const noexcept
{
    // frequency() for eight lanes. blendv takes f only where the ordered compare is true, so a NaN
    // goes to lowest here too.
    const auto tuned = _mm256_mul_ps (_mm256_loadu_ps (tunedNoteFreq + i), _mm256_set1_ps (lfoFactor));
    auto f = _mm256_mul_ps (tuned, _mm256_loadu_ps (masterFactor + i));
    f = _mm256_add_ps (_mm256_add_ps (f, _mm256_loadu_ps (bendDelta + i)), _mm256_loadu_ps (fineDelta + i));

    const auto highest = _mm256_loadu_ps (top + i);
    const auto lowest = _mm256_sub_ps (_mm256_setzero_ps(), highest);
    f = _mm256_blendv_ps (lowest, f, _mm256_cmp_ps (f, lowest, _CMP_GT_OQ));
    return _mm256_blendv_ps (f, highest, _mm256_cmp_ps (f, highest, _CMP_GT_OQ));
}

// The eight float products widen to one 512-bit vector of doubles.
__attribute__ ((target ("avx512f"))) inline __m512d OscillatorLanes::Oscillator::retuneEight (int i) noexcept
{
    const auto steps = _mm512_mul_pd (_mm512_cvtps_pd (_mm256_loadu_ps (rateFactor + i)), _mm512_cvtps_pd (frequencyEight (i)));
    const auto inc = _mm512_mul_pd (steps, _mm512_set1_pd (0.08333333333333333));
    _mm512_store_pd (increment + i, inc);
    return inc;
}

namespace
{
    __attribute__ ((target ("avx512f"))) __m512d restartedEight (__m512d position, __m512d inc, const double* last) noexcept
    {
        const auto zero = _mm512_setzero_pd();
        // The and of two 8-bit masks picks the lanes that are both falling and at exactly 0.
        const auto restart = _mm512_cmp_pd_mask (inc, zero, _CMP_LT_OQ) & _mm512_cmp_pd_mask (position, zero, _CMP_EQ_OQ);
        return _mm512_mask_blend_pd (restart, position, _mm512_add_pd (_mm512_load_pd (last), inc));
    }
}

__attribute__ ((target ("avx512f"))) inline __m256 OscillatorLanes::Oscillator::tickEight (int i, __m512d& position,
                                                                                          __m512d inc) noexcept
{
    const auto windowEnd = _mm512_load_pd (end + i);
    const auto window = _mm512_load_pd (last + i);
    const auto zero = _mm512_setzero_pd();
    auto p = position;

    if ((_mm512_cmp_pd_mask (p, windowEnd, _CMP_GE_OQ) | _mm512_cmp_pd_mask (p, zero, _CMP_LT_OQ)) != 0)
    {
        // Lanes whose mask bit is clear pass through unchanged, as select leaves them in the
        // narrower widths.
        for (auto over = _mm512_cmp_pd_mask (p, windowEnd, _CMP_GE_OQ); over != 0; over = _mm512_cmp_pd_mask (p, windowEnd, _CMP_GE_OQ))
            p = _mm512_mask_sub_pd (p, over, p, window);

        for (auto under = _mm512_cmp_pd_mask (p, zero, _CMP_LT_OQ); under != 0; under = _mm512_cmp_pd_mask (p, zero, _CMP_LT_OQ))
            p = _mm512_mask_add_pd (p, under, p, window);
    }

    const auto index = _mm512_cvttpd_epi32 (p);
    const auto whole = _mm512_cvtepi32_pd (index);

    // table[n], table[n + 1] of each lane, regrouped into here (all table[n]) and next. (A gather
    // instruction is slower here than the eight loads.) Every lane reads the same table here
    // (render sees to that), and the indices, never negative, need no sign extension.
    const auto* t = table[i];
    // The 512-bit truncation yields eight 32-bit indices in a 256-bit vector; lo and hi are its
    // halves.
    const auto lo = _mm256_castsi256_si128 (index), hi = _mm256_extracti128_si256 (index, 1);
    const auto ab = _mm_unpacklo_ps (loadTwoFloats (t + (uint32_t) _mm_cvtsi128_si32 (lo)), loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (lo, 1)));
    const auto cd = _mm_unpacklo_ps (loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (lo, 2)), loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (lo, 3)));
    const auto ef = _mm_unpacklo_ps (loadTwoFloats (t + (uint32_t) _mm_cvtsi128_si32 (hi)), loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (hi, 1)));
    const auto gh = _mm_unpacklo_ps (loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (hi, 2)), loadTwoFloats (t + (uint32_t) _mm_extract_epi32 (hi, 3)));
    const auto here = _mm256_set_m128 (_mm_movelh_ps (ef, gh), _mm_movelh_ps (ab, cd));
    const auto next = _mm256_set_m128 (_mm_movehl_ps (gh, ef), _mm_movehl_ps (cd, ab));
    const auto rise = _mm256_sub_ps (next, here);
    const auto between = _mm512_mul_pd (_mm512_sub_pd (p, whole), _mm512_cvtps_pd (rise));
    const auto y = _mm256_add_ps (here, _mm512_cvtpd_ps (between));

    position = _mm512_add_pd (p, inc);
    return y;
}

__attribute__ ((target ("avx512f"))) inline __m512d OscillatorLanes::Decimators::stepEight (int i, __m512d x,
                                                                                           __m512d& s) noexcept
{
    const auto y = _mm512_add_pd (_mm512_mul_pd (x, _mm512_load_pd (b + i)), _mm512_mul_pd (_mm512_load_pd (a + i), s));

    // _mm512_abs_pd clears the sign bit as the narrower andnot does. maskz_mov zeroes the tiny
    // lanes and keeps the rest.
    const auto tiny = _mm512_cmp_pd_mask (_mm512_abs_pd (y), _mm512_set1_pd (1.1754943508222875e-32), _CMP_LE_OQ);
    s = __builtin_expect (tiny != 0, 0) ? _mm512_maskz_mov_pd ((__mmask8) ~tiny, y) : y;
    return y;
}

// tickEight reads all eight lanes from lane i's table, so render calls this only when sharesTables
// holds.
__attribute__ ((target ("avx512f"))) void OscillatorLanes::renderEightWide (const float* lfoFactors, int samples,
                                                                             const Mix& mix, float* out) noexcept
{
    const auto level1 = _mm256_set1_ps (mix.vol1);
    const auto level2 = _mm256_set1_ps (mix.vol2);
    const auto noiseLevel = _mm256_set1_ps (mix.noiseLevel);
    const auto withNoise = mix.noiseLevel > 0.0f;
    const auto subSteps = mix.subSteps;
    const auto osc1On = mix.osc1On, osc2On = mix.osc2On;
    const auto none = _mm256_setzero_ps();

    for (int i = 0; i < count; i += 8)
    {
        auto p1 = _mm512_load_pd (osc[0].readPos + i), p2 = _mm512_load_pd (osc[1].readPos + i);
        auto s1 = _mm512_load_pd (decimator[0].state + i), s2 = _mm512_load_pd (decimator[1].state + i);
        auto out1 = _mm256_loadu_ps (osc[0].output + i), out2 = _mm256_loadu_ps (osc[1].output + i);
        auto pn = _mm512_load_pd (noise.readPos + i);
        const auto incNoise = _mm512_load_pd (noise.increment + i);
        auto outNoise = _mm256_loadu_ps (noise.output + i);
        auto inc1 = _mm512_setzero_pd(), inc2 = _mm512_setzero_pd();
        auto falling = false;

        for (int n = 0; n < samples; ++n)
        {
            if (n == 0 || lfoFactors[n] != lfoFactors[n - 1])
            {
                osc[0].lfoFactor = osc[1].lfoFactor = lfoFactors[n];
                inc1 = osc[0].retuneEight (i);
                inc2 = osc[1].retuneEight (i);
                falling = _mm512_cmp_pd_mask (_mm512_min_pd (inc1, inc2), _mm512_setzero_pd(), _CMP_LT_OQ) != 0;
            }

            if (falling)
            {
                p1 = restartedEight (p1, inc1, osc[0].last + i);
                p2 = restartedEight (p2, inc2, osc[1].last + i);
            }

            __m256 first = none;

            for (int k = 0; k < subSteps; ++k)
            {
                if (osc1On)
                    out1 = osc[0].tickEight (i, p1, inc1);
                if (osc2On)
                    out2 = osc[1].tickEight (i, p2, inc2);

                const auto x1 = osc1On ? _mm256_mul_ps (out1, level1) : none;
                const auto x2 = osc2On ? _mm256_mul_ps (out2, level2) : none;

                const auto y1 = decimator[0].stepEight (i, _mm512_cvtps_pd (_mm256_add_ps (x1, x2)), s1);
                const auto y2 = decimator[1].stepEight (i, _mm512_cvtps_pd (_mm512_cvtpd_ps (y1)), s2);

                if (k == 0)
                    first = _mm512_cvtpd_ps (y2);
            }

            if (withNoise)
            {
                outNoise = noise.tickEight (i, pn, incNoise);
                first = _mm256_add_ps (first, _mm256_mul_ps (outNoise, noiseLevel));
            }

            _mm256_storeu_ps (out + n * maxLanes + i, first);
        }

        _mm512_store_pd (osc[0].readPos + i, p1);
        _mm512_store_pd (osc[1].readPos + i, p2);
        _mm512_store_pd (noise.readPos + i, pn);
        _mm512_store_pd (decimator[0].state + i, s1);
        _mm512_store_pd (decimator[1].state + i, s2);
        _mm256_storeu_ps (osc[0].output + i, out1);
        _mm256_storeu_ps (osc[1].output + i, out2);
        _mm256_storeu_ps (noise.output + i, outNoise);
    }
}

#pragma GCC diagnostic pop

// increment comes from each oscillator's last retune in the run, and lfoFactor from render's final
// factor.
void OscillatorLanes::store() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        for (auto& o : osc)
        {
            o.giveBack (i);
            o.source[i]->lfoFactor = o.lfoFactor;
            o.source[i]->increment = o.increment[i];
        }

        noise.giveBack (i);

        for (auto& d : decimator)
            d.source[i]->state = d.state[i];
    }

    // The next add then starts again at lane 0.
    count = 0;
}
