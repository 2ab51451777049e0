/*
 * Drives freshly built engines through setParameter and then reads their public fields,
 * oscillators, envelopes, LFO and voice allocator to check what each step turns into. Each test
 * builds its own SynthFixture, so every engine starts from the table's default steps; tests that
 * need several step values build one fixture per case. Renders let the engine move its voices on,
 * and the readouts test compares the engine's own readouts with the static readoutsFor given the
 * same steps.
 */
#include "SynthFixture.h"

#include <gtest/gtest.h>

TEST (SynthParameters, IndicesOutsideTheTableChangeNothing)
{
    SynthFixture touched, untouched;

    // Indices just below zero, near the table's end and far past both ends; step 5 is what each
    // would set if it were accepted.
    for (int index : { -1, 38, 39, 1000, -1000 })
        touched.synth->setParameter (index, 5);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (touched.synth->lastValue[i], untouched.synth->lastValue[i]) << i;

    for (auto* f : { &touched, &untouched })
        f->synth->noteOn (60, 100);

    // Both renders start from the same note-on, so equal vectors show the ignored calls left
    // nothing behind for the audio path either.
    EXPECT_EQ (touched.render (4410), untouched.render (4410));
}

TEST (SynthParameters, RepeatedStepIsIgnored)
{
    SynthFixture f;
    f.synth->noteOn (60, 100);
    f.render (1000);
    // Voice 0's first oscillator has moved on over 1000 samples; a restart would move its position
    // away from this value.
    const auto pos = f.synth->osc1[0].readPos;

    f.set ("waveform1", 1);   // already the default: must not restart the oscillators
    EXPECT_EQ (f.synth->osc1[0].readPos, pos);
}

TEST (SynthParameters, CentredDepthsAndCurves)
{
    SynthFixture f;
    // Each case names a step and a pointer to the member it should set: 64 maps to exactly 0.5
    // while 63 maps to 63/127, and pw1 runs inverted, step 127 giving 0 and step 0 giving 1.
    const struct { const char* id; int step; float ZanthorSynth::*field; float expected; } cases[] = {
        { "filtermod", 64, &ZanthorSynth::filterMod, 0.5f },
        { "filtermod", 63, &ZanthorSynth::filterMod, 63.0f / 127.0f },
        { "lfofilter", 64, &ZanthorSynth::lfoFilter, 0.5f },
        { "lfofilter", 0, &ZanthorSynth::lfoFilter, 0.0f },
        { "lfopitch", 127, &ZanthorSynth::lfoPitch, 2.0f },
        { "noise", 127, &ZanthorSynth::noiseLevel, 1.0f },
        { "pw1", 127, &ZanthorSynth::pw1, 0.0f },
        { "pw1", 0, &ZanthorSynth::pw1, 1.0f },
    };

    for (auto c : cases)
    {
        f.set (c.id, c.step);
        EXPECT_NEAR (f.synth.get()->*c.field, c.expected, 1e-6f) << c.id << " " << c.step;
    }

    f.set ("boost", 127);
    EXPECT_NEAR (f.synth->output.boostAmount, 1.0f, 1e-6f);
}

TEST (SynthParameters, VoiceCountSteps)
{
    // The expected counts fit rounding the step up to an even number held between 2 and 16, e.g.
    // 13 gives 14 and 40 gives 16; the engine field and the allocator must agree.
    const struct { int step, polyphony; } cases[] = {
        { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 4 }, { 8, 8 }, { 13, 14 }, { 15, 16 }, { 16, 16 }, { 40, 16 },
    };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("maxvoices", c.step);
        EXPECT_EQ (f.synth->polyphony, c.polyphony) << c.step;
        EXPECT_EQ (f.synth->voiceAllocator->getPolyphony(), c.polyphony) << c.step;
    }
}

TEST (SynthParameters, GlideSwitchesMonoAndBackToPolyInSilence)
{
    SynthFixture f;
    f.set ("glide", 1);
    EXPECT_EQ (f.synth->polyphony, 1);
    EXPECT_TRUE (f.synth->ampEnv[0].legato);

    f.synth->noteOn (60, 100);
    f.render (100);
    // A note sounds before glide is switched off, so the idle checks below show the switch
    // silences every voice.
    ASSERT_NE (f.synth->ampEnv[0].getState(), Envelope::idle);

    f.set ("glide", 0);
    EXPECT_EQ (f.synth->polyphony, 2) << "the default voice-count step";
    EXPECT_FALSE (f.synth->ampEnv[0].legato);
    for (int v = 0; v < ZanthorSynth::numVoices; ++v)
        EXPECT_EQ (f.synth->ampEnv[v].getState(), Envelope::idle) << v;
}

