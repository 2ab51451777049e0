/*
 * Tests the per-voice filter and the state-variable filter, first by calling their coefficient
 * setters and reading back the public fields they derive (cutoffHz, g, damping, k), then by
 * driving their per-sample process calls with sines or impulses. The sineGain helper takes any
 * per-sample step as a lambda, so the filters and their band outputs share one gain probe. Each
 * case builds a fresh filter, and cases that check cutoff set the sample rate before the cutoff.
 */
#include <engine/NoteFrequencies.h>
#include <engine/OnePole.h>
#include <engine/SvfState.h>
#include <engine/VoiceFilter.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
    // A denormal here is any nonzero value whose magnitude lies below the smallest normal of its
    // type.
    bool isDenormal (float x)   { return x != 0.0f && std::abs (x) < FLT_MIN; }
    bool isDenormal (double x)  { return x != 0.0 && std::abs (x) < DBL_MIN; }

    // Amplitude of the steady response to a sine, after the filter has settled.
    template <typename Step>
    float sineGain (float hz, float sr, Step&& step)
    {
        // Runs one second of input (sr samples) at amplitude 0.01, but takes the peak only after
        // the first half-second so the start-up transient is skipped. At 44100 Hz that is samples
        // 22051 to 44099.
        float peak = 0.0f;
        for (int i = 0; i < (int) sr; ++i)
        {
            const auto y = step (0.01f * std::sin (2.0f * 3.14159265f * hz * (float) i / sr));
            if (i > (int) sr / 2)
                peak = std::max (peak, std::abs (y));
        }
        // Dividing by the input amplitude turns the peak into a gain: a peak of 0.005 gives 0.5.
        return peak / 0.01f;
    }
}

TEST (VoiceFilter, SoftClipKneeAndItsJump)
{
    // The expected values are not symmetric in the sign of c: with s = 2, input 4 gives 2 but
    // input -5 gives -1. The tiny input 1e-33 is expected to give exactly 0 within the tolerance.
    const struct { float c, s, expected; } cases[] = {
        { 0.5f, 0.5f, 0.375f }, { 1.0f, 0.5f, 0.5f }, { -3.0f, 0.5f, 0.5f },
        { 4.0f, 2.0f, 2.0f }, { -5.0f, 2.0f, -1.0f }, { -1.0f, 2.0f, -0.875f },
        { 1e-33f, 2.0f, 0.0f },
    };

    for (auto c : cases)
        EXPECT_NEAR (VoiceFilter::softClip (c.c, c.s), c.expected, 1e-6f) << c.c << ", " << c.s;
}

TEST (VoiceFilter, CutoffCurveWithAndWithoutKeyTracking)
{
    // Without key tracking, -0.5 gives the same 1715 Hz as 0.5. With key tracking, note 72 doubles
    // note 60 (1711 to 3422 Hz).
    const struct { float c; bool keyTrack; int note; double hz; } cases[] = {
        { 0.0f, false, 60, 100.0 }, { 0.5f, false, 60, 1715.0 }, { 2.0f, false, 60, 6500.0 },
        { -0.5f, false, 60, 1715.0 },
        { 0.5f, true, 60, 1711.0 }, { 0.5f, true, 72, 3422.0 }, { 0.0f, true, 30, 100.0 },
    };

    for (auto c : cases)
    {
        VoiceFilter f;
        f.setSampleRate (44100.0f);
        f.keyTrack = c.keyTrack;
        f.setKeyNote (c.note);
        f.setCutoff (c.c);
        // The tolerance is 0.2 % of the target, so 1715 Hz passes anywhere within about ±3.4 Hz.
        EXPECT_NEAR (f.cutoffHz, c.hz, c.hz * 2e-3) << c.c << " kt " << c.keyTrack << " note " << c.note;
        // g must stay exactly the product of omega and cutoffHz after every cutoff change.
        EXPECT_NEAR (f.g, (double) f.omega * f.cutoffHz, 1e-12);
    }
}

TEST (VoiceFilter, ResonanceToDamping)
{
    // Resonance 1.0 and 0.968 give the same damping of 0.064, and 0.1 and -2.0 both give 1.4.
    const struct { float r, damping; } cases[] = {
        { 0.1f, 1.4f }, { 0.5f, 1.0f }, { 1.0f, 0.064f }, { 0.968f, 0.064f }, { -2.0f, 1.4f },
    };

    for (auto c : cases)
    {
        VoiceFilter f;
        f.setResonance (c.r);
        EXPECT_NEAR (f.damping, c.damping, 1e-5f) << c.r;
    }
}

