// The output chain rests when its input stays the same and its states stand still or go round;
// it must then give exactly the samples it would have computed, and wake for whatever would
// change them, holding exactly the states it would hold. A tail that has died away rests too,
// differing only below silenceLevel. Each case plays a script on two engines side by side, one
// allowed to rest and one computing every sample, and compares the bits of every sample.

#include "SynthFixture.h"

#include <engine/OutputChain.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
    using Action = std::function<void (ZanthorSynth&)>;

    struct Event
    {
        double seconds;
        Action apply;
        bool mustBeResting;   // when the event comes
    };

    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, int>> setup;
        std::vector<Event> events;
        double seconds;
        bool flushToZero = true;
    };

    Action play (int note)      { return [note] (ZanthorSynth& s) { s.noteOn (note, 100); }; }
    Action release (int note)   { return [note] (ZanthorSynth& s) { s.noteOff (note); }; }

    Action set (const char* id, int step)
    {
        return [id, step] (ZanthorSynth& s) { s.setParameter (paramIndexFromId (id), step); };
    }

    uint32_t bitsOf (float x)
    {
        uint32_t u;
        std::memcpy (&u, &x, sizeof u);
        return u;
    }

    std::vector<uint32_t> bitsOf (const std::vector<float>& x)
    {
        std::vector<uint32_t> bits;
        for (auto y : x)
            bits.push_back (bitsOf (y));
        return bits;
    }

    // What of the echo keeps moving while the chain rests.
    std::vector<uint32_t> echoMotion (const WeirdEcho& e)
    {
        std::vector<uint32_t> v { bitsOf (e.lfo.phase), bitsOf (e.lfo.held), bitsOf (e.lfo.value),
                                  (uint32_t) e.line.writeIndex };
        for (auto* tap : { &e.tap1, &e.tap2, &e.tap3 })
            v.push_back (bitsOf (tap->smoothedDelay));
        return v;
    }

    bool allVoicesIdle (const ZanthorSynth& s)
    {
        for (const auto& env : s.ampEnv)
            if (env.getState() != Envelope::idle)
                return false;
        return true;
    }

    // Below this a sample counts as silence (-200 dBFS): where a tail that has died away may
    // differ from the full computation.
    constexpr float silenceLevel = 1e-10f;

    std::vector<Case> cases()
    {
        return {
            { "a note after a long silence", {},
              { { 0.0, play (60), false }, { 0.2, release (60), false }, { 4.0, play (64), true },
                { 4.3, release (64), false } },
              5.0 },
            // The echo's delays are still gliding to their rest positions when the note comes.
            { "echo, boost and presence switched on in silence, then a note", {},
              { { 0.5, set ("voltype", 90), true }, { 0.6, set ("boost", 80), false }, { 0.7, set ("prsneq", 1), false },
                { 1.5, play (60), true }, { 2.0, release (60), false } },
              3.0 },
            { "settings change while resting", {},
              { { 0.0, play (60), false }, { 0.2, release (60), false }, { 3.0, set ("voltype", 80), true },
                { 3.2, set ("volume", 90), true }, { 3.4, set ("boost", 100), true }, { 3.6, set ("prsneq", 1), true },
                { 3.8, play (62), true }, { 4.4, release (62), false } },
              5.0 },
            // Switched off, the echo keeps its lines; switched on again, their content sounds.
            { "the echo switched off in its tail and on again while resting", { { "voltype", 100 } },
              { { 0.0, play (48), false }, { 0.3, release (48), false }, { 0.5, set ("voltype", 0), false },
                { 2.0, set ("voltype", 100), true }, { 3.0, play (55), false }, { 3.3, release (55), false } },
              4.0 },
            { "denormals not flushed", { { "voltype", 60 } },
              { { 0.0, play (60), false }, { 0.2, release (60), false }, { 4.0, play (64), false },
                { 4.3, release (64), false } },
              5.0, false },
        };
    }
}