TEST (SynthParameters, SustainStepZeroRepeatsLowStepsDecayToSilence)
{
    // Step 0 alone makes the envelope repeat with zero sustain; steps 1 and 4 give zero sustain
    // without repeating, and 127 gives full sustain.
    const struct { int step; bool repeat; float sustain; } cases[] = {
        { 0, true, 0.0f }, { 1, false, 0.0f }, { 4, false, 0.0f }, { 127, false, 1.0f },
    };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("sustain1", c.step);
        EXPECT_EQ (f.synth->ampEnv[3].repeat, c.repeat) << c.step;
        EXPECT_NEAR (f.synth->ampEnv[3].sustainLevel, c.sustain, 1e-6f) << c.step;
    }
}

TEST (SynthParameters, NewSustainWaitsForNextNote)
{
    SynthFixture f;
    // At decay step 0 the envelope reaches its sustain level well within the 4410 samples rendered
    // next.
    f.set ("decay1", 0);
    f.synth->noteOn (60, 127);
    f.render (4410);
    const auto held = f.synth->ampEnv[0].level;

    f.set ("sustain1", 127);
    f.render (100);
    // The new sustain waits for the next note, so the envelope already holding keeps its level.
    EXPECT_FLOAT_EQ (f.synth->ampEnv[0].level, held);
}

TEST (SynthParameters, WaveformRowsPickTablesAndWindows)
{
    SynthFixture f;
    f.set ("pw1", 0);   // widest window for oscillator 1
    f.set ("waveform1", 2);
    f.set ("waveform2", 2);

    EXPECT_EQ (f.synth->osc1[5].getType(), TableOscillator::pulse);
    EXPECT_FLOAT_EQ (f.synth->osc1[5].pulseWidth, 1.0f);
    EXPECT_FLOAT_EQ (f.synth->osc2[5].pulseWidth, 0.0f) << "oscillator 2 stays at the table's start";
    EXPECT_FLOAT_EQ (f.synth->osc2[5].tuneFactor, 0.437f / 16.351597f + 1.0f);

    f.set ("waveform1", 0);
    EXPECT_TRUE (f.synth->osc1Off);
    EXPECT_EQ (f.synth->osc1[5].getType(), TableOscillator::pulse) << "off keeps the table";
}

TEST (SynthParameters, LfoShapesAndSyncDivisions)
{
    const struct { int step, shape; } shapes[] = {
        { 0, Lfo::sineOfTriangle }, { 1, Lfo::sawUp }, { 2, Lfo::sawDown },
        { 3, Lfo::square }, { 4, Lfo::noise }, { 5, Lfo::sampleAndHold },
    };

    for (auto c : shapes)
    {
        SynthFixture f;
        f.set ("lfowave", c.step);
        EXPECT_EQ (f.synth->lfo.shape, c.shape) << c.step;
    }

    // With sync on, lfoRate holds a division length rather than a rate: steps 0 and 7 both give
    // 1920, step 8 halves it to 960 and step 127 gives about 6.67.
    const struct { int step; float length; } divisions[] = {
        { 0, 1920.0f }, { 7, 1920.0f }, { 8, 960.0f }, { 64, 180.0f }, { 127, 6.6666665f },
    };

    for (auto c : divisions)
    {
        SynthFixture f;
        f.set ("lforate", c.step);
        f.set ("synclfo", 1);
        EXPECT_FLOAT_EQ (f.synth->lfoRate, c.length) << c.step;
    }
}

TEST (SynthParameters, SyncedLfoFollowsTempo)
{
    // A length L of 60 is a quarter note and 240 a bar, so at 120 bpm a quarter lasts 0.5 s and L
    // = 60 gives 2 Hz; a tempo of 0 gives 0 Hz.
    const struct { float bpm; int rateStep; float hz; } cases[] = {
        { 120.0f, 76, 2.0f },    // L = 60: a cycle per quarter note
        { 120.0f, 45, 0.5f },    // L = 240: a cycle per bar
        { 0.0f, 76, 0.0f },
    };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("lforate", c.rateStep);
        f.set ("synclfo", 1);
        f.synth->tempoBpm = c.bpm;
        f.render (1);
        EXPECT_NEAR (f.synth->lfo.getRateHz (44100.0f), c.hz, 1e-4f) << c.bpm << " / " << c.rateStep;
    }
}

