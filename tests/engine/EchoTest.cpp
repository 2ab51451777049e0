/*
 * Tests the echo's parts. computeBiquad must give the low- and high-pass gains at DC and at half
 * the rate. WeirdEcho is checked for its impulse repeats, for passing input through when off, for
 * staying bounded over a long render, for clearing and for its holdsOneValue test.
 * DelayTap::readOfConstantLine must predict the tap's reads bit for bit, and EchoTaps must read
 * exactly what three DelayTap reads give on their own, with the same smoothing.
 */
#include <engine/Biquad.h>
#include <engine/DelayLine.h>
#include <engine/EchoTaps.h>
#include <engine/WeirdEcho.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

TEST (Biquad, CookbookLowAndHighPass)
{
    // Each filter is designed at 44.1 kHz with a Q of 0.1.
    const struct { int mode; double hz; } cases[] = {
        { biquadLowPass, 3500.0 }, { biquadHighPass, 200.0 },
    };

    for (auto c : cases)
    {
        Biquad b;
        computeBiquad (b, c.mode, c.hz, 44100.0, 0.1);

        const auto sumB = b.b0 + b.b1 + b.b2;                 // gain at DC is sumB / sumA
        const auto sumA = 1.0f + b.a1 + b.a2;
        const auto altB = b.b0 - b.b1 + b.b2;                 // gain at half the rate
        const auto altA = 1.0f - b.a1 + b.a2;

        // Both filter types use the same outer coefficients.
        EXPECT_FLOAT_EQ (b.b0, b.b2);
        if (c.mode == biquadLowPass)
        {
            // The low pass passes DC at unity and rejects half the rate completely.
            EXPECT_FLOAT_EQ (b.b1, 2.0f * b.b0);
            EXPECT_NEAR (sumB / sumA, 1.0f, 1e-4f);
            EXPECT_NEAR (altB / altA, 0.0f, 1e-6f);
        }
        else
        {
            // The high pass is the mirror image: zero at DC and unity at half the rate.
            EXPECT_FLOAT_EQ (b.b1, -2.0f * b.b0);
            EXPECT_NEAR (sumB / sumA, 0.0f, 1e-6f);
            EXPECT_NEAR (altB / altA, 1.0f, 1e-4f);
        }
    }

    // A mode that is neither low- nor high-pass leaves the default b0 of 1.
    Biquad untouched;
    computeBiquad (untouched, 5, 1000.0, 44100.0, 0.7);
    EXPECT_EQ (untouched.b0, 1.0f);
}

namespace
{
    // setCurrentAndTargetValue sets the amount with no ramp, so the echo is at full effect from
    // the first sample.
    std::unique_ptr<WeirdEcho> makeEcho (float amount)
    {
        auto echo = std::make_unique<WeirdEcho>();
        echo->prepare (44100.0f);
        echo->amount.setCurrentAndTargetValue (amount);
        return echo;
    }

    // Index of the largest magnitude in [fromMs, toMs).
    int peakIndex (const std::vector<float>& y, double fromMs, double toMs)
    {
        // At 44.1 kHz there are 44.1 samples per millisecond; for example, 45 ms starts at sample
        // 1984. On a tie the strictly-greater test keeps the earlier index.
        int best = (int) (fromMs * 44.1);
        for (int i = best; i < (int) (toMs * 44.1); ++i)
            if (std::abs (y[(size_t) i]) > std::abs (y[(size_t) best]))
                best = i;
        return best;
    }
}

TEST (WeirdEcho, ImpulseRepeatsAtSixtyHundredAndHundredFortyMilliseconds)
{
    auto echo = makeEcho (1.0f);

    // Let the delay smoothing settle at rest.
    for (int i = 0; i < 44100 * 8; ++i)
        echo->process (0.0f);

    std::vector<float> y;
    // The impulse is followed by 8820 zeros, which is 200 ms of response.
    y.push_back (echo->process (1.0f));
    for (int i = 0; i < 44100 / 5; ++i)
        y.push_back (echo->process (0.0f));

    EXPECT_FLOAT_EQ (y[0], 0.5f) << "the dry part comes out at once";

    // The loudest sample between 10 and 50 ms is used as the noise floor; each repeat must be more
    // than 20 times louder.
    const auto quiet = std::abs (y[(size_t) peakIndex (y, 10.0, 50.0)]);
    const struct { double ms; bool inverted; } repeats[] = { { 60.0, true }, { 100.0, false }, { 140.0, false } };

    for (auto r : repeats)
    {
        // Each repeat is searched within 15 ms on either side, for example 45 to 75 ms for the 60
        // ms repeat.
        const auto i = peakIndex (y, r.ms - 15.0, r.ms + 15.0);
        // 1.5 ms is about 66 samples of tolerance.
        EXPECT_NEAR (i / 44.1, r.ms, 1.5) << r.ms << " ms";
        EXPECT_GT (std::abs (y[(size_t) i]), 20.0f * quiet) << r.ms << " ms";
        // The 60 ms repeat comes out with flipped sign; the other two keep the impulse's sign.
        EXPECT_EQ (y[(size_t) i] < 0.0f, r.inverted) << r.ms << " ms";
    }
}

