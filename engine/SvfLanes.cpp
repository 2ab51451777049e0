/*
 * Runs a batch of state-variable filters side by side, one filter per lane. add() copies each
 * filter's states and coefficients into lane arrays. designCoefficients() computes new
 * coefficients for the lanes whose bits are set in asked at each sample. render() filters
 * interleaved samples with them, and store() writes every lane back and empties the batch.
 * render() clears asked and reads what design wrote, so design must run before it; both steps have
 * a four-wide SSE form and an eight-wide AVX form chosen at run time.
 */
#include "SvfLanes.h"

#include "TangentLanes.h"

#include <algorithm>
#include <iterator>

void SvfLanes::add (SvfState& svf) noexcept
{
    // Lanes fill in call order, so lane i stands for the i-th filter added, and store() writes it
    // back through source[i].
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
    // Masking with 127 keeps the table index in 0..127 whatever the key note holds.
    keyFrequency[i] = svf.noteFreq[svf.keyNote & 127];
    // All bits set or none, so the vector code uses the word directly as a lane mask: ANDed with
    // values, or blended on its sign bit.
    keyTrack[i] = svf.keyTrack ? -1 : 0;
    // Padding after every add keeps the lanes up to the next multiple of eight holding the last
    // filter's values, so group-wide loads and arithmetic past count see ordinary numbers; store()
    // never writes those lanes back.
    pad();
}

void SvfLanes::pad() noexcept
{
    // With count already a multiple of eight this does nothing; count 5 copies lane 4 into lanes
    // 5, 6 and 7.
    for (auto i = count; i % 8 != 0; ++i)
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
    }
}

void SvfLanes::designCoefficients (float resonance, float sampleRate, int samples) noexcept
{
    // One value for every lane: resonance 0 gives 2, resonance 1 gives 0.016, and render hands it
    // only to lanes asked for at a sample.
    damping = 2.0f - 2.0f * resonance * 0.992f;

    // AVX-512 brings AVX2, whose integer steps the eight-wide design needs.
    if (laneWidth() >= 8 && count > 4)
        designEightWide (sampleRate, samples);
    else
        designFourWide (sampleRate, samples);
}

void SvfLanes::designFourWide (float sampleRate, int samples) noexcept
{
    const auto k4 = _mm_set1_ps (damping);
    const auto bits = _mm_set_epi32 (8, 4, 2, 1);

    for (int n = 0; n < samples; ++n)
    {
        // The second test ends the scan once no lane at or above i is asked at this sample, so a
        // request touching only the first lanes skips the later groups.
        for (int i = 0; i < count && (asked[n] >> i) != 0; i += 4)
        {
            // Lane j of this group is asked when bit i + j is set; the compare below turns each
            // set bit into an all-ones lane and each clear bit into zero.
            const auto laneMask = (asked[n] >> i) & 15u;
            if (laneMask == 0)
                continue;

            const auto at = n * maxLanes + i;
            const auto laneBits = _mm_and_si128 (_mm_set1_epi32 ((int) laneMask), bits);
            const auto update = _mm_castsi128_ps (_mm_cmpeq_epi32 (laneBits, bits));

            // The tangent's argument w of SvfState::setCoefficients, four lanes at once; lanes not
            // asked take 0, which costs the tangent nothing.
            const auto trackBits = _mm_load_si128 (reinterpret_cast<const __m128i*> (keyTrack + i));
            const auto tracking = _mm_castsi128_ps (trackBits);
            const auto c = _mm_and_ps (update, _mm_load_ps (cutoff + at));
            const auto square = _mm_mul_ps (c, c);
            const auto keyed = _mm_mul_ps (_mm_load_ps (keyFrequency + i), _mm_add_ps (square, _mm_set1_ps (0.02f)));
            const auto tracked = _mm_mul_ps (keyed, _mm_set1_ps (0.06f));
            // Without key tracking raw is 8000·c² + 25, so cutoff 0.5 gives 2025 Hz. With it, raw
            // is keyFrequency·(c² + 0.02)·0.06·8000 + 25 − 100; either way fc is capped at 8000.
            const auto q = select (tracking, tracked, square);
            const auto offset = _mm_and_ps (tracking, _mm_set1_ps (-100.0f));
            const auto raw = _mm_add_ps (_mm_add_ps (_mm_mul_ps (q, _mm_set1_ps (8000.0f)), _mm_set1_ps (25.0f)), offset);
            const auto fc = _mm_min_ps (_mm_set1_ps (8000.0f), raw);   // std::min (raw, 8000): raw unless 8000 < raw
            // w = π·fc / (2·sampleRate): 2025 Hz at 48000 gives about 0.06627.
            const auto w = _mm_and_ps (update, _mm_div_ps (_mm_mul_ps (_mm_mul_ps (fc, _mm_set1_ps (0.5f)),
                                                                       _mm_set1_ps (3.1415927f)),
                                                           _mm_set1_ps (sampleRate)));

            // A settled cutoff asks for the same tangent again and again.
            const auto previous = _mm_load_ps (tanArgument + i);
            auto gain = _mm_load_ps (g + i);
            // Only asked lanes whose w differs from the one their stored g came from need a new
            // tangent; when no lane has moved, the tangent is skipped for the whole group and g is
            // reused.
            const auto moved = _mm_and_ps (update, _mm_cmpneq_ps (w, previous));
            if (_mm_movemask_ps (moved) != 0)
            {
                gain = select (moved, tangentFour (w), gain);
                _mm_store_ps (g + i, gain);
                _mm_store_ps (tanArgument + i, select (moved, w, previous));
            }

            // From g and the current damping: a1 = 1 / (g·(g + k) + 1), a2 = g·a1, a3 = g·a2.
            // Every lane of the group is written to row n, but render takes row n only for the
            // lanes asked at n.
            const auto denominator = _mm_add_ps (_mm_mul_ps (_mm_add_ps (gain, k4), gain), _mm_set1_ps (1.0f));
            const auto newA1 = _mm_div_ps (_mm_set1_ps (1.0f), denominator);
            const auto newA2 = _mm_mul_ps (gain, newA1);
            _mm_store_ps (designedA1 + at, newA1);
            _mm_store_ps (designedA2 + at, newA2);
            _mm_store_ps (designedA3 + at, _mm_mul_ps (gain, newA2));
        }
    }
}

