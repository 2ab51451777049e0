/*
 * Tests the Envelope's stages and rules at 44.1 kHz. The tests cover stage lengths from the times,
 * what a new note does to a sounding envelope, the 50-sample fast fade, legato keeping the peak,
 * repeating at zero sustain, velocity and key scaling of the peak, and behaviour with zero times
 * or an unknown state. makeEnvelope turns velocity sensitivity off and derives the rates with
 * updateRates; ticksUntilState counts ticks until a stage is reached.
 */
#include <engine/Envelope.h>

#include <gtest/gtest.h>

namespace
{
    Envelope makeEnvelope (float attack, float decay, float sustain, float release)
    {
        Envelope env;
        env.setSampleRate (44100.0f);
        env.attackTime = attack;
        env.decayTime = decay;
        env.sustainLevel = sustain;
        env.releaseTime = release;
        env.setVelocitySensitivity (0.0f);   // peak ~1 for every velocity
        // The rates are derived from the times only here, so the times must be set first.
        env.updateRates();
        return env;
    }

    // Returns the 1-based tick on which the state is first seen, or -1 if it is not reached within
    // limit.
    int ticksUntilState (Envelope& env, int state, int limit = 1000000)
    {
        for (int i = 1; i <= limit; ++i)
        {
            env.tick();
            if (env.getState() == state)
                return i;
        }
        return -1;
    }
}

TEST (Envelope, StageLengthsFollowTimesAndPeak)
{
    auto env = makeEnvelope (0.1f, 2.5f, 0.5f, 1.0f);
    env.noteOn (127, 60);

    // 0.1 s at 44.1 kHz is 4410 samples, so the level rises by 1/4410 per tick.
    EXPECT_NEAR (env.attackRate, 1.0f / 4410.0f, 1e-8f);
    EXPECT_NEAR (ticksUntilState (env, Envelope::decay), 4410, 2);
    // Single-precision steps of 1/110250 drift by about a tenth of a percent over the stage.
    EXPECT_NEAR (ticksUntilState (env, Envelope::sustain), 55125, 150);
    EXPECT_NEAR (env.tick(), 0.5f, 1e-4f);

    env.noteOff();
    EXPECT_EQ (env.getState(), Envelope::release);
    // Release uses the full range too: 1 s for 1.0, so 22050 ticks for 0.5.
    EXPECT_NEAR (ticksUntilState (env, Envelope::idle), 22050, 10);
    EXPECT_EQ (env.tick(), 0.0f);
}

TEST (Envelope, RestartWhileSoundingFadesOnlyForSlowAttacks)
{
    const struct { const char* what; float attack; bool legato; int expectedState; } cases[] = {
        { "slow attack fades first",      0.1f,         false, Envelope::fastFade },
        { "five-sample attack restarts",  5.0f / 44100, false, Envelope::attack },
        { "legato continues",             0.1f,         true,  Envelope::attack },
    };

    for (auto c : cases)
    {
        auto env = makeEnvelope (c.attack, 1.0f, 1.0f, 1.0f);
        // Puts the envelope in sustain at 0.5, as if a note were already sounding.
        env.level = 0.5f;
        env.state = Envelope::sustain;
        env.legato = c.legato;
        env.noteOn (100, 60);
        EXPECT_EQ (env.getState(), c.expectedState) << c.what;

        if (c.expectedState == Envelope::attack)
        {
            const auto before = env.level;
            // A restarted attack rises from the current 0.5, not from zero.
            EXPECT_GT (env.tick(), before) << c.what << ": rises from the current level";
        }
    }
}

TEST (Envelope, FastFadeTakesFiftySamplesFromHalfLevelThenRisesFromZero)
{
    auto env = makeEnvelope (0.1f, 1.0f, 1.0f, 1.0f);
    // A level of 0.5 is left over; a slow attack therefore fades it out first.
    env.level = 0.5f;
    env.noteOn (127, 60);

    int ticks = 0;
    float y = 1.0f;
    while (env.getState() == Envelope::fastFade && ticks < 1000)
    {
        y = env.tick();
        ++ticks;
    }

    // 50 ticks from 0.5 down to 0 is 0.01 per tick.
    EXPECT_NEAR (ticks, 50, 1);
    EXPECT_EQ (y, 0.0f);
    EXPECT_EQ (env.getState(), Envelope::attack);
    // After the fade, the first attack tick rises by exactly one attackRate from zero.
    EXPECT_NEAR (env.tick(), env.attackRate, 1e-9f);
}

