/*
 * load copies each envelope's level, state, rates and scaled targets into per-lane arrays, padding
 * with copies of the last envelope. render then ticks every lane through a run, recording each
 * sample's output, level and state. store copies the level and state of a chosen sample back into
 * the envelopes. Each case of Envelope::tick becomes a stage function that returns a new level and
 * state for a whole group. A group whose lanes share a stage calls one function; any other group
 * computes every stage and keeps, per lane, its own. render picks four- or eight-lane groups at
 * run time, and both take the same steps.
 */
#include "EnvelopeLanes.h"

namespace
{
    // stage broadcasts a stage number to every lane. is gives an all-ones float mask where a
    // lane's state equals it, ready for select.
    __m128i stage (int s) noexcept             { return _mm_set1_epi32 (s); }
    __m128 is (__m128i state, int s) noexcept   { return _mm_castsi128_ps (_mm_cmpeq_epi32 (state, stage (s))); }

    // An integer select made from the float one: the casts leave the bit patterns unchanged, so
    // each lane gets ifTrue's or ifFalse's state exactly.
    __m128i selectInt (__m128 mask, __m128i ifTrue, __m128i ifFalse) noexcept
    {
        return _mm_castps_si128 (select (mask, _mm_castsi128_ps (ifTrue), _mm_castsi128_ps (ifFalse)));
    }
}

// Sets count and copies everything render reads. peakScaled and sustainScaled, not peak or
// sustainLevel, are the targets, and a repeat with zero sustain is folded into one all-ones mask
// per lane.
void EnvelopeLanes::load (Envelope* const* envelopes, int newCount) noexcept
{
    count = newCount;

    // Example: count 5 gives (5 + 7) / 8 * 8 = 8, so lanes 5 to 7 repeat envelope 4. count may be
    // at most maxLanes (24) for this loop to stay inside the arrays.
    for (int i = 0; i < (count + 7) / 8 * 8; ++i)
    {
        // Lanes beyond the last one copy it, up to a whole group of eight (the widest step).
        auto& e = *envelopes[i < count ? i : count - 1];
        // Padding lanes also point at the last envelope, but store writes back only lanes below
        // count, so they never reach it.
        source[i] = &e;
        level[i] = e.level;
        state[i] = e.state;
        attackRate[i] = e.attackRate;
        decayRate[i] = e.decayRate;
        releaseRate[i] = e.releaseRate;
        peak[i] = e.peakScaled;
        sustain[i] = e.sustainScaled;
        // -1 sets all 32 bits, so this int lane also serves as a float mask in decayTick's select.
        repeatsAtSustain[i] = e.repeat && e.sustainLevel == 0.0f ? -1 : 0;
    }
}

namespace
{
    // One tick of four lanes that are all in the same stage, as Envelope::tick has it.
    struct Tick
    {
        // Level after this one tick, before render's clamp at zero.
        __m128 level;
        __m128i state;
    };

    // One group's settings, loaded once per group and constant through the run: the three rates,
    // the peak (top), the sustain level (held) and the repeat mask (again).
    struct Settings
    {
        __m128 attack, decay, release, top, held;
        __m128i again;
    };

    // Example: level 1.2, attack 0.1 and top 1.27 give 1.3, which is at or above top, so the lane
    // returns 1.27 and moves to decay.
    Tick attackTick (__m128 l, const Settings& e) noexcept
    {
        const auto up = _mm_add_ps (l, e.attack);
        const auto peaked = _mm_cmpge_ps (up, e.top);
        return { select (peaked, e.top, up), selectInt (peaked, stage (Envelope::decay), stage (Envelope::attack)) };
    }

    Tick decayTick (__m128 l, const Settings& e) noexcept
    {
        const auto down = _mm_sub_ps (l, e.decay);
        const auto settled = _mm_cmple_ps (down, e.held);
        // Where again is set, a finished decay goes straight to attack, as tick does when repeat
        // holds and sustainLevel is zero. The level still lands on held for this sample.
        const auto after = selectInt (_mm_castsi128_ps (e.again), stage (Envelope::attack), stage (Envelope::sustain));
        return { select (settled, e.held, down), selectInt (settled, after, stage (Envelope::decay)) };
    }