// The same steps, eight lanes at a time.
__attribute__ ((target ("avx2"))) void SvfLanes::designEightWide (float sampleRate, int samples) noexcept
{
    const auto k8 = _mm256_set1_ps (damping);
    const auto bits = _mm256_set_epi32 (128, 64, 32, 16, 8, 4, 2, 1);

    for (int n = 0; n < samples; ++n)
    {
        for (int i = 0; i < count && (asked[n] >> i) != 0; i += 8)
        {
            const auto laneMask = (asked[n] >> i) & 255u;
            if (laneMask == 0)
                continue;

            const auto at = n * maxLanes + i;
            const auto laneBits = _mm256_and_si256 (_mm256_set1_epi32 ((int) laneMask), bits);
            const auto update = _mm256_castsi256_ps (_mm256_cmpeq_epi32 (laneBits, bits));

            // keyTrack's -1 sets the sign bit that blendv chooses by, so tracking lanes take
            // tracked and the others take square.
            const auto tracking = _mm256_castsi256_ps (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (keyTrack + i)));
            const auto c = _mm256_and_ps (update, _mm256_loadu_ps (cutoff + at));
            const auto square = _mm256_mul_ps (c, c);
            const auto keyed = _mm256_mul_ps (_mm256_loadu_ps (keyFrequency + i), _mm256_add_ps (square, _mm256_set1_ps (0.02f)));
            const auto tracked = _mm256_mul_ps (keyed, _mm256_set1_ps (0.06f));
            const auto q = _mm256_blendv_ps (square, tracked, tracking);
            const auto offset = _mm256_and_ps (tracking, _mm256_set1_ps (-100.0f));
            const auto raw = _mm256_add_ps (_mm256_add_ps (_mm256_mul_ps (q, _mm256_set1_ps (8000.0f)), _mm256_set1_ps (25.0f)), offset);
            const auto fc = _mm256_min_ps (_mm256_set1_ps (8000.0f), raw);
            const auto w = _mm256_and_ps (update, _mm256_div_ps (_mm256_mul_ps (_mm256_mul_ps (fc, _mm256_set1_ps (0.5f)),
                                                                                _mm256_set1_ps (3.1415927f)),
                                                                  _mm256_set1_ps (sampleRate)));

            const auto previous = _mm256_loadu_ps (tanArgument + i);
            auto gain = _mm256_loadu_ps (g + i);
            // _CMP_NEQ_UQ is true for unordered operands, as _mm_cmpneq_ps is, so both widths move
            // the same lanes.
            const auto moved = _mm256_and_ps (update, _mm256_cmp_ps (w, previous, _CMP_NEQ_UQ));
            if (_mm256_movemask_ps (moved) != 0)
            {
                gain = _mm256_blendv_ps (gain, tangentEight (w), moved);
                _mm256_storeu_ps (g + i, gain);
                _mm256_storeu_ps (tanArgument + i, _mm256_blendv_ps (previous, w, moved));
            }

            const auto denominator = _mm256_add_ps (_mm256_mul_ps (_mm256_add_ps (gain, k8), gain), _mm256_set1_ps (1.0f));
            const auto newA1 = _mm256_div_ps (_mm256_set1_ps (1.0f), denominator);
            const auto newA2 = _mm256_mul_ps (gain, newA1);
            _mm256_storeu_ps (designedA1 + at, newA1);
            _mm256_storeu_ps (designedA2 + at, newA2);
            _mm256_storeu_ps (designedA3 + at, _mm256_mul_ps (gain, newA2));
        }
    }
}

