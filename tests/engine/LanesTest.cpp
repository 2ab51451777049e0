// The side-by-side forms of scalar steps must compute exactly what the scalar steps compute, also
// in the corners that long phrases seldom reach: every stage change of an envelope (at each width
// of the lanes), a tangent at the edge of libm's polynomial.

#include <engine/EnvelopeLanes.h>
#include <engine/TangentLanes.h>
#include <support/FloatBits.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
    void tangentsFourWide (const float* x, float* y, size_t count)
    {
        for (size_t i = 0; i < count; i += 4)
            _mm_storeu_ps (y + i, tangentFour (_mm_loadu_ps (x + i)));
    }

    __attribute__ ((target ("avx2"))) void tangentsEightWide (const float* x, float* y, size_t count)
    {
        for (size_t i = 0; i < count; i += 8)
            _mm256_storeu_ps (y + i, tangentEight (_mm256_loadu_ps (x + i)));
    }
}

TEST (TangentLanes, EqualsLibmBitForBit)
{
    // Every 241st float from zero to past pi/4 (the filters' design angles reach it at 16 kHz),
    // with both ends of libm's polynomial range and values outside any range.
    std::vector<float> arguments;
    for (auto u = 0u; floatOf (u) < 0.8f; u += 241u)
        arguments.push_back (floatOf (u));
    for (auto edge : { 0x39000000u, 0x3f2ca140u })
        for (auto u = edge - 3u; u <= edge + 3u; ++u)
            arguments.push_back (floatOf (u));
    for (auto x : { -0.27f, -0.0f, 1.5f, 100.0f, std::numeric_limits<float>::infinity() })
        arguments.push_back (x);
    arguments.push_back (std::nanf (""));
    while (arguments.size() % 8 != 0)
        arguments.push_back (0.1f);

    __builtin_cpu_init();
    const auto eightWide = __builtin_cpu_supports ("avx2");
    for (auto width : { 4, 8 })
    {
        if (width == 8 && ! eightWide)
        {
            std::printf ("This processor has no AVX2: eight lanes not checked.\n");
            continue;
        }

        std::vector<float> y (arguments.size());
        (width == 4 ? tangentsFourWide : tangentsEightWide) (arguments.data(), y.data(), arguments.size());

        auto mismatches = 0;
        for (size_t n = 0; n < arguments.size(); ++n)
        {
            const auto x = arguments[n];
            const auto same = std::isnan (x) ? std::isnan (y[n]) : bitsOf (y[n]) == bitsOf (std::tan (x));
            if (! same && mismatches++ < 5)
                ADD_FAILURE() << width << " lanes: tan (" << x << "): " << y[n] << " instead of " << std::tan (x);
        }
    }
}

TEST (EnvelopeLanes, TickAsEnvelopesDoThroughEveryStageChange)
{
    // Each envelope a few samples before a change of stage; rates that cross their mark within
    // the run. Groups of four: all in one stage, and mixed.
    struct Start
    {
        Envelope::State state;
        float level;
        bool repeat;
        float sustainLevel;
    };

    const std::vector<Start> table {
        { Envelope::attack, 0.9f, false, 0.5f },   { Envelope::attack, 0.0f, false, 0.5f },
        { Envelope::attack, 0.95f, true, 0.0f },   { Envelope::attack, 0.5f, false, 1.0f },
        { Envelope::decay, 0.55f, false, 0.5f },   { Envelope::decay, 0.52f, true, 0.0f },
        { Envelope::sustain, 0.5f, false, 0.5f },  { Envelope::release, 0.02f, false, 0.5f },
        { Envelope::release, 0.3f, false, 0.5f },  { Envelope::fastFade, 0.04f, false, 0.5f },
        { Envelope::idle, 0.0f, false, 0.5f },     { (Envelope::State) 9, 0.3f, false, 0.5f },
        { Envelope::decay, 0.02f, true, 0.0f },
    };

    // The whole table, and (as for sounding voices) without the envelopes that start idle.
    std::vector<Start> sounding;
    for (auto& start : table)
        if (start.state != Envelope::idle && start.state != (Envelope::State) 9)
            sounding.push_back (start);

    // Every width the processor has: groups of four or of eight.
    for (int width : { 8, 4 })
    for (const auto& starts : { table, sounding })
    for (bool delayed : { false, true })
    {
        limitLaneWidth (width);
        if (laneWidth() != width)
            continue;

        std::vector<Envelope> scalar (starts.size()), lanes (starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
        {
            auto& e = scalar[i];
            e.peak = 1.0f;
            e.attackTime = 0.0002f;
            e.decayTime = 0.0001f;
            e.releaseTime = 0.0004f;
            e.sustainLevel = starts[i].sustainLevel;
            e.repeat = starts[i].repeat;
            e.updateRates();
            e.state = starts[i].state;
            e.level = starts[i].level;
            lanes[i] = e;
        }

        std::vector<Envelope*> pointers;
        for (auto& e : lanes)
            pointers.push_back (&e);

        // With a delay, lane i waits for its first i samples.
        constexpr int length = 24;
        alignas (16) int32_t running[runLength * maxLanes] {};
        for (int n = 0; n < length; ++n)
            for (int i = 0; i < maxLanes; ++i)
                running[n * maxLanes + i] = n >= i ? 1 : 0;

        EnvelopeLanes envelopes;
        envelopes.load (pointers.data(), (int) pointers.size());
        alignas (16) float levels[runLength * maxLanes] {};
        const auto ended = envelopes.render (length, levels, delayed ? running : nullptr);

        auto firstIdle = length;
        for (int n = 0; n < length; ++n)
        {
            for (size_t i = 0; i < starts.size(); ++i)
            {
                const auto ticks = ! delayed || running[n * maxLanes + (int) i] != 0;
                const auto expected = ticks ? scalar[i].tick() : 0.0f;
                ASSERT_EQ (bitsOf (levels[n * maxLanes + (int) i]), bitsOf (expected))
                    << "envelope " << i << ", sample " << n << (delayed ? ", delayed" : "") << ", " << width << " wide";

                if (scalar[i].state == Envelope::idle && firstIdle == length)
                    firstIdle = n + 1;
            }

            if (n + 1 == 10)
            {
                envelopes.store (10);
                for (size_t i = 0; i < starts.size(); ++i)
                {
                    EXPECT_EQ (lanes[i].state, scalar[i].state) << "envelope " << i;
                    EXPECT_EQ (bitsOf (lanes[i].level), bitsOf (scalar[i].level)) << "envelope " << i;
                }
            }
        }

        // A run is cut after the first sample that leaves a lane idle.
        EXPECT_EQ (ended, firstIdle) << starts.size() << " envelopes" << (delayed ? ", delayed" : "") << ", "
                                     << width << " lanes per instruction";
    }

    limitLaneWidth (8);
}