    // Ignores the incoming level, as tick's sustain case overwrites it.
    Tick sustainTick (const Settings& e) noexcept
    {
        return { e.held, stage (Envelope::sustain) };
    }

    Tick releaseTick (__m128 l, const Settings& e) noexcept
    {
        const auto fading = _mm_sub_ps (l, e.release);
        const auto silent = _mm_cmplt_ps (fading, _mm_set1_ps (1e-05f));
        // andnot zeroes a silent lane's level, as tick sets it to 0. The test is strict as in
        // tick, so a level of exactly 1e-05 stays in release for another sample.
        return { _mm_andnot_ps (silent, fading), selectInt (silent, stage (Envelope::idle), stage (Envelope::release)) };
    }

    Tick fadeTick (__m128 l) noexcept
    {
        const auto quick = _mm_sub_ps (l, _mm_set1_ps (0.01f));
        const auto faded = _mm_cmple_ps (quick, _mm_set1_ps (1e-05f));
        // The fade's test is <=, as in tick's fast fade, while release uses <. A finished fade
        // gives level 0 and state attack, the same values tick leaves after returning 0.
        return { _mm_andnot_ps (faded, quick), selectInt (faded, stage (Envelope::attack), stage (Envelope::fastFade)) };
    }

    // Lanes in different stages: every stage computed, each lane keeping its own; idle and any
    // unknown stage give silence and idle.
    Tick mixedTick (__m128 l, __m128i s, const Settings& e) noexcept
    {
        // Lanes matched by none of the takes below keep these defaults: level 0 and state idle,
        // which is what tick does for idle and for an unknown state.
        Tick t { _mm_setzero_ps(), stage (Envelope::idle) };
        // Overwrites t only where the mask is set. A lane has one state, so the five masks never
        // overlap and the order of the takes does not change the result.
        const auto take = [&t] (__m128 mask, Tick stageTick) {
            t.level = select (mask, stageTick.level, t.level);
            t.state = selectInt (mask, stageTick.state, t.state);
        };

        // Every stage is computed for all four lanes, even where no lane uses it; the masks
        // discard the unused results.
        take (is (s, Envelope::attack), attackTick (l, e));
        take (is (s, Envelope::decay), decayTick (l, e));
        take (is (s, Envelope::sustain), sustainTick (e));
        take (is (s, Envelope::release), releaseTick (l, e));
        take (is (s, Envelope::fastFade), fadeTick (l));
        return t;
    }

    // Compares every lane's state with lane 0's. The byte mask is 0xffff only when all four match,
    // and then a single stage function serves the group. Uniform idle or fast-fade groups fall
    // through to mixedTick along with mixed ones.
    Tick tick (__m128 l, __m128i s, const Settings& e) noexcept
    {
        // Voices struck together mostly share their stage.
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, _mm_shuffle_epi32 (s, 0))) == 0xffff)
        {
            // Reads lane 0's state, which here is every lane's.
            switch (_mm_cvtsi128_si32 (s))
            {
                case Envelope::attack:  return attackTick (l, e);
                case Envelope::decay:   return decayTick (l, e);
                case Envelope::sustain: return sustainTick (e);
                case Envelope::release: return releaseTick (l, e);
                default: break;
            }
        }

        return mixedTick (l, s, e);
    }
}

int EnvelopeLanes::render (int length, float* levels, const int32_t* running) noexcept
{
    // Four voices or fewer would leave most of a group of eight to padding.
    if (laneWidth() >= 8 && count > 4)
        return renderEightWide (length, levels, running);

    return renderFourWide (length, levels, running);
}