void SvfLanes::render (float* samples, const float* amplitude, int length, int filterType) noexcept
{
    // Four voices or fewer would leave most of a group of eight to padding.
    if (laneWidth() >= 4 && count > 4)
        renderEightWide (samples, amplitude, length, filterType);
    else
        renderFourWide (samples, amplitude, length, filterType);

    // Each request is designed and applied once; a later render with no requests keeps each lane's
    // last coefficients.
    for (int n = 0; n < length; ++n)
        asked[n] = 0;
}

void SvfLanes::renderFourWide (float* samples, const float* amplitude, int length, int filterType) noexcept
{
    const auto two = _mm_set1_ps (2.0f);
    const auto bits = _mm_set_epi32 (8, 4, 2, 1);
    const auto k4 = _mm_set1_ps (damping);

    for (int i = 0; i < count; i += 4)
    {
        // Coefficients and states stay in registers across the whole run for this group and go
        // back to the lane arrays at the end, so the next render resumes exactly where this one
        // stopped. _mm_load_ps needs every lane array and row offset on a 16-byte boundary.
        auto c1 = _mm_load_ps (a1 + i), c2 = _mm_load_ps (a2 + i), c3 = _mm_load_ps (a3 + i);
        auto kk = _mm_load_ps (k + i);
        auto s1 = _mm_load_ps (ic1eq + i), s2 = _mm_load_ps (ic2eq + i);

        for (int n = 0; n < length; ++n)
        {
            // Row n of the interleaved buffers holds sample n of every lane, maxLanes floats
            // apart.
            const auto at = n * maxLanes + i;
            const auto laneMask = (asked[n] >> i) & 15u;

            // Only the lanes asked for take the new coefficients.
            if (laneMask != 0)
            {
                const auto laneBits = _mm_and_si128 (_mm_set1_epi32 ((int) laneMask), bits);
                const auto update = _mm_castsi128_ps (_mm_cmpeq_epi32 (laneBits, bits));
                c1 = select (update, _mm_load_ps (designedA1 + at), c1);
                c2 = select (update, _mm_load_ps (designedA2 + at), c2);
                c3 = select (update, _mm_load_ps (designedA3 + at), c3);
                // A lane takes the current damping only when asked, so a lane not asked keeps the
                // k it was added with or last updated to.
                kk = select (update, k4, kk);
            }

            const auto x = _mm_load_ps (samples + at);
            auto w1 = _mm_setzero_ps(), w2 = _mm_setzero_ps();

            // Two filter steps per output sample on the same input x; only the second step's w1
            // and w2 reach the output.
            for (int pass = 0; pass < 2; ++pass)
            {
                // w3 is the input less the second state; each state then advances to twice its new
                // output minus itself.
                const auto w3 = _mm_sub_ps (x, s2);
                w1 = _mm_add_ps (_mm_mul_ps (c1, s1), _mm_mul_ps (c2, w3));
                w2 = _mm_add_ps (_mm_add_ps (s2, _mm_mul_ps (c2, s1)), _mm_mul_ps (c3, w3));
                s1 = _mm_sub_ps (_mm_mul_ps (two, w1), s1);
                s2 = _mm_sub_ps (_mm_mul_ps (two, w2), s2);
            }

            // filterType 1 takes w1, 2 takes x − k·w1 − w2, and any other value takes w2.
            auto y = w2;
            if (filterType == 1)
                y = w1;
            else if (filterType == 2)
                y = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (kk, w1)), w2);

            // Scaled by 1.2 and by the amplitude at the same lane and sample, and written over the
            // input in place.
            _mm_store_ps (samples + at, _mm_mul_ps (_mm_mul_ps (y, _mm_set1_ps (1.2f)), _mm_load_ps (amplitude + at)));
        }

        // The states and the coefficients in force at the last sample go back for the next render
        // and for store().
        _mm_store_ps (ic1eq + i, s1);
        _mm_store_ps (ic2eq + i, s2);
        _mm_store_ps (a1 + i, c1);
        _mm_store_ps (a2 + i, c2);
        _mm_store_ps (a3 + i, c3);
        _mm_store_ps (k + i, kk);
    }
}

