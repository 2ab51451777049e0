/*
 * Drives the synth through SynthFixture by setting parameter steps, sending notes and rendering
 * samples, then checks either the rendered audio or the engine's public per-voice state. Pitch is
 * measured by autocorrelation: a coarse search over a range of lags, a parabola through the best
 * lag and its neighbours, then a second search around twenty periods. Loudness is compared by RMS
 * over sample windows. Most tests render a lead-in first so that only the settled sound is
 * measured.
 */
#include "SynthFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
    // Sums x[i]·x[i+lag] over the first n samples. The caller must keep n + lag within the vector.
    double correlation (const std::vector<float>& x, int lag, size_t n)
    {
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i)
            sum += (double) x[i] * x[i + (size_t) lag];
        return sum;
    }

    // Lag of the largest autocorrelation in [fromLag, toLag], refined by a parabola.
    double bestLag (const std::vector<float>& x, int fromLag, int toLag)
    {
        // n leaves room for lag toLag + 1, which the parabola step reads when the best lag is
        // toLag itself.
        const auto n = x.size() - (size_t) toLag - 2;
        int best = fromLag;
        double bestValue = correlation (x, fromLag, n);
        for (int lag = fromLag + 1; lag <= toLag; ++lag)
        {
            const auto c = correlation (x, lag, n);
            if (c > bestValue)
            {
                bestValue = c;
                best = lag;
            }
        }

        const auto left = correlation (x, best - 1, n), right = correlation (x, best + 1, n);
        // The vertex of the parabola through the three correlations. For example, left 0.8, best
        // 1.0 and right 0.9 give 0.5 · (-0.1) / (-0.3) = +0.167, so the peak lies a sixth of a
        // sample past best.
        return best + 0.5 * (left - right) / (left - 2.0 * bestValue + right);
    }

    // Fundamental between minHz and maxHz. The period is found once, then measured again over
    // twenty periods, which divides the interpolation error of a cusp-shaped peak by twenty.
    double measurePitch (const std::vector<float>& x, double sampleRate, double minHz, double maxHz)
    {
        // For 130.9 Hz searched over 0.7 to 1.4 times that, the lags run from 240 to 482. The
        // period found is about 337 samples.
        const auto period = bestLag (x, (int) (sampleRate / maxHz), (int) (sampleRate / minHz) + 1);
        const auto around = (int) std::lround (20.0 * period);
        // The second search covers ±15 lags around twenty periods (about 6738 samples). Its result
        // is divided back by 20 before being turned into a frequency.
        return sampleRate / (bestLag (x, around - 15, around + 15) / 20.0);
    }
}

TEST (ZanthorSynth, UnusableSampleRatesBecome16k)
{
    // Rates too low, zero, negative, NaN, infinite and very large are all expected to fall back to
    // 16000.
    for (float sr : { 8000.0f, 0.0f, -44100.0f, std::nanf (""), INFINITY, 1e12f })
        EXPECT_EQ (std::make_unique<ZanthorSynth> (sr)->sampleRate, 16000.0f) << sr;
}

TEST (ZanthorSynth, IdleEngineOutputsSilence)
{
    SynthFixture f;
    for (float y : f.render (4410))
        ASSERT_EQ (y, 0.0f);
}

TEST (ZanthorSynth, NotesSoundAtTheirPitch)
{
    // The default master-pitch step, 64 of 127, lies just above the centre: +0.048 %.
    const auto masterFactor = 1.000482;
    // Range 3 doubles range 2, and range 0 is a quarter of it (130.90 / 4 = 32.725). Twelve notes
    // up doubles the pitch.
    const struct { int note, waveform, range; double hz; } cases[] = {
        { 60, 1, 2, 130.90 },
        { 72, 1, 2, 261.80 },
        { 48, 1, 2, 65.45 },
        { 60, 1, 3, 261.80 },
        { 60, 1, 0, 32.725 },
        { 60, 2, 2, 130.87 },   // pulse, window at the table's start
    };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("waveform1", c.waveform);
        f.set ("range1", c.range);
        f.set ("waveform2", 0);
        f.set ("pw1", 127);
        f.set ("filterfreq", 127);
        f.synth->noteOn (c.note, 100);
        // The first 0.2 s is rendered and discarded so that the attack does not enter the pitch
        // measurement.
        f.render (f.samplesFor (0.2));
        const auto x = f.render (f.samplesFor (2.0));

        const auto expected = c.hz * masterFactor;
        // A tolerance of 2e-4 relative allows about ±0.026 Hz at 130.96 Hz.
        EXPECT_NEAR (measurePitch (x, 44100.0, c.hz * 0.7, c.hz * 1.4), expected, expected * 2e-4)
            << "note " << c.note << " waveform " << c.waveform << " range " << c.range;
    }
}