// Steps through groups of four while i < count, so count 5 runs lanes 0 to 7. Lanes past count
// hold load's copies; their output is written but never counted.
int EnvelopeLanes::renderFourWide (int length, float* levels, const int32_t* running) noexcept
{
    // The earliest sample index at which any real lane is idle, across all groups; length means
    // none is.
    auto ended = length;
    const auto zero = _mm_setzero_ps();

    for (int i = 0; i < count; i += 4)
    {
        // Aligned loads are valid here because the arrays are 16-byte aligned and i is a multiple
        // of four.
        auto l = _mm_load_ps (level + i);
        auto s = _mm_load_si128 (reinterpret_cast<const __m128i*> (state + i));
        const Settings e { _mm_load_ps (attackRate + i), _mm_load_ps (decayRate + i), _mm_load_ps (releaseRate + i),
                           _mm_load_ps (peak + i), _mm_load_ps (sustain + i),
                           _mm_load_si128 (reinterpret_cast<const __m128i*> (repeatsAtSustain + i)) };
        // A lane k of the group is real when k < count - i. Example: count 5 and i 4 leave only
        // lane 0 of the second group real.
        const auto real = _mm_castsi128_ps (_mm_cmplt_epi32 (_mm_set_epi32 (3, 2, 1, 0), _mm_set1_epi32 (count - i)));

        // The run keeps its state only in l and s. The level and state arrays are never updated,
        // so a second render without a new load starts again from the loaded values.
        for (int n = 0; n < length; ++n)
        {
            // levels and running need length rows of maxLanes entries, and length may be at most
            // runLength, the row count of levelAfter and stateAfter. Example: lane 5 at sample 2
            // is index 2 * 24 + 5 = 53.
            const auto at = n * maxLanes + i;
            auto t = tick (l, s, e);
            // Envelope::tick's clamp at zero, applied after whichever stage ran, as there.
            t.level = select (_mm_cmplt_ps (t.level, zero), zero, t.level);

            // running follows the same row layout as levels.
            if (running != nullptr)
            {
                // A lane that waits keeps its state and reads 0.
                const auto waiting = _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (running + at)),
                                                                        _mm_setzero_si128()));
                // A waiting lane keeps its previous level and state, so it resumes exactly where
                // it stopped. Only its written output is zeroed, by the andnot below.
                t.level = select (waiting, l, t.level);
                t.state = selectInt (waiting, s, t.state);
                _mm_storeu_ps (levels + at, _mm_andnot_ps (waiting, t.level));
            }
            else
            {
                _mm_storeu_ps (levels + at, t.level);
            }

            l = t.level;
            s = t.state;
            // Every sample's level and state are kept, so store can commit the run up to any
            // sample, not only the last.
            _mm_store_ps (levelAfter + at, l);
            _mm_store_si128 (reinterpret_cast<__m128i*> (stateAfter + at), s);

            // Counts any real lane whose state is idle after this sample, including one already
            // idle before the run (then ended becomes 0) and a waiting lane that is idle. The real
            // mask leaves padding lanes out. The n < ended test keeps the earliest index across
            // all groups.
            if (n < ended && _mm_movemask_ps (_mm_and_ps (real, is (s, Envelope::idle))) != 0)
                ended = n;
        }
    }

    // Turns the index into a count. Example: a lane idle at sample 5 gives 6, so store (6) commits
    // up to and including that sample.
    return ended < length ? ended + 1 : length;
}

// The same steps, eight lanes at a time.

namespace
{
    // The AVX2 forms of stage, is and selectInt, for eight lanes.
    __attribute__ ((target ("avx2"))) __m256i stageEight (int s) noexcept
    {
        return _mm256_set1_epi32 (s);
    }

    __attribute__ ((target ("avx2"))) __m256 isEight (__m256i state, int s) noexcept
    {
        return _mm256_castsi256_ps (_mm256_cmpeq_epi32 (state, stageEight (s)));
    }