// The same steps, eight lanes at a time.
__attribute__ ((target ("avx"))) void SvfLanes::renderEightWide (float* samples, const float* amplitude, int length,
                                                                  int filterType) noexcept
{
    const auto two = _mm256_set1_ps (2.0f);
    // Plain AVX has no 256-bit integer compare, so the update mask is built from two 128-bit
    // halves and joined.
    const auto lowBits = _mm_set_epi32 (8, 4, 2, 1), highBits = _mm_set_epi32 (128, 64, 32, 16);
    const auto k8 = _mm256_set1_ps (damping);

    for (int i = 0; i < count; i += 8)
    {
        // Unaligned loads and stores here, so this form does not need the lane arrays on 32-byte
        // boundaries.
        auto c1 = _mm256_loadu_ps (a1 + i), c2 = _mm256_loadu_ps (a2 + i), c3 = _mm256_loadu_ps (a3 + i);
        auto kk = _mm256_loadu_ps (k + i);
        auto s1 = _mm256_loadu_ps (ic1eq + i), s2 = _mm256_loadu_ps (ic2eq + i);

        for (int n = 0; n < length; ++n)
        {
            const auto at = n * maxLanes + i;
            const auto laneMask = (asked[n] >> i) & 255u;

            if (laneMask != 0)
            {
                const auto m = _mm_set1_epi32 ((int) laneMask);
                const auto low = _mm_cmpeq_epi32 (_mm_and_si128 (m, lowBits), lowBits);
                const auto high = _mm_cmpeq_epi32 (_mm_and_si128 (m, highBits), highBits);
                const auto update = _mm256_castsi256_ps (_mm256_set_m128i (high, low));
                c1 = _mm256_blendv_ps (c1, _mm256_loadu_ps (designedA1 + at), update);
                c2 = _mm256_blendv_ps (c2, _mm256_loadu_ps (designedA2 + at), update);
                c3 = _mm256_blendv_ps (c3, _mm256_loadu_ps (designedA3 + at), update);
                kk = _mm256_blendv_ps (kk, k8, update);
            }

            const auto x = _mm256_loadu_ps (samples + at);
            auto w1 = _mm256_setzero_ps(), w2 = _mm256_setzero_ps();

            for (int pass = 0; pass < 2; ++pass)
            {
                const auto w3 = _mm256_sub_ps (x, s2);
                w1 = _mm256_add_ps (_mm256_mul_ps (c1, s1), _mm256_mul_ps (c2, w3));
                w2 = _mm256_add_ps (_mm256_add_ps (s2, _mm256_mul_ps (c2, s1)), _mm256_mul_ps (c3, w3));
                s1 = _mm256_sub_ps (_mm256_mul_ps (two, w1), s1);
                s2 = _mm256_sub_ps (_mm256_mul_ps (two, w2), s2);
            }

            auto y = w2;
            if (filterType == 1)
                y = w1;
            else if (filterType == 2)
                y = _mm256_sub_ps (_mm256_sub_ps (x, _mm256_mul_ps (kk, w1)), w2);

            _mm256_storeu_ps (samples + at, _mm256_mul_ps (_mm256_mul_ps (y, _mm256_set1_ps (1.2f)), _mm256_loadu_ps (amplitude + at)));
        }

        _mm256_storeu_ps (ic1eq + i, s1);
        _mm256_storeu_ps (ic2eq + i, s2);
        _mm256_storeu_ps (a1 + i, c1);
        _mm256_storeu_ps (a2 + i, c2);
        _mm256_storeu_ps (a3 + i, c3);
        _mm256_storeu_ps (k + i, kk);
    }
}

void SvfLanes::store() noexcept
{
    // Only the real lanes go back; padding lanes are dropped, and keyFrequency and keyTrack are
    // only ever read.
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

    // Emptying the batch makes the next add start again at lane 0, and clearing asked drops any
    // request that render did not consume.
    count = 0;
    std::fill (std::begin (asked), std::end (asked), 0u);
}
