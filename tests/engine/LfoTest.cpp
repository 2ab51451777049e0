/*
 * Checks the Lfo's output shapes, its random shapes, its freeze on an unknown shape, its free and
 * synced rate settings and its retrigger, by setting phase and increment directly and comparing
 * the values tick() returns.
 */
#include <engine/Lfo.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
    std::vector<float> run (Lfo& lfo, int ticks)
    {
        std::vector<float> out;
        for (int i = 0; i < ticks; ++i)
            out.push_back (lfo.tick());
        return out;
    }

    void expectSequence (const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
    {
        // ASSERT stops here on a length mismatch, so the loop never indexes past the shorter
        // vector.
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-5f) << what << " tick " << i;
    }
}

TEST (Lfo, ShapesProduceTheirWaveforms)
{
    {
        Lfo lfo;
        lfo.setShape (Lfo::sawUp);
        // Saws step over a phase span of four, from -2 to 2, and output half the phase: -2 + 0.5
        // gives -0.75, and the eighth tick wraps to -1.
        lfo.phase = -2.0f;
        lfo.increment = 0.5f;
        expectSequence (run (lfo, 8), { -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, -1.0f }, "saw up");
    }
    {
        Lfo lfo;
        lfo.setShape (Lfo::sawDown);
        lfo.phase = 2.0f;
        lfo.increment = 0.5f;
        expectSequence (run (lfo, 8), { 0.75f, 0.5f, 0.25f, 0.0f, -0.25f, -0.5f, -0.75f, 1.0f }, "saw down");
    }
    {
        Lfo lfo;
        lfo.increment = 0.3f;
        // No setShape, so this relies on the default shape being the triangle, which starts at -1
        // and rises.
        expectSequence (run (lfo, 8), { -0.7f, -0.4f, -0.1f, 0.2f, 0.5f, 0.8f, 0.8f, 0.5f }, "triangle");
    }
    {
        Lfo lfo;
        lfo.setShape (Lfo::square);
        lfo.increment = 0.3f;
        // The square's signs match those of the triangle sequence above: negative for three ticks,
        // then positive.
        expectSequence (run (lfo, 5), { -1.0f, -1.0f, -1.0f, 1.0f, 1.0f }, "square");
    }
}

TEST (Lfo, RandomShapesStayInRangeAndHoldOncePerCycle)
{
    Lfo noise;
    noise.setShape (Lfo::noise);
    for (float v : run (noise, 1000))
    {
        EXPECT_GE (v, -1.0f);
        EXPECT_LT (v, 1.0f);
    }

    Lfo hold;
    hold.setShape (Lfo::sampleAndHold);
    hold.phase = -2.0f;
    hold.increment = 0.5f;
    const auto out = run (hold, 24);
    int changes = 0;
    for (size_t i = 1; i < out.size(); ++i)
        changes += out[i] != out[i - 1] ? 1 : 0;
    // Four phase units at 0.5 per tick make an 8-tick cycle, so 24 ticks hold at most three new
    // values; at least two allows for a draw that repeats.
    EXPECT_LE (changes, 3) << "one new value per 8-tick cycle";
    EXPECT_GE (changes, 2);
}

TEST (Lfo, UnknownShapeFreezesOutput)
{
    Lfo lfo;
    lfo.increment = 0.1f;
    run (lfo, 3);
    const auto frozen = lfo.value;
    lfo.setShape (9);
    for (float v : run (lfo, 10))
        EXPECT_EQ (v, frozen);

    lfo.setShape (-3);
    // An out-of-range shape is expected to be stored as 0.
    EXPECT_EQ (lfo.shape, 0);
}

TEST (Lfo, FreeRateCurveSpansDisplayedRange)
{
    const struct { float d; float sr; float hz; } cases[] = {
        { 0.0f, 44100.0f, 0.08333f }, { 1.0f, 44100.0f, 100.0f }, { 0.5f, 48000.0f, 12.57f },
    };

    for (auto c : cases)
    {
        Lfo lfo;
        lfo.setRange();
        // The rate takes the display value cubed: 0 maps to 0.08333 Hz, 1 to 100 Hz, each within
        // 0.1%.
        lfo.setRate (c.d * c.d * c.d, c.sr);
        EXPECT_NEAR (lfo.getRateHz (c.sr), c.hz, c.hz * 1e-3f) << "d " << c.d;
    }
}

TEST (Lfo, TriangleCycleMatchesRate)
{
    Lfo lfo;
    lfo.setSyncedRate (2.0f, 44100.0f);

    // Four phase units per cycle: 2 Hz at 44100 Hz is one turn every 11025 ticks.
    int turns = 0;
    bool rising = lfo.rising;
    for (int i = 0; i < 44100 + 5000; ++i)
    {
        lfo.tick();
        if (lfo.rising != rising)
            ++turns;
        rising = lfo.rising;
    }
    // A triangle changes direction twice per cycle, so one second at 2 Hz gives four turns; the
    // extra 5000 ticks are less than the 11025 needed for a fifth.
    EXPECT_EQ (turns, 4);
}

TEST (Lfo, RetriggerRestartsEachShapeAtItsOrigin)
{
    const struct { int shape; float phase; } cases[] = {
        { Lfo::triangle, -1.0f }, { Lfo::sawUp, -2.0f }, { Lfo::sawDown, 2.0f }, { Lfo::sampleAndHold, -2.0f },
    };

    for (auto c : cases)
    {
        Lfo lfo;
        lfo.setShape (c.shape);
        // Phase and direction start away from the origin so that the reset is visible.
        lfo.phase = 0.37f;
        lfo.rising = false;
        lfo.increment = 0.01f;
        lfo.retrigger (0.0f);
        EXPECT_FLOAT_EQ (lfo.phase, c.phase) << "shape " << c.shape;
        if (c.shape == Lfo::triangle)
        {
            EXPECT_TRUE (lfo.rising);
        }
    }
}