TEST (OutputRest, RestingGivesTheSamplesOfTheFullComputation)
{
    for (const auto& c : cases())
    {
        SynthFixture resting, computing;
        computing.synth->output.restingAllowed = false;
        for (auto* f : { &resting, &computing })
            for (auto [id, step] : c.setup)
                f->set (id, step);

        int t = 0;
        auto renderUntil = [&] (double seconds)
        {
            const auto n = resting.samplesFor (seconds) - t;
            ASSERT_EQ (bitsOf (resting.render (n, c.flushToZero)), bitsOf (computing.render (n, c.flushToZero)))
                << c.name << ": samples " << t << " to " << t + n;
            t += n;
        };

        for (const auto& e : c.events)
        {
            renderUntil (e.seconds);
            if (e.mustBeResting)
            {
                EXPECT_TRUE (resting.synth->output.isResting()) << c.name << " at " << e.seconds << " s";
            }
            for (auto* f : { &resting, &computing })
                e.apply (*f->synth);
        }

        renderUntil (c.seconds);
        EXPECT_EQ (echoMotion (resting.synth->output.echo), echoMotion (computing.synth->output.echo)) << c.name;
    }
}

TEST (OutputRest, AChangeOfFloatingPointModeEndsTheRest)
{
    // A constant denormal input is zero to a processor that treats denormals as zero, so the
    // chain rests there; with plain floating point the same input keeps the filters moving.
    auto resting = std::make_unique<OutputChain> (44100.0f);
    auto computing = std::make_unique<OutputChain> (44100.0f);
    computing->restingAllowed = false;
    const auto tiny = 1e-40f;

    {
        juce::ScopedNoDenormals noDenormals;
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (bitsOf (resting->process (tiny)), bitsOf (computing->process (tiny))) << i;
        EXPECT_TRUE (resting->isResting());
    }

    bool moved = false;
    for (int i = 0; i < 1000; ++i)
    {
        const auto y = computing->process (tiny);
        ASSERT_EQ (bitsOf (resting->process (tiny)), bitsOf (y)) << i;
        moved = moved || y != 0.0f;
    }
    EXPECT_TRUE (moved) << "the case shows nothing unless plain floats change the output";
}

