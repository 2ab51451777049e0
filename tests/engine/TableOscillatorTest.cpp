/*
 * Tests the note-frequency table, the 16-bit sample table loader and TableOscillator, reading ramp
 * tables whose values are the read position as a share of the length, so each output shows where
 * the oscillator read. Oscillators are set up with setTable and setOscillatorRate, then given
 * range, fine, bend, pulse width or note, and the tests inspect public fields such as increment,
 * readPos and loopStart. The later tests hold the block reads readFour and mixFour against the
 * same number of single process calls, asking for bit-equal samples and end positions.
 */
#include <engine/FloatTable.h>
#include <engine/NoteFrequencies.h>
#include <engine/TableOscillator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // A ramp table stands in for the waveforms: its values tell where the oscillator reads.
    struct RampTable
    {
        // n values i/n plus a guard copy of the first at index n; every value lies in [0, 1),
        // which the range checks further down rely on.
        explicit RampTable (size_t n) : data (n + 1)
        {
            for (size_t i = 0; i < n; ++i)
                data[i] = (float) i / (float) n;
            data[n] = data[0];
        }

        std::vector<float> data;
    };

    float freq (int note)
    {
        float table[128];
        fillNoteFreq (table);
        return table[note];
    }

    TableOscillator makeOscillator (const RampTable& t, uint64_t length, int type, uint64_t window, float rate)
    {
        TableOscillator osc;
        osc.setTable (t.data.data(), length, type, window);
        osc.setOscillatorRate (rate);
        return osc;
    }

    // Frequency the oscillator's loop sounds at, from its increment.
    double cycleHz (const TableOscillator& osc)
    {
        // increment counts table samples per tick; multiplied by oscRate ticks per second and
        // divided by windowLast samples per loop, it gives loops per second.
        return osc.increment * (double) osc.oscRate / (double) osc.windowLast;
    }
}

TEST (NoteFrequencies, MatchesEqualTemperamentAtReferenceNotes)
{
    const struct { int note; float hz; } cases[] = {
        { 12, 16.3516f }, { 60, 261.6256f }, { 69, 440.0f }, { 127, 12543.85f },
    };

    for (auto c : cases)
        EXPECT_NEAR (freq (c.note), c.hz, c.hz * 2e-6f) << "note " << c.note;
}

TEST (NoteFrequencies, IndexRuleWrapsHighSumsAndHoldsLowOnes)
{
    // Sums of 128 and above wrap down by 128, e.g. 153 gives 25, while negative sums are held at 0
    // instead of wrapping.
    const struct { int sum, index; } cases[] = {
        { 0, 0 }, { 127, 127 }, { 128, 0 }, { 153, 25 }, { -1, 0 }, { -23, 0 },
    };

    for (auto c : cases)
        EXPECT_EQ (noteTableIndex (c.sum), c.index) << "sum " << c.sum;
}