TEST (WeirdEcho, OffPassesInputAndFreezesTheLine)
{
    auto echo = makeEcho (1.0f);
    for (int i = 0; i < 1000; ++i)
        echo->process (std::sin ((float) i * 0.05f));

    // The write position after the line has been filled, taken while the echo is still on.
    const auto written = echo->line.writeIndex;
    echo->setAmount (0.0f);
    for (int i = 0; i < 4410; ++i)
        echo->process (0.0f);   // the amount ramps down over 100 ms

    // Taken after the ramp down has finished; from here on the line must not move.
    const auto frozen = echo->line.writeIndex;
    for (float x : { 0.25f, -0.75f, 1.0f })
        EXPECT_EQ (echo->process (x), x);
    EXPECT_EQ (echo->line.writeIndex, frozen);
    // The line kept being written during the 100 ms ramp, so it stopped only once the amount
    // reached zero.
    EXPECT_NE (frozen, written);
}

TEST (WeirdEcho, LongFullAmountRenderStaysBounded)
{
    auto echo = makeEcho (1.0f);
    float peak = 0.0f;

    for (int i = 0; i < 44100 * 20; ++i)
    {
        // Bursts of 4000 samples of sine start every half second, so the repeats pile on top of
        // fresh input.
        const auto x = (i % 22050) < 4000 ? std::sin ((float) i * 0.07f) : 0.0f;
        const auto y = echo->process (x);
        ASSERT_TRUE (std::isfinite (y)) << "sample " << i;
        peak = std::max (peak, std::abs (y));
    }

    // Every sample must be finite, and the peak must stay below 4 over 20 seconds.
    EXPECT_LT (peak, 4.0f);
}

TEST (WeirdEcho, ClearEmptiesTheLine)
{
    auto echo = makeEcho (1.0f);
    for (int i = 0; i < 5000; ++i)
        echo->process (1.0f);

    // After a line full of ones, clear must leave nothing behind: one second of silent input has
    // to give exact zeros.
    echo->clear();
    for (int i = 0; i < 44100; ++i)
        ASSERT_EQ (echo->process (0.0f), 0.0f) << "sample " << i;
}

TEST (WeirdEcho, HoldsOneValueOnlyAfterALineOfWritesWithTheSameBits)
{
    auto echo = makeEcho (1.0f);
    EXPECT_TRUE (echo->holdsOneValue()) << "a fresh line";

    // A negative zero in the input is written as a negative zero: not the +0 the line holds.
    echo->process (-0.0f);
    // holdsOneValue compares bits, so one -0 breaks it even though -0 equals +0 as a float.
    EXPECT_FALSE (echo->holdsOneValue());

    // Another DelayLine::size - 1 writes of +0 still leave the -0 in the line.
    for (int i = 1; i < DelayLine::size; ++i)
        echo->process (0.0f);
    EXPECT_FALSE (echo->holdsOneValue()) << "one write short of the line's length";

    echo->process (0.0f);
    // The last write covers the -0, so the whole line now holds the same bits.
    EXPECT_TRUE (echo->holdsOneValue());

    echo->process (1.0f);
    echo->clear();
    // Clearing makes the line uniform again, even after a 1 was written.
    EXPECT_TRUE (echo->holdsOneValue()) << "cleared";
}

TEST (DelayTap, ALineOfOneValueReadsTheSameWhereverTheTapFallsOrSaysItDoesNot)
{
    // The interpolation's rounding makes some values read differently at different fractions:
    // those must be told apart from the ones that read the same everywhere.
    std::vector<float> memory ((size_t) DelayLine::size);
    // Counts the values for which readOfConstantLine returns NaN, meaning it cannot promise one
    // read for every fraction.
    int sayNot = 0;

    // The list includes both zeros, a tiny value, values whose interpolation rounds and infinity.
    for (float w : { 0.0f, -0.0f, 1e-30f, 0.1f, 0.3f, 1.1f, 1.3f, -3.7f, 7.0f, 1.30377e-07f,
                     std::numeric_limits<float>::infinity() })
    {
        std::fill (memory.begin(), memory.end(), w);
        DelayLine line;
        line.buffer = memory.data();

        const auto expected = DelayTap::readOfConstantLine (w);
        bool allSame = true;
        float first = 0.0f;

        for (int k = 0; k < 2000; ++k)
        {
            // The write position jumps by 7919 each time, wrapped by the mask, so the taps fall
            // all over the line.
            line.writeIndex = (k * 7919) & DelayLine::mask;
            DelayTap tap;
            // The delay grows by 1.37 per step, so its fraction keeps changing.
            tap.delay = 4.0 + k * 1.37;
            tap.smoothedDelay = (float) tap.delay;
            const auto r = tap.read (line);

            if (std::isnan (expected))
            {
                first = k == 0 ? r : first;
                // memcmp compares bits, so -0 against +0, or two different NaNs, count as
                // different.
                allSame = allSame && std::memcmp (&r, &first, sizeof r) == 0;
            }
            else
            {
                ASSERT_EQ (std::memcmp (&r, &expected, sizeof r), 0) << w << " read as " << r << " at " << k;
            }
        }

        if (std::isnan (expected))
        {
            ++sayNot;
            // A finite value that is said to vary must really give at least one different read;
            // infinity is exempt from this check.
            EXPECT_FALSE (allSame && std::isfinite (w)) << w << " reads the same everywhere";
        }
    }

    // At least two values in the list must be of the varying kind.
    EXPECT_GE (sayNot, 2) << "the case shows nothing unless some values read differently";
}