    // blendv takes its second operand where a mask element's top bit is set, so the order is
    // ifFalse and then ifTrue. Comparison masks set every bit, so the top bit is enough.
    __attribute__ ((target ("avx2"))) __m256i selectIntEight (__m256 mask, __m256i ifTrue, __m256i ifFalse) noexcept
    {
        return _mm256_castps_si256 (_mm256_blendv_ps (_mm256_castsi256_ps (ifFalse), _mm256_castsi256_ps (ifTrue), mask));
    }

    struct TickEight
    {
        __m256 level;
        __m256i state;
    };

    struct SettingsEight
    {
        __m256 attack, decay, release, top, held;
        __m256i again;
    };

    __attribute__ ((target ("avx2"))) TickEight attackTickEight (__m256 l, const SettingsEight& e) noexcept
    {
        const auto up = _mm256_add_ps (l, e.attack);
        // The ordered comparisons give false for a NaN, as the SSE comparisons in the four-lane
        // steps do.
        const auto peaked = _mm256_cmp_ps (up, e.top, _CMP_GE_OQ);
        return { _mm256_blendv_ps (up, e.top, peaked), selectIntEight (peaked, stageEight (Envelope::decay), stageEight (Envelope::attack)) };
    }

    __attribute__ ((target ("avx2"))) TickEight decayTickEight (__m256 l, const SettingsEight& e) noexcept
    {
        const auto down = _mm256_sub_ps (l, e.decay);
        const auto settled = _mm256_cmp_ps (down, e.held, _CMP_LE_OQ);
        const auto after = selectIntEight (_mm256_castsi256_ps (e.again), stageEight (Envelope::attack), stageEight (Envelope::sustain));
        return { _mm256_blendv_ps (down, e.held, settled), selectIntEight (settled, after, stageEight (Envelope::decay)) };
    }

    __attribute__ ((target ("avx2"))) TickEight sustainTickEight (const SettingsEight& e) noexcept
    {
        return { e.held, stageEight (Envelope::sustain) };
    }

    __attribute__ ((target ("avx2"))) TickEight releaseTickEight (__m256 l, const SettingsEight& e) noexcept
    {
        const auto fading = _mm256_sub_ps (l, e.release);
        const auto silent = _mm256_cmp_ps (fading, _mm256_set1_ps (1e-05f), _CMP_LT_OQ);
        return { _mm256_andnot_ps (silent, fading), selectIntEight (silent, stageEight (Envelope::idle), stageEight (Envelope::release)) };
    }

    __attribute__ ((target ("avx2"))) TickEight fadeTickEight (__m256 l) noexcept
    {
        const auto quick = _mm256_sub_ps (l, _mm256_set1_ps (0.01f));
        const auto faded = _mm256_cmp_ps (quick, _mm256_set1_ps (1e-05f), _CMP_LE_OQ);
        return { _mm256_andnot_ps (faded, quick), selectIntEight (faded, stageEight (Envelope::attack), stageEight (Envelope::fastFade)) };
    }

    __attribute__ ((target ("avx2"))) TickEight mixedTickEight (__m256 l, __m256i s, const SettingsEight& e) noexcept
    {
        TickEight t { _mm256_setzero_ps(), stageEight (Envelope::idle) };
        // The lambda is a function of its own and needs its own avx2 attribute; it does not
        // inherit the enclosing function's.
        const auto take = [&t] (__m256 mask, TickEight stageTick) __attribute__ ((target ("avx2"))) {
            t.level = _mm256_blendv_ps (t.level, stageTick.level, mask);
            t.state = selectIntEight (mask, stageTick.state, t.state);
        };

        take (isEight (s, Envelope::attack), attackTickEight (l, e));
        take (isEight (s, Envelope::decay), decayTickEight (l, e));
        take (isEight (s, Envelope::sustain), sustainTickEight (e));
        take (isEight (s, Envelope::release), releaseTickEight (l, e));
        take (isEight (s, Envelope::fastFade), fadeTickEight (l));
        return t;
    }