TEST (Envelope, LegatoRestartKeepsPeak)
{
    auto env = makeEnvelope (0.1f, 1.0f, 1.0f, 1.0f);
    // With full sensitivity, velocities 127 and 10 would give different peaks, so an unchanged
    // peak shows the legato note kept the first one.
    env.setVelocitySensitivity (1.0f);
    env.noteOn (127, 60);
    const auto peak = env.peak;
    env.tick();

    env.legato = true;
    env.noteOn (10, 60);
    EXPECT_EQ (env.peak, peak);
}

TEST (Envelope, ZeroSustainRepeatsOrStaysSilent)
{
    for (bool repeat : { true, false })
    {
        // 1 ms attack and decay with zero sustain: a cycle lasts about 88 samples.
        auto env = makeEnvelope (0.001f, 0.001f, 0.0f, 1.0f);
        env.repeat = repeat;
        env.noteOn (127, 60);

        int attacks = 0;
        int previous = env.getState();
        for (int i = 0; i < 2000; ++i)
        {
            env.tick();
            if (env.getState() == Envelope::attack && previous != Envelope::attack)
                ++attacks;
            previous = env.getState();
        }

        if (repeat)
        {
            // 2000 samples is about 45 ms, which leaves room for many restarts.
            EXPECT_GE (attacks, 10);
        }
        else
        {
            EXPECT_EQ (attacks, 0);
            // Without repeat the envelope rests in sustain at level 0; a note off then goes
            // straight to idle instead of releasing.
            EXPECT_EQ (env.getState(), Envelope::sustain);
            EXPECT_EQ (env.level, 0.0f);
            env.noteOff();
            EXPECT_EQ (env.getState(), Envelope::idle);
        }
    }
}

TEST (Envelope, PeakFollowsVelocityAndSensitivity)
{
    // Full sensitivity drops a velocity-3 peak close to zero. With no sensitivity both velocities
    // stay close to 1, but not exactly 1.
    const struct { int velocity; float sensitivity; float peak; } cases[] = {
        { 126, 1.0f, 0.98432f }, { 3, 1.0f, 0.00156f }, { 3, 0.0f, 0.99900f }, { 126, 0.0f, 0.99998f },
    };

    for (auto c : cases)
    {
        Envelope env;
        env.setVelocitySensitivity (c.sensitivity);
        env.noteOn (c.velocity, 60);
        EXPECT_NEAR (env.peak, c.peak, 2e-5f) << c.velocity << " / " << c.sensitivity;
    }
}

TEST (Envelope, KeyScalingLowersHigherNotes)
{
    // With keyScaleLevel 0.5 the peak is left whole at note 24 and lowered for notes 60 and 96;
    // note 12 is lowered as well.
    const struct { int note; float share; } cases[] = {
        { 24, 1.0f }, { 60, 0.5625f }, { 96, 0.25f }, { 12, 0.8403f },
    };

    for (auto c : cases)
    {
        Envelope env;
        env.keyScaleLevel = 0.5f;
        env.setVelocitySensitivity (0.0f);
        env.noteOn (127, c.note);
        EXPECT_NEAR (env.peakScaled / env.peak, c.share, 1e-3f) << "note " << c.note;
    }
}

TEST (Envelope, NoteOffOfSilentEnvelopeGoesIdleAndLevelNeverNegative)
{
    // All times zero: a note off on a fresh envelope still ends in idle.
    auto env = makeEnvelope (0.0f, 0.0f, 0.0f, 0.0f);
    env.noteOff();
    EXPECT_EQ (env.getState(), Envelope::idle);

    env.noteOn (127, 60);
    // Even with zero-length stages, no tick may return a negative level.
    for (int i = 0; i < 10; ++i)
        EXPECT_GE (env.tick(), 0.0f);

    // An unknown state gives silence and drops the envelope to idle.
    env.state = 42;
    EXPECT_EQ (env.tick(), 0.0f);
    EXPECT_EQ (env.getState(), Envelope::idle);
}