TEST (EchoTaps, ReadWhatTheThreeTapsReadAloneWhereverTheyFall)
{
    // The three taps side by side guess where their points lie: a wrong guess, a read that
    // wraps round the line or a point beside the write position must still read exactly
    // what each tap reads alone.
    const struct
    {
        const char* name;
        int32_t firstWrite;
        float smoothed[3];
        // The target delay for each tap at each step; the smoothing moves the taps toward it.
        double (*target) (int tap, int step);
    } cases[] = {
        { "gliding across the line's end", DelayLine::mask - 3000, { 6000.0f, 4000.0f, 2000.0f },
          [] (int tap, int step) { return (7 - 2 * tap) * 960.0 + 2000.0 * std::sin (step * 0.002 + tap); } },
        { "standing still", 5000, { 1000.5f, 2000.25f, 3000.75f },
          [] (int tap, int) { return tap == 0 ? 1000.5 : (tap == 1 ? 2000.25 : 3000.75); } },
        { "jumping anywhere", 70000, { 4.0f, 65536.0f, 131071.0f },
          [] (int tap, int step) { return 4.0 + (double) ((uint32_t) (step * 2654435761u + (uint32_t) tap * 40503u) % 131067u); } },
        { "beside the write position", DelayLine::mask - 10, { 0.5f, 1.25f, 3.75f },
          [] (int, int) { return 4.0; } },
    };

    std::vector<float> memory ((size_t) DelayLine::size);
    uint32_t dice = 12345;
    // A linear congruential generator: the top 24 bits divided by 2^23 give [0, 2), and
    // subtracting 1 gives samples in [-1, 1).
    const auto roll = [&dice] { dice = dice * 1664525u + 1013904223u; return (float) (dice >> 8) / 8388608.0f - 1.0f; };

    for (const auto& c : cases)
    {
        for (auto& x : memory)
            x = roll();

        DelayLine line;
        line.buffer = memory.data();
        // Two cases start 3000 and 10 samples before the end of the line, so reads and writes wrap
        // around it.
        line.writeIndex = c.firstWrite;

        DelayTap alone[3];
        for (int t = 0; t < 3; ++t)
        {
            alone[t].smoothedDelay = c.smoothed[t];
            alone[t].delay = c.target (t, 0);
        }

        // The combined taps start from the same smoothed delays and targets as the taps read
        // alone.
        EchoTaps together (alone[0], alone[1], alone[2]);
        together.setTargets (alone[0].delay, alone[1].delay, alone[2].delay);

        for (int step = 0; step < 20000; ++step)
        {
            const float before[] { alone[0].smoothedDelay, alone[1].smoothedDelay, alone[2].smoothedDelay };
            // The reference is tap 0 plus tap 1 minus tap 2, each read alone; reading also steps
            // each tap's smoothing.
            const auto expected = alone[0].read (line) + alone[1].read (line) - alone[2].read (line);
            // moved must be true exactly when one of the three smoothed delays changed during this
            // read.
            const auto expectedMoved = before[0] != alone[0].smoothedDelay || before[1] != alone[1].smoothedDelay
                                       || before[2] != alone[2].smoothedDelay;

            bool moved = false;
            const auto actual = together.read (line.buffer, line.writeIndex, moved);
            // The combined read must match the reference bit for bit, not just closely.
            ASSERT_EQ (std::memcmp (&actual, &expected, sizeof actual), 0) << c.name << ", step " << step;
            ASSERT_EQ (moved, expectedMoved) << c.name << ", step " << step;

            // Writes a new sample and moves the write position on after each read, as the echo
            // would.
            line.buffer[line.writeIndex] = roll();
            line.advance();

            for (int t = 0; t < 3; ++t)
                alone[t].delay = c.target (t, step + 1);
            together.setTargets (alone[0].delay, alone[1].delay, alone[2].delay);
        }

        DelayTap stored[3];
        // store writes the combined smoothing back; after 20000 steps each tap must hold exactly
        // the delay its lone copy reached.
        together.store (stored[0], stored[1], stored[2]);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ (stored[t].smoothedDelay, alone[t].smoothedDelay) << c.name << ", tap " << t;
    }
}