TEST (SynthParameters, FreeLfoRateEnds)
{
    const struct { int step; float hz; } cases[] = { { 0, 0.08333f }, { 127, 100.0f } };

    for (auto c : cases)
    {
        SynthFixture f;
        f.set ("lforate", c.step);
        EXPECT_NEAR (f.synth->lfo.getRateHz (f.synth->sampleRate), c.hz, c.hz * 1e-3f) << c.step;
    }
}

TEST (SynthParameters, ReadoutsWithoutAnEngineAreWhatAnEngineGivenTheStepsShows)
{
    const int rateIndex = paramIndexFromId ("lforate"), syncIndex = paramIndexFromId ("synclfo"),
              delayIndex = paramIndexFromId ("delay2");

    // The same steps reached along different paths: the engine keeps the chosen division in the
    // field that also holds the free rate, so the path must not matter.
    const struct { const char* path; std::vector<std::pair<int, int>> before; } paths[] = {
        { "straight from the defaults", {} },
        { "rate moved while locked", { { syncIndex, 1 }, { rateIndex, 100 } } },
        { "lock switched on and off", { { rateIndex, 3 }, { syncIndex, 1 }, { syncIndex, 0 }, { syncIndex, 1 } } },
    };

    for (const float sampleRate : { 8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f })
        for (const int rate : { 0, 1, 45, 76, 127 })
            for (const int sync : { 0, 1 })
                for (const auto& path : paths)
                {
                    // The delay step moves with the rate step so several delay values are covered,
                    // e.g. rate 45 gives 135 mod 128 = 7.
                    const int delay = (rate * 3) % 128;
                    SynthFixture f (sampleRate);

                    for (const auto& [index, step] : path.before)
                        f.synth->setParameter (index, step);

                    f.synth->setParameter (delayIndex, delay);
                    f.synth->setParameter (rateIndex, rate);
                    f.synth->setParameter (syncIndex, sync);

                    // The steps handed to readoutsFor are the defaults with the three final steps
                    // laid over them, which is what the engine should hold whichever path it took.
                    int steps[numParameters];
                    for (int i = 0; i < numParameters; ++i)
                        steps[i] = parameterTable[i].defaultStep;
                    steps[delayIndex] = delay;
                    steps[rateIndex] = rate;
                    steps[syncIndex] = sync;

                    const auto engine = f.synth->readouts();
                    const auto without = ZanthorSynth::readoutsFor (steps, sampleRate);
                    const auto where = ::testing::Message() << sampleRate << " Hz, rate " << rate << ", sync " << sync
                                                            << ", " << path.path;
                    EXPECT_EQ (without.lfoRateHz, engine.lfoRateHz) << where;
                    EXPECT_EQ (without.delay2Seconds, engine.delay2Seconds) << where;
                }
}

TEST (SynthParameters, UnlistedStepsKeepOrMapValues)
{
    SynthFixture f;
    // Step 3 gives a range of 12 by the check below; step 9 is not a listed range step, so that
    // range stays.
    f.set ("range1", 3);
    f.set ("range1", 9);
    EXPECT_EQ (f.synth->range1, 12) << "unlisted range step keeps the range";

    f.set ("lfowave", 1);
    f.set ("lfowave", 11);
    EXPECT_EQ (f.synth->lfo.shape, Lfo::sawUp);

    // Unlike range and lfowave, quality maps the unlisted step 7 to a value, 2, rather than
    // keeping the old one.
    f.set ("quality", 7);
    EXPECT_EQ (f.synth->quality, 2);
}

TEST (SynthParameters, StepsBeyondTheirRowsKeepTheOutputFinite)
{
    SynthFixture f;
    // Steps far past their rows' ends, negative steps and a pulse waveform set together before
    // notes at the bottom, middle and top of the keyboard.
    const struct { const char* id; int step; } cases[] = {
        { "pw1", 500 }, { "pw1", -300 }, { "fine2", 900 }, { "masterpitch", 400 }, { "waveform1", 2 },
        { "noise", 200 }, { "lforate", 4000 }, { "maxvoices", -5 }, { "filterfreq", 300 },
    };

    for (auto c : cases)
        f.set (c.id, c.step);

    for (int note : { 0, 30, 127 })
        f.synth->noteOn (note, 127);

    for (float y : f.render (f.samplesFor (1.0)))
        ASSERT_TRUE (std::isfinite (y));
}