    __attribute__ ((target ("avx2"))) TickEight tickEight (__m256 l, __m256i s, const SettingsEight& e) noexcept
    {
        // broadcastd copies lane 0's state from the low half into all eight lanes. movemask_epi8
        // over 32 bytes gives -1 only when every lane matches.
        if (_mm256_movemask_epi8 (_mm256_cmpeq_epi32 (s, _mm256_broadcastd_epi32 (_mm256_castsi256_si128 (s)))) == -1)
        {
            switch (_mm256_cvtsi256_si32 (s))
            {
                case Envelope::attack:  return attackTickEight (l, e);
                case Envelope::decay:   return decayTickEight (l, e);
                case Envelope::sustain: return sustainTickEight (e);
                case Envelope::release: return releaseTickEight (l, e);
                default: break;
            }
        }

        return mixedTickEight (l, s, e);
    }
}

// Uses unaligned loads and stores throughout, because the arrays are only 16-byte aligned and i +
// 8 steps do not keep them on 32-byte boundaries.
__attribute__ ((target ("avx2"))) int EnvelopeLanes::renderEightWide (int length, float* levels, const int32_t* running) noexcept
{
    auto ended = length;
    const auto zero = _mm256_setzero_ps();

    for (int i = 0; i < count; i += 8)
    {
        auto l = _mm256_loadu_ps (level + i);
        auto s = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (state + i));
        const SettingsEight e { _mm256_loadu_ps (attackRate + i), _mm256_loadu_ps (decayRate + i), _mm256_loadu_ps (releaseRate + i),
                                _mm256_loadu_ps (peak + i), _mm256_loadu_ps (sustain + i),
                                _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (repeatsAtSustain + i)) };
        // The same test as the four-lane count - i > k. Example: count 5 marks lanes 0 to 4 of the
        // first group as real.
        const auto real = _mm256_castsi256_ps (_mm256_cmpgt_epi32 (_mm256_set1_epi32 (count - i), _mm256_set_epi32 (7, 6, 5, 4, 3, 2, 1, 0)));

        for (int n = 0; n < length; ++n)
        {
            const auto at = n * maxLanes + i;
            auto t = tickEight (l, s, e);
            t.level = _mm256_blendv_ps (t.level, zero, _mm256_cmp_ps (t.level, zero, _CMP_LT_OQ));

            if (running != nullptr)
            {
                const auto waiting = _mm256_castsi256_ps (_mm256_cmpeq_epi32 (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (running + at)),
                                                                              _mm256_setzero_si256()));
                t.level = _mm256_blendv_ps (t.level, l, waiting);
                t.state = selectIntEight (waiting, s, t.state);
                _mm256_storeu_ps (levels + at, _mm256_andnot_ps (waiting, t.level));
            }
            else
            {
                _mm256_storeu_ps (levels + at, t.level);
            }

            l = t.level;
            s = t.state;
            _mm256_storeu_ps (levelAfter + at, l);
            _mm256_storeu_si256 (reinterpret_cast<__m256i*> (stateAfter + at), s);

            // The same earliest-idle rule as renderFourWide, so both widths return the same count.
            if (n < ended && _mm256_movemask_ps (_mm256_and_ps (real, isEight (s, Envelope::idle))) != 0)
                ended = n;
        }
    }

    return ended < length ? ended + 1 : length;
}

// Writes back level and state only, since render changes nothing else. samples of 0 or less leaves
// every envelope as it was. samples must not exceed the length last rendered, because only those
// rows of levelAfter belong to this run.
void EnvelopeLanes::store (int samples) noexcept
{
    if (samples <= 0)
        return;

    const auto at = (samples - 1) * maxLanes;
    for (int i = 0; i < count; ++i)
    {
        // Only lanes below count are written, so the padding lanes never reach an envelope.
        source[i]->level = levelAfter[at + i];
        source[i]->state = stateAfter[at + i];
    }
}