TEST (VoiceFilter, ModesPassTheirBands)
{
    // Cutoff ~1715 Hz without key tracking; probe well below and well above it.
    const struct { int mode; float lowGain, highGain; } cases[] = {
        { 0, 0.5f, 0.0f }, { 2, 0.0f, 0.5f },
    };

    for (auto c : cases)
    {
        auto gain = [&] (float hz)
        {
            VoiceFilter f;
            f.setSampleRate (44100.0f);
            f.keyTrack = false;
            f.setMode (c.mode);
            f.setCutoff (0.5f);
            return sineGain (hz, 44100.0f, [&] (float x) { return f.process (x); });
        };

        const auto low = gain (200.0f);
        const auto high = gain (12000.0f);

        // Only the 4:1 ratio between the 200 Hz and 12 kHz gains is checked, not the absolute
        // gains.
        if (c.mode == 0)
            EXPECT_GT (low, 4.0f * high) << "low-pass";
        else
            EXPECT_GT (high, 4.0f * low) << "high-pass";
    }
}

TEST (VoiceFilter, InvalidModeSticksToLastOutput)
{
    VoiceFilter f;
    f.setSampleRate (44100.0f);
    f.setMode (0);
    f.process (0.3f);
    // With mode 7, process returns lastOutput unchanged. A later setMode(1) does not replace it,
    // so the filter stays in mode 7.
    f.setMode (7);
    const auto held = f.lastOutput;
    EXPECT_EQ (f.process (0.9f), held);
    f.setMode (1);
    EXPECT_EQ (f.mode, 7) << "an invalid mode is not left again";
}

TEST (VoiceFilter, DecayingStatesNeverTurnDenormal)
{
    VoiceFilter f;
    f.setSampleRate (44100.0f);
    f.setMode (0);
    f.setCutoff (0.2f);
    // A single impulse, followed by two million zero samples (about 45 s at 44.1 kHz), lets every
    // state decay through the denormal range.
    f.process (1.0f);

    OnePole pole;
    pole.a = 0.9;
    pole.b = 0.1;
    pole.process (1.0);

    for (int i = 0; i < 2000000; ++i)
    {
        f.process (0.0f);
        pole.process (0.0);

        // All six internal states are checked after every sample, not only at the end.
        for (float s : { f.inputState, f.dcState, f.bumpBand, f.bumpLow, f.band, f.low })
            ASSERT_FALSE (isDenormal (s)) << "sample " << i;
        ASSERT_FALSE (isDenormal (pole.state)) << "sample " << i;
    }
}

TEST (SvfState, CutoffFromControl)
{
    float noteFreq[128];
    // fillNoteFreq fills all 128 entries, one per MIDI note.
    fillNoteFreq (noteFreq);

    const struct { float c; bool keyTrack; int note; float hz; } cases[] = {
        { 0.0f, false, 60, 25.0f }, { 1.0f, false, 60, 8000.0f }, { 0.5f, false, 60, 2025.0f },
        { 0.0f, true, 48, 3.5f },
        { 0.5f, true, 60, noteFreq[12] * 0.27f * 0.06f * 8000.0f + 25.0f - 100.0f },
    };

    for (auto c : cases)
    {
        SvfState svf;
        svf.keyTrack = c.keyTrack;
        svf.setKeyNote (c.note);
        svf.setCoefficients (c.c, 0.0f, 44100.0f);
        // The expected coefficient is tan(hz · 0.5 · π / 44100). Control 0 maps to 25 Hz and
        // control 1 to 8000 Hz.
        EXPECT_NEAR (svf.g, std::tan (c.hz * 0.5f * 3.1415927f / 44100.0f), 1e-5f) << c.c << " kt " << c.keyTrack;
        // With resonance 0, k is expected to be exactly 2.
        EXPECT_FLOAT_EQ (svf.k, 2.0f);
    }
}

TEST (SvfState, OutputsSelectBands)
{
    // Types 0 and 9 are expected to pass the 100 Hz probe, and type 2 the 15 kHz probe.
    const struct { int type; bool passesLow; } cases[] = {
        { 0, true }, { 2, false }, { 9, true },
    };

    for (auto c : cases)
    {
        auto gain = [&] (float hz)
        {
            SvfState svf;
            svf.keyTrack = false;
            svf.setCoefficients (0.5f, 0.3f, 44100.0f);
            return sineGain (hz, 44100.0f, [&] (float x) { return svf.process (x, c.type); });
        };

        const auto low = gain (100.0f);
        const auto high = gain (15000.0f);
        EXPECT_GT (c.passesLow ? low : high, 4.0f * (c.passesLow ? high : low)) << "type " << c.type;
    }
}

TEST (VoiceFilter, TopCutoffStaysStableAtLowRates)
{
    for (float sr : { 16000.0f, 22050.0f, 32000.0f, 44100.0f })
    {
        for (float resonance : { 0.0f, 0.5f, 1.0f })
        {
            VoiceFilter f;
            f.setSampleRate (sr);
            f.keyTrack = false;
            f.setResonance (resonance);
            f.setMode (0);
            f.setCutoff (1.0f);

            float peak = 0.0f;
            for (int i = 0; i < 20000; ++i)
                peak = std::max (peak, std::abs (f.process ((i / 50) % 2 == 0 ? 0.5f : -0.5f)));

            EXPECT_LT (peak, 50.0f) << sr << " Hz, resonance " << resonance;
        }
    }
}
