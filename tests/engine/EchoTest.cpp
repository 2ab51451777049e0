#include <engine/Biquad.h>
#include <engine/DelayLine.h>
#include <engine/WeirdEcho.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

TEST (Biquad, CookbookLowAndHighPass)
{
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

        EXPECT_FLOAT_EQ (b.b0, b.b2);
        if (c.mode == biquadLowPass)
        {
            EXPECT_FLOAT_EQ (b.b1, 2.0f * b.b0);
            EXPECT_NEAR (sumB / sumA, 1.0f, 1e-4f);
            EXPECT_NEAR (altB / altA, 0.0f, 1e-6f);
        }
        else
        {
            EXPECT_FLOAT_EQ (b.b1, -2.0f * b.b0);
            EXPECT_NEAR (sumB / sumA, 0.0f, 1e-6f);
            EXPECT_NEAR (altB / altA, 1.0f, 1e-4f);
        }
    }

    Biquad untouched;
    computeBiquad (untouched, 5, 1000.0, 44100.0, 0.7);
    EXPECT_EQ (untouched.b0, 1.0f);
}

namespace
{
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
    y.push_back (echo->process (1.0f));
    for (int i = 0; i < 44100 / 5; ++i)
        y.push_back (echo->process (0.0f));

    EXPECT_FLOAT_EQ (y[0], 0.5f) << "the dry part comes out at once";

    const auto quiet = std::abs (y[(size_t) peakIndex (y, 10.0, 50.0)]);
    const struct { double ms; bool inverted; } repeats[] = { { 60.0, true }, { 100.0, false }, { 140.0, false } };

    for (auto r : repeats)
    {
        const auto i = peakIndex (y, r.ms - 15.0, r.ms + 15.0);
        EXPECT_NEAR (i / 44.1, r.ms, 1.5) << r.ms << " ms";
        EXPECT_GT (std::abs (y[(size_t) i]), 20.0f * quiet) << r.ms << " ms";
        EXPECT_EQ (y[(size_t) i] < 0.0f, r.inverted) << r.ms << " ms";
    }
}

TEST (WeirdEcho, OffPassesInputAndFreezesTheLine)
{
    auto echo = makeEcho (1.0f);
    for (int i = 0; i < 1000; ++i)
        echo->process (std::sin ((float) i * 0.05f));

    const auto written = echo->line.writeIndex;
    echo->setAmount (0.0f);
    for (int i = 0; i < 4410; ++i)
        echo->process (0.0f);   // the amount ramps down over 100 ms

    const auto frozen = echo->line.writeIndex;
    for (float x : { 0.25f, -0.75f, 1.0f })
        EXPECT_EQ (echo->process (x), x);
    EXPECT_EQ (echo->line.writeIndex, frozen);
    EXPECT_NE (frozen, written);
}

TEST (WeirdEcho, LongFullAmountRenderStaysBounded)
{
    auto echo = makeEcho (1.0f);
    float peak = 0.0f;

    for (int i = 0; i < 44100 * 20; ++i)
    {
        const auto x = (i % 22050) < 4000 ? std::sin ((float) i * 0.07f) : 0.0f;
        const auto y = echo->process (x);
        ASSERT_TRUE (std::isfinite (y)) << "sample " << i;
        peak = std::max (peak, std::abs (y));
    }

    EXPECT_LT (peak, 4.0f);
}

TEST (WeirdEcho, ClearEmptiesTheLine)
{
    auto echo = makeEcho (1.0f);
    for (int i = 0; i < 5000; ++i)
        echo->process (1.0f);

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
    EXPECT_FALSE (echo->holdsOneValue());

    for (int i = 1; i < DelayLine::size; ++i)
        echo->process (0.0f);
    EXPECT_FALSE (echo->holdsOneValue()) << "one write short of the line's length";

    echo->process (0.0f);
    EXPECT_TRUE (echo->holdsOneValue());

    echo->process (1.0f);
    echo->clear();
    EXPECT_TRUE (echo->holdsOneValue()) << "cleared";
}

TEST (DelayTap, ALineOfOneValueReadsTheSameWhereverTheTapFallsOrSaysItDoesNot)
{
    // The interpolation's rounding makes some values read differently at different fractions:
    // those must be told apart from the ones that read the same everywhere.
    std::vector<float> memory ((size_t) DelayLine::size);
    int sayNot = 0;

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
            line.writeIndex = (k * 7919) & DelayLine::mask;
            DelayTap tap;
            tap.delay = 4.0 + k * 1.37;
            tap.smoothedDelay = (float) tap.delay;
            const auto r = tap.read (line);

            if (std::isnan (expected))
            {
                first = k == 0 ? r : first;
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
            EXPECT_FALSE (allSame && std::isfinite (w)) << w << " reads the same everywhere";
        }
    }

    EXPECT_GE (sayNot, 2) << "the case shows nothing unless some values read differently";
}