TEST (OutputRest, ATailRestsWhereItsStatesGoRoundOrHaveFadedAndANoteAfterItIsExact)
{
    // After the last note the boost, the echo and the presence filter keep tiny signals circling
    // for good. Where every part's states go round a cycle the chain rests, returning +0 for a
    // tail below silenceLevel, and a note after that must meet exactly the states of the full
    // computation, whenever it comes and in whatever floating-point mode: the presence filter
    // and the output filters turn any difference in their states, however small, into a
    // difference of about 1e-5 in that note. An echo without the boost dies away through its
    // whole line without ever repeating; once it has faded far enough the chain sets it to +0,
    // and a note soon after must still be exact, the quietest beginning of a note included.
    const std::vector<std::pair<const char*, int>> everyStageOn {
        { "quality", 2 }, { "noise", 40 }, { "waveform2", 2 }, { "lfopitch", 30 }, { "lfofilter", 90 },
        { "voltype", 90 }, { "boost", 80 }, { "prsneq", 1 }, { "sustain1", 127 }
    };

    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, int>> setup;
        float sampleRate;
        bool flushToZero;
        double noteAfter;          // seconds after the chord's release
        bool noteFlushToZero;
        bool rests;
        bool noteOnceResting = false;   // the note comes as soon as the chain rests, at noteAfter at the latest
        std::pair<const char*, int> setAtRest {};   // a setting changed then, half a second before the note
    } programs[] = {
        { "every stage on", everyStageOn, 48000.0f, true, 20.0, true, true },
        { "every stage on, a note later, in plain floating point", everyStageOn, 48000.0f, true, 23.37, false, true },
        { "every stage on at 44.1 kHz", everyStageOn, 44100.0f, true, 21.7, true, true },
        { "echo, boost and presence, denormals not flushed", { { "voltype", 90 }, { "boost", 80 }, { "prsneq", 1 } },
          44100.0f, false, 20.0, false, true },
        { "echo alone", { { "voltype", 127 } }, 44100.0f, true, 80.0, true, true, true },
        { "echo alone, a note long after its rest", { { "voltype", 90 } }, 44100.0f, true, 40.0, true, true },
        { "echo alone, denormals not flushed", { { "voltype", 90 } }, 48000.0f, false, 30.0, false, true, true },
        { "echo and presence at 96 kHz", { { "voltype", 90 }, { "prsneq", 1 } }, 96000.0f, true, 30.0, true, true, true },
        { "echo, then a slow dark note that begins near 1e-12",
          { { "voltype", 90 }, { "quality", 2 }, { "attack1", 60 }, { "filterfreq", 4 }, { "filterrez", 104 } },
          48000.0f, true, 30.0, true, true, true },
        // A stage switches only where the signal falls to zero or below, which a tail set to +0
        // never does, while the full computation's faded tail still changes sign.
        { "echo, presence switched on once the tail rests, then a note", { { "voltype", 90 } },
          48000.0f, true, 30.0, true, true, true, { "prsneq", 1 } },
        { "boost and presence", { { "boost", 127 }, { "prsneq", 1 } }, 44100.0f, true, 20.0, true, true },
    };

    for (const auto& p : programs)
    {
        SynthFixture resting (p.sampleRate), computing (p.sampleRate);
        computing.synth->output.restingAllowed = false;
        for (auto* f : { &resting, &computing })
        {
            f->set ("maxvoices", 16);
            for (auto [id, step] : p.setup)
                f->set (id, step);
            for (int i = 0; i < 16; ++i)
                f->synth->noteOn (36 + 3 * i, 100);
            f->render (f->samplesFor (0.5), p.flushToZero);
            for (int i = 0; i < 16; ++i)
                f->synth->noteOff (36 + 3 * i);
        }

        // The tail, in blocks: once every voice is idle after a block, the chain's input is +0.
        bool silent = false;
        const auto tailLength = resting.samplesFor (p.noteAfter);
        for (int done = 0; done < tailLength; done += 256)
        {
            const auto n = std::min (256, tailLength - done);
            const auto a = resting.render (n, p.flushToZero), b = computing.render (n, p.flushToZero);
            for (size_t i = 0; i < a.size(); ++i)
            {
                const auto bothSilent = silent && std::abs (a[i]) < silenceLevel && std::abs (b[i]) < silenceLevel;
                ASSERT_TRUE (bitsOf (a[i]) == bitsOf (b[i]) || bothSilent)
                    << p.name << ": sample " << done + (int) i << " of the tail is " << a[i] << " instead of " << b[i];
            }
            silent = allVoicesIdle (*resting.synth);
            if (p.noteOnceResting && resting.synth->output.isResting())
                break;
        }

        EXPECT_EQ (resting.synth->output.isResting(), p.rests) << p.name << ": " << p.noteAfter << " s after the last note";

        if (p.setAtRest.first != nullptr)
        {
            for (auto* f : { &resting, &computing })
                f->set (p.setAtRest.first, p.setAtRest.second);

            const auto a = resting.render (resting.samplesFor (0.5), p.flushToZero);
            const auto b = computing.render (computing.samplesFor (0.5), p.flushToZero);
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_TRUE (bitsOf (a[i]) == bitsOf (b[i]) || (std::abs (a[i]) < silenceLevel && std::abs (b[i]) < silenceLevel))
                    << p.name << ": sample " << i << " after the change is " << a[i] << " instead of " << b[i];
        }

        for (auto* f : { &resting, &computing })
            f->synth->noteOn (60, 100);

        const auto a = resting.render (resting.samplesFor (1.0), p.noteFlushToZero);
        const auto b = computing.render (computing.samplesFor (1.0), p.noteFlushToZero);
        for (auto* f : { &resting, &computing })
            f->synth->noteOff (60);
        const auto c = resting.render (resting.samplesFor (1.0), p.noteFlushToZero);
        const auto d = computing.render (computing.samplesFor (1.0), p.noteFlushToZero);

        EXPECT_EQ (bitsOf (a), bitsOf (b)) << p.name << ": the note after the tail";
        EXPECT_EQ (bitsOf (c), bitsOf (d)) << p.name << ": that note's release";
        EXPECT_EQ (echoMotion (resting.synth->output.echo), echoMotion (computing.synth->output.echo)) << p.name;
    }
}