TEST (FloatTable, ScalesLittleEndianSamplesAndAppendsGuard)
{
    const unsigned char bytes[] = { 0x00, 0x80, 0xff, 0x7f, 0x00, 0x40, 0xff, 0xff };
    // Samples are read low byte first and divided by 32768, so the most negative gives exactly -1
    // and the most positive stays just under 1; the fifth float repeats the first, and zero
    // samples give no table.
    auto table = makeFloatTable (bytes, 4);

    ASSERT_NE (table, nullptr);
    EXPECT_FLOAT_EQ (table[0], -1.0f);
    EXPECT_FLOAT_EQ (table[1], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ (table[2], 0.5f);
    EXPECT_FLOAT_EQ (table[3], -1.0f / 32768.0f);
    EXPECT_FLOAT_EQ (table[4], table[0]);
    EXPECT_EQ (makeFloatTable (bytes, 0), nullptr);
}

TEST (TableOscillator, SawAtMiddleCSoundsOneOctaveBelow)
{
    RampTable saw (734);
    auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
    osc.setRange (0, 0.438f);
    osc.setNote (60);

    // The note table gives 261.6256 Hz for middle C; the expected 130.90 Hz lies about an octave
    // below it.
    EXPECT_NEAR (cycleHz (osc), 130.90, 0.01);
}

TEST (TableOscillator, NoiseAtMiddleCAdvancesTwoSamplesPerTick)
{
    RampTable noise (87650);
    auto osc = makeOscillator (noise, 87650, TableOscillator::noise, 87650, 44100.0f);
    osc.setNote (60);

    // With the window as long as the whole noise table, middle C at 44100 ticks per second steps
    // two table samples per tick.
    EXPECT_NEAR (osc.increment, 2.0, 1e-4);
}

TEST (TableOscillator, FineTuneBendAndRangeOffsets)
{
    RampTable saw (734);
    const auto n = 60 + 1;   // range 0 reads one semitone up

    // Fine 0.5 and 0.49 follow different rules: the first is expected as two semitones scaled by
    // 1.0145, the second as 0.117649 of an octave; bend ±1 spans two semitones either way, and
    // half a bend gives half the upward span.
    const struct { const char* what; float fine, bend; float expectedFine, expectedBend; } cases[] = {
        { "fine 0.5: two semitones, stretched", 0.5f, 0.0f, (freq (n + 2) - freq (n)) * 1.0145f, 0.0f },
        { "fine 0.49: share of the octave",     0.49f, 0.0f, (freq (n + 12) - freq (n)) * 0.117649f, 0.0f },
        { "bend up",                            0.0f, 1.0f, 0.0f, freq (n + 2) - freq (n) },
        { "bend down",                          0.0f, -1.0f, 0.0f, freq (n - 2) - freq (n) },
        { "half bend up",                       0.0f, 0.5f, 0.0f, 0.5f * (freq (n + 2) - freq (n)) },
    };

    for (auto c : cases)
    {
        auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
        osc.setRange (0, 0.438f);
        osc.setFine (c.fine);
        osc.setBend (c.bend);
        osc.setNote (60);

        EXPECT_NEAR (osc.fineDelta, c.expectedFine, 1e-3f) << c.what;
        EXPECT_NEAR (osc.bendDelta, c.expectedBend, 1e-3f) << c.what;
    }
}

TEST (TableOscillator, TopNoteIsClampedToHighestTableFrequency)
{
    RampTable saw (734);
    auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
    osc.setRange (0, 0.438f);
    osc.setNote (126);

    // Note 126 plus range 0's semitone reaches entry 127, the note table's last, so the increment
    // must be rateFactor times that frequency over 12.
    const auto expected = (double) osc.rateFactor * (double) freq (127) / 12.0;
    EXPECT_NEAR (osc.increment, expected, 1e-9);
}

TEST (TableOscillator, FullPulseWidthPlaysThroughTableBeforeLoopingInTopWindow)
{
    const uint64_t length = 188347;
    RampTable pulse (length);
    auto osc = makeOscillator (pulse, length, TableOscillator::pulse, 734, 44100.0f);
    osc.setPulseWidth (1.0f);
    osc.increment = 733.0;

    osc.process();
    // loopEnd is the table length and loopStart lies 733 below it: 188347 − 733 = 187614, the top
    // window at full width.
    EXPECT_EQ (osc.loopStart, 187614u);
    EXPECT_EQ (osc.loopEnd, 188347u);

    // From position 0 it climbs through the whole table before the first wrap.
    double highest = 0.0;
    for (int i = 0; i < 300; ++i)
    {
        osc.process();
        highest = std::max (highest, osc.readPos);
        // The position may pass the table's end by at most one step of 733 before it wraps.
        EXPECT_LE (osc.readPos, (double) length + 733.0);
    }
    EXPECT_GT (highest, 187614.0);
    // The ramp output of at least loopStart/length shows the last read came from the top window.
    EXPECT_GE (osc.output, (float) 187614 / (float) length - 1e-4f);
}

TEST (TableOscillator, LoweringPulseWidthPullsReadPositionIntoNewWindow)
{
    const uint64_t length = 188347;
    RampTable pulse (length);
    auto osc = makeOscillator (pulse, length, TableOscillator::pulse, 734, 44100.0f);
    osc.setPulseWidth (1.0f);
    osc.readPos = 150000.0;
    osc.increment = 1.0;

    osc.setPulseWidth (0.0f);
    osc.process();

    // One tick after narrowing, the position lies inside the first 734 samples again, and the ramp
    // output confirms the read came from there.
    EXPECT_LT (osc.readPos, 734.0);
    EXPECT_LT (osc.output, 734.0f / (float) length);
}

TEST (TableOscillator, GlideMovesLinearlyAndSettlesWithinOneStep)
{
    RampTable saw (734);

    const struct { float from, to; } cases[] = { { 100.0f, 200.0f }, { 200.0f, 100.0f } };

    for (auto c : cases)
    {
        auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
        osc.setGlideTime (0.1f);   // 0.01 s
        osc.setGlideTarget (c.from);
        osc.setGlideTarget (c.to);

        // Glide time 0.1 gives 0.01 s, and 0.01 s at 176400 ticks per second is 1764 ticks, so
        // each step covers a 1764th of the gap, about 0.0567 Hz for a 100 Hz move.
        const auto step = std::abs (c.to - c.from) / 1764.0f;
        EXPECT_NEAR (osc.glideStepSize, step, 1e-6f);

        // 4000 steps are more than twice the 1764 needed, so the glide has long ended.
        for (int i = 0; i < 4000; ++i)
            osc.glideStep();

        // A rising glide stops just below the target, a falling one just past it.
        EXPECT_NEAR (osc.glideCurrent, c.to, step) << c.from << " -> " << c.to;
        EXPECT_LE (osc.glideCurrent, c.to) << c.from << " -> " << c.to;
    }
}

TEST (TableOscillator, FirstGlideTargetJumpsWithoutGliding)
{
    RampTable saw (734);
    auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
    osc.setGlideTime (0.5f);

    // A fresh oscillator jumps straight to its first target, and resetGlide makes the next target
    // jump as well.
    EXPECT_FLOAT_EQ (osc.setGlideTarget (300.0f), 300.0f);
    osc.resetGlide();
    EXPECT_FLOAT_EQ (osc.setGlideTarget (500.0f), 500.0f);
}

TEST (TableOscillator, InvalidTableLeavesOscillatorSilent)
{
    RampTable saw (734);
    // Null data, zero length, zero and one-sample windows, and a window longer than the table.
    const struct { const float* data; uint64_t length, window; } cases[] = {
        { nullptr, 734, 734 }, { saw.data.data(), 0, 734 }, { saw.data.data(), 734, 0 },
        { saw.data.data(), 734, 1 }, { saw.data.data(), 100, 734 },
    };

    for (auto c : cases)
    {
        TableOscillator osc;
        osc.setTable (c.data, c.length, TableOscillator::saw, c.window);
        osc.setNote (60);
        EXPECT_EQ (osc.process(), 0.0f);
        EXPECT_TRUE (osc.isStopped());
    }
}

// Extreme note, range and bend combinations must keep every read inside the table, also when a
// bend index wraps round the note table and the pitch runs backwards.
TEST (TableOscillator, ExtremePitchesKeepReadsInsideTable)
{
    RampTable pulse (188347);
    RampTable saw (734);

    const struct { int note, range; float bend, pw; bool usePulse; } cases[] = {
        { 0, -24, 0.0f, 0.0f, false },
        { 5, -24, -1.0f, 0.0f, false },
        { 127, 24, 1.0f, 0.0f, false },
        { 127, 24, 1.0f, 1.0f, true },
        { 126, 0, 1.0f, 0.5f, true },
        { 100, 24, -1.0f, 1.0f, true },
        { 0, -24, -1.0f, 0.3f, true },
    };

    for (auto c : cases)
    {
        auto osc = c.usePulse ? makeOscillator (pulse, 188347, TableOscillator::pulse, 734, 176400.0f)
                              : makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
        osc.setPulseWidth (c.pw);
        osc.setRange (c.range, 0.437f);
        osc.setBend (c.bend);
        osc.setNote (c.note);

        for (int i = 0; i < 20000; ++i)
        {
            const auto y = osc.process();
            ASSERT_TRUE (std::isfinite (y));
            // Ramp values lie in [0, 1), so an output outside [0, 1] would mean a read beyond the
            // table and its guard.
            ASSERT_GE (y, 0.0f);
            ASSERT_LE (y, 1.0f);
            // Between wraps the position may stray at most 1000 samples outside the table.
            ASSERT_GE (osc.readPos + 1000.0, 0.0);
            ASSERT_LT (osc.readPos, (double) osc.tableLength + 1000.0);
        }
    }
}

TEST (TableOscillator, NegativeIncrementRunsBackwardsInsideWindow)
{
    RampTable saw (734);
    auto osc = makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
    // No note is set: a negative step reads backwards from position 0 and must wrap into the
    // window.
    osc.increment = -3.5;

    for (int i = 0; i < 2000; ++i)
    {
        const auto y = osc.process();
        ASSERT_GE (y, 0.0f);
        ASSERT_LE (y, 1.0f);
    }
}

namespace
{
    // Steps that cross the window's end now and then, often, backwards, and a start far beyond
    // a narrowed window that takes several wraps.
    struct ReadCase
    {
        bool usePulse;
        double increment, start;
        float pw;
    };

    const ReadCase readCases[] = {
        { false, 1.0904, 0.0, 0.0f },
        { false, 250.3, 700.0, 0.0f },
        { false, -3.5, 0.0, 0.0f },
        { true, 733.0, 0.0, 1.0f },
        { true, 2.7, 150000.0, 0.4f },
    };

    // Increment and position are written directly after the pulse width, so note and pitch
    // settings play no part in these cases.
    TableOscillator makeCase (const ReadCase& c, const RampTable& pulse, const RampTable& saw)
    {
        auto o = c.usePulse ? makeOscillator (pulse, 188347, TableOscillator::pulse, 734, 176400.0f)
                            : makeOscillator (saw, 734, TableOscillator::saw, 734, 176400.0f);
        o.setPulseWidth (c.pw);
        o.increment = c.increment;
        o.readPos = c.start;
        return o;
    }
}

TEST (TableOscillator, FourReadsAtOnceMatchFourTicks)
{
    RampTable pulse (188347);
    RampTable saw (734);

    for (const auto& c : readCases)
    {
        auto ticked = makeCase (c, pulse, saw);
        // readFour runs on a const copy and advances only the position passed to it, which is then
        // held against the ticking oscillator.
        const auto read = ticked;
        auto position = c.start;

        for (int i = 0; i < 3000; ++i)
        {
            alignas (16) float four[4];
            _mm_store_ps (four, read.readFour (position, c.increment));

            for (int k = 0; k < 4; ++k)
                ASSERT_EQ (four[k], ticked.process()) << "increment " << c.increment << ", read " << 4 * i + k;
            // After four ticks the separately kept position must equal the ticking oscillator's
            // exactly.
            ASSERT_EQ (position, ticked.readPos) << "increment " << c.increment << ", read " << 4 * i + 3;
        }
    }
}

TEST (TableOscillator, FourReadsOfTwoAtOnceMatchTheirTicksOrLeaveThemToOneAtATime)
{
    RampTable pulse (188347);
    RampTable saw (734);
    const float levelA = 0.7f, levelB = 0.45f;
    int together = 0, alone = 0;

    // Each case beside the next one: windows of both kinds, wraps in either or both, backwards.
    for (size_t i = 0; i < std::size (readCases); ++i)
    {
        const auto& ca = readCases[i];
        const auto& cb = readCases[(i + 1) % std::size (readCases)];
        auto tickedA = makeCase (ca, pulse, saw), tickedB = makeCase (cb, pulse, saw);
        const auto a = tickedA, b = tickedB;
        // Lane 0 holds A's position and lane 1 holds B's; the levels below alternate A, B to
        // match.
        auto pair = _mm_set_pd (cb.start, ca.start);
        const auto steps = _mm_set_pd (cb.increment, ca.increment);

        for (int n = 0; n < 3000; ++n)
        {
            auto mix = _mm_setzero_ps(), lastTwo = _mm_setzero_ps();
            const auto before = pair;
            // mixFour either reads four samples from both, returning the level-weighted sums in
            // mix and each oscillator's last two samples in lastTwo, or declines and leaves the
            // positions as they were.
            if (TableOscillator::mixFour (a, b, pair, steps, _mm_setr_ps (levelA, levelB, levelA, levelB), mix, lastTwo))
            {
                ++together;
                alignas (16) float four[4], last[4];
                _mm_store_ps (four, mix);
                _mm_store_ps (last, lastTwo);

                for (int k = 0; k < 4; ++k)
                {
                    const auto ya = tickedA.process(), yb = tickedB.process();
                    ASSERT_EQ (four[k], ya * levelA + yb * levelB) << "cases " << i << ", read " << 4 * n + k;
                    if (k >= 2)
                    {
                        // lastTwo interleaves A and B for the third and fourth samples: A3, B3,
                        // A4, B4.
                        ASSERT_EQ (last[2 * (k - 2)], ya);
                        ASSERT_EQ (last[2 * (k - 2) + 1], yb);
                    }
                }

                ASSERT_EQ (_mm_cvtsd_f64 (pair), tickedA.readPos);
                ASSERT_EQ (_mm_cvtsd_f64 (_mm_unpackhi_pd (pair, pair)), tickedB.readPos);
                continue;
            }

            // Declined: nothing moved, and some position of the four would indeed leave.
            ++alone;
            // Mask 3 means both lanes still equal their earlier values.
            ASSERT_EQ (_mm_movemask_pd (_mm_cmpeq_pd (pair, before)), 3);
            auto leaves = false;
            for (const auto* o : { &tickedA, &tickedB })
                for (int k = 0; k < 4; ++k)
                {
                    // The four positions this block would read; at least one must fall below 0 or
                    // at or past loopEnd for the refusal to be expected.
                    const auto p = o->readPos + k * o->increment;
                    leaves = leaves || p < 0.0 || p >= (double) o->loopEnd;
                }
            ASSERT_TRUE (leaves) << "cases " << i << ", read " << 4 * n;

            auto pa = tickedA.readPos, pb = tickedB.readPos;
            // The one-at-a-time path takes this block: readFour moves both positions on, its
            // samples are dropped, and four ticks keep the reference oscillators level.
            a.readFour (pa, ca.increment);
            b.readFour (pb, cb.increment);
            for (int k = 0; k < 4; ++k)
            {
                tickedA.process();
                tickedB.process();
            }
            pair = _mm_set_pd (pb, pa);
        }
    }

    // Both paths must have run at least once across the cases.
    EXPECT_GT (together, 0);
    EXPECT_GT (alone, 0);
}