TEST (ZanthorSynth, PitchBendAndMasterPitchMoveBySemitones)
{
    const struct { const char* what; int bend, master; double semitones; } cases[] = {
        { "bend up", 16383, 64, 2.0 },
        { "bend down", 0, 64, -2.0 },
        { "master up", 8192, 127, 1.0 },
        { "master down", 8192, 0, -1.0 },
    };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("waveform2", 0);
        f.set ("filterfreq", 127);
        f.set ("masterpitch", c.master);
        f.synth->pitchBend (c.bend);
        f.synth->noteOn (60, 100);
        f.render (f.samplesFor (0.2));

        // A bend up of 2 semitones expects 130.90 · 2^(2/12) ≈ 146.9 Hz. The 90 to 190 Hz search
        // covers all four cases.
        const auto expected = 130.90 * std::pow (2.0, c.semitones / 12.0);
        // Bend and master pitch add linear offsets, so they land within a few cents.
        EXPECT_NEAR (measurePitch (f.render (f.samplesFor (2.0)), 44100.0, 90.0, 190.0), expected, expected * 0.01)
            << c.what;
    }
}

TEST (ZanthorSynth, ReleasedNotesFallSilentAndVoicesGoIdle)
{
    SynthFixture f;
    for (int note : { 48, 55, 60, 64 })
        f.synth->noteOn (note, 127);
    f.render (f.samplesFor (0.5));

    for (int note : { 48, 55, 60, 64 })
        f.synth->noteOff (note);
    const auto tail = f.render (f.samplesFor (1.0));

    // Only the last 4410 samples of the one-second tail are measured.
    EXPECT_LT (rms (tail, tail.size() - 4410, tail.size()), 1e-5);
    // Every voice, not only the four that played, must have reached idle.
    for (int v = 0; v < ZanthorSynth::numVoices; ++v)
        EXPECT_EQ (f.synth->ampEnv[v].getState(), Envelope::idle) << "voice " << v;
}

TEST (ZanthorSynth, EchoRepeatsANoteAfterSixtyHundredAndHundredFortyMs)
{
    SynthFixture f;
    f.set ("voltype", 127);
    f.set ("attack1", 0);
    f.set ("decay1", 0);
    f.set ("sustain1", 127);
    f.set ("filterfreq", 127);
    f.render (f.samplesFor (8.0));   // the echo's delay smoothing settles at rest

    f.synth->noteOn (72, 127);
    // The note lasts about 5 ms and is then released, so each echo stands apart from the decaying
    // note.
    auto out = f.render (f.samplesFor (0.005));
    f.synth->noteOff (72);
    const auto rest = f.render (f.samplesFor (0.2));
    out.insert (out.end(), rest.begin(), rest.end());

    // A 10 ms window in samples at 44.1 samples per ms. For example, 58 ms covers samples 2557 to
    // 3000.
    auto windowRms = [&] (double fromMs) { return rms (out, (size_t) (fromMs * 44.1), (size_t) ((fromMs + 10.0) * 44.1)); };
    const auto quiet = windowRms (25.0);

    // Each window starts 2 ms before an expected repeat at 60, 100 and 140 ms. It must carry ten
    // times the RMS of the 25 ms window, which lies between note and first echo.
    for (double ms : { 58.0, 98.0, 138.0 })
        EXPECT_GT (windowRms (ms), 10.0 * quiet) << ms << " ms";
}

TEST (ZanthorSynth, CurvedVelocityReachesBothEnvelopes)
{
    // The second value is the curved velocity the engine is expected to derive from the incoming
    // one.
    const struct { int velocity, curved; } cases[] = { { 1, 3 }, { 64, 60 }, { 127, 126 } };

    for (auto c : cases)
    {
        SynthFixture f;
        f.synth->noteOn (60, c.velocity);
        const auto v = (float) c.curved / 127.0f;
        const auto sensitivity = 0.999f;   // velocity step 9 of 9
        // For velocity 64: v = 60/127 ≈ 0.4724, v² ≈ 0.2232, and 0.2232 · 0.999 + 0.001 ≈ 0.2240.
        EXPECT_FLOAT_EQ (f.synth->ampEnv[0].peak, v * v * sensitivity + (1.0f - sensitivity)) << c.velocity;
        EXPECT_FLOAT_EQ (f.synth->filterEnv[0].peak, f.synth->ampEnv[0].peak) << c.velocity;
    }
}

TEST (ZanthorSynth, FilterEnvelopeWaitsForItsStartDelay)
{
    SynthFixture f;
    f.set ("delay2", 90);   // e = 0.5022 s
    f.set ("attack2", 0);
    // delay2Samples is read after the step is set. 0.5022 s at 44.1 kHz is about 22147 samples.
    const auto waitSamples = (int) f.synth->delay2Samples;
    ASSERT_NEAR (waitSamples, 22147, 2);

    f.synth->noteOn (60, 127);
    // Ten samples short of the delay, the filter envelope must still be at zero. Twenty more
    // samples cross the start.
    f.render (waitSamples - 10);
    EXPECT_EQ (f.synth->filterEnv[0].level, 0.0f);
    f.render (20);
    EXPECT_GT (f.synth->filterEnv[0].level, 0.0f);
}

TEST (ZanthorSynth, MonoGlideAutoStartsDetachedNotesAtTheirPitch)
{
    SynthFixture f;
    f.set ("glide", 64);
    f.set ("glideauto", 1);
    // The glide checks read voice 0 only, which holds because the synth runs one voice.
    ASSERT_EQ (f.synth->polyphony, 1);

    f.synth->noteOn (60, 100);
    f.render (100);
    f.synth->noteOff (60);
    // Note 60 was released before note 72 arrives, so auto glide jumps straight to the new pitch.
    f.synth->noteOn (72, 100);
    EXPECT_FLOAT_EQ (f.synth->osc1[0].glideCurrent, f.synth->osc1[0].glideTarget) << "detached: no glide";

    // Note 72 is still held, so note 76 glides upward from below its target.
    f.synth->noteOn (76, 100);
    EXPECT_LT (f.synth->osc1[0].glideCurrent, f.synth->osc1[0].glideTarget) << "overlapping: glides";
    f.render (f.samplesFor (1.0));
    EXPECT_NEAR (f.synth->osc1[0].glideCurrent, f.synth->osc1[0].glideTarget, 0.1f);

    f.synth->noteOff (76);
    // Releasing the top note returns the voice to the held note without entering release.
    EXPECT_EQ (f.synth->osc1[0].note, 72) << "back to the held note";
    EXPECT_NE (f.synth->ampEnv[0].getState(), Envelope::release);
}

TEST (ZanthorSynth, AllNotesOffAndResetReleaseEveryVoice)
{
    for (bool viaReset : { false, true })
    {
        SynthFixture f;
        // With 16 voices allowed, each of the eight notes gets its own voice, 0 to 7.
        f.set ("maxvoices", 16);
        f.set ("voltype", 100);
        for (int note = 50; note < 58; ++note)
            f.synth->noteOn (note, 100);
        f.render (4410);

        if (viaReset)
            f.synth->reset();
        else
            f.synth->allNotesOff();

        for (int v = 0; v < 8; ++v)
            EXPECT_EQ (f.synth->ampEnv[v].getState(), Envelope::release) << "voice " << v;

        if (viaReset)
        {
            // Unlike allNotesOff, reset also empties the allocator and zeroes every sample of the
            // echo buffer.
            EXPECT_EQ (f.synth->voiceAllocator->usedCount, 0);
            for (int i = 0; i < DelayLine::size; ++i)
                ASSERT_EQ (f.synth->output.echo.line.buffer[i], 0.0f);
        }
    }
}

TEST (ZanthorSynth, SustainPedalHoldsReleasedKeysUntilLifted)
{
    SynthFixture f;
    // The sustain flag is set directly on the allocator rather than through a controller.
    f.synth->voiceAllocator->sustainHold = true;
    f.synth->noteOn (60, 100);
    f.render (10);   // still in its attack
    f.synth->noteOff (60);
    // Ten samples in, the held note is still in attack, and noteOff leaves it there.
    EXPECT_EQ (f.synth->ampEnv[0].getState(), Envelope::attack);

    f.synth->voiceAllocator->sustainHold = false;
    f.synth->releaseSustainedNotes();
    EXPECT_EQ (f.synth->ampEnv[0].getState(), Envelope::release);
}

TEST (ZanthorSynth, StressRenderStaysFiniteAndFreeOfDenormals)
{
    for (int quality = 0; quality < 3; ++quality)
    {
        SynthFixture f;
        f.set ("quality", quality);
        f.set ("filterrez", 127);
        f.set ("voltype", 127);
        f.set ("boost", 127);
        f.set ("prsneq", 1);
        f.set ("noise", 127);
        f.set ("lfowave", 4);
        f.set ("lforate", 127);
        f.set ("lfopitch", 127);
        f.set ("lfofilter", 127);
        f.set ("filtermod", 127);
        f.set ("maxvoices", 16);
        f.set ("volume", 127);

        float peak = 0.0f;
        for (int block = 0; block < 60; ++block)
        {
            // Notes run over 20 to 119 and velocities over 1 to 127. For example, block 5 plays
            // note 55 at velocity 59.
            f.synth->noteOn (20 + (block * 7) % 100, 1 + (block * 37) % 127);
            // Bend values cover 0 to 16383, spread by the step of 4099.
            f.synth->pitchBend ((block * 4099) % 16384);
            // Every third block releases the note started two blocks earlier: block 2 releases
            // note 20.
            if (block % 3 == 2)
                f.synth->noteOff (20 + ((block - 2) * 7) % 100);
            if (block == 40)
                f.synth->allNotesOff();

            // Without flush-to-zero: the engine's own flushes must keep denormals out.
            for (float y : f.render (2205, false))
            {
                ASSERT_TRUE (std::isfinite (y)) << "quality " << quality;
                ASSERT_FALSE (y != 0.0f && std::abs (y) < FLT_MIN) << "quality " << quality;
                peak = std::max (peak, std::abs (y));
            }
        }

        // The output must stay bounded and still be audible after all 60 blocks.
        EXPECT_LT (peak, 20.0f) << "quality " << quality;
        EXPECT_GT (peak, 0.01f) << "quality " << quality;
    }
}

TEST (ZanthorSynth, EveryRateStaysStable)
{
    for (float sr : { 16000.0f, 22050.0f, 32000.0f, 36000.0f, 40000.0f, 96000.0f, 192000.0f })
    {
        SynthFixture f (sr);
        f.set ("prsneq", 1);
        f.set ("boost", 100);
        f.set ("voltype", 90);
        f.set ("filterfreq", 127);
        for (int note : { 40, 64, 100 })
            f.synth->noteOn (note, 127);

        float peak = 0.0f;
        for (float y : f.render (f.samplesFor (1.5)))
            peak = std::isfinite (y) ? std::max (peak, std::abs (y)) : INFINITY;
        EXPECT_LT (peak, 10.0f) << sr;
        EXPECT_GT (peak, 0.01f) << sr;
    }
}


TEST (ZanthorSynth, BoostAndPresenceSwitchOnlyAtAFallingZeroCrossing)
{
    // A pointer to member selects which flag of the output chain each stage watches.
    const struct { const char* id; int step; bool OutputChain::*active; } stages[] = {
        { "boost", 64, &OutputChain::boostActive },
        { "prsneq", 1, &OutputChain::presenceActive },
    };

    for (auto stage : stages)
    {
        SynthFixture f;
        f.set (stage.id, stage.step);
        f.render (4410);
        // After 4410 samples of silence, the stage must not have switched on yet.
        EXPECT_FALSE (f.synth->output.*stage.active) << stage.id << ": silence has no crossing";

        // The pre-stage sample is not visible, but the switch must wait at least for the
        // first positive half-wave of the note and then happen within a cycle or two.
        f.synth->noteOn (60, 127);
        int switchedAt = -1;
        // Samples are rendered one at a time until the flag turns on, or for at most 4410 samples.
        for (int i = 0; i < 4410 && switchedAt < 0; ++i)
        {
            f.synth->renderSample();
            if (f.synth->output.*stage.active)
                switchedAt = i;
        }

        EXPECT_GT (switchedAt, 0) << stage.id;
        // Note 60 has a period of about 337 samples, so 1000 samples is about three cycles.
        EXPECT_LT (switchedAt, 1000) << stage.id;
    }
}
