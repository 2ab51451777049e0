// Every sample the engine renders, pinned down bit for bit. The engine's arithmetic is fixed:
// work on its speed may reorganise how it computes, never what. Each scenario plays a long phrase
// (overlapping notes, bends, the sustain pedal, tempo changes and a sweep of the parameters)
// and compares a hash of the exact float bits of every sample with the one recorded here.
//
// A failure prints the scenario's actual line; three sample values taken along the phrase help
// to tell a change of arithmetic (tiny differences) from a change of behaviour. The table
// changes only with a deliberate change of the sound, never with an optimisation.

#include "SynthFixture.h"

#include <engine/LaneVector.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
    struct Step
    {
        const char* id;
        int step;
    };

    struct Scenario
    {
        const char* name;
        float sampleRate;
        std::vector<Step> setup;
        // Parameters that stay as the set-up leaves them: the ones that pick the scenario's
        // mode (a change of quality, glide or voice count would turn it into another scenario).
        std::vector<const char*> fixed;
        bool flushToZero = true;
        size_t notesHeld = 4;   // the oldest note is released beyond this many
        // Silence after the phrase, every note released: the output chain's tail.
        double tailSeconds = 0.0;
    };

    // Once the chain's input is silent, a sample below this (-200 dBFS) is silence: a tail that
    // has died away may end there in exact silence instead of the tiny signals the full
    // computation keeps circling, so both count as the same.
    constexpr float silenceLevel = 1e-10f;

    struct Fingerprint
    {
        uint64_t hash = 14695981039346656037ull;   // FNV-1a over the bits of every sample
        uint32_t samples[3] {};                    // bits at a quarter, half and three quarters
    };

    bool operator== (const Fingerprint& a, const Fingerprint& b)
    {
        return a.hash == b.hash && std::memcmp (a.samples, b.samples, sizeof (a.samples)) == 0;
    }

    uint32_t bitsOf (float x)
    {
        uint32_t u;
        std::memcpy (&u, &x, sizeof u);
        return u;
    }

    float floatOf (uint32_t u)
    {
        float x;
        std::memcpy (&x, &u, sizeof x);
        return x;
    }

    // A fixed-seed generator, so that every run plays the same phrase.
    struct Dice
    {
        uint32_t state;

        int roll (int n)
        {
            state = state * 1664525u + 1013904223u;
            return (int) ((state >> 8) % (uint32_t) n);
        }
    };

    bool isFixed (const Scenario& s, const char* id)
    {
        for (auto* f : s.fixed)
            if (std::strcmp (f, id) == 0)
                return true;
        return false;
    }

    constexpr int segments = 80;
    constexpr int segmentLength = 1200;

    // restingAtEnd: whether the output chain rests after the last sample.
    Fingerprint play (const Scenario& s, bool& restingAtEnd)
    {
        SynthFixture f (s.sampleRate);
        for (auto p : s.setup)
            f.set (p.id, p.step);

        auto& synth = *f.synth;
        Dice dice { 0x5eed1234u };
        std::vector<int> held;
        std::vector<float> out;
        out.reserve ((size_t) segments * segmentLength);

        for (int segment = 0; segment < segments; ++segment)
        {
            // One parameter per segment, in table order, each visited twice: an arbitrary step of
            // its range, the volume kept audible so that later differences still reach the output.
            const auto index = segment % numParameters;
            const auto& row = parameterTable[index];
            if (! isFixed (s, row.id))
                synth.setParameter (index, index == 0 ? 40 + dice.roll (88) : dice.roll (row.max + 1));

            // Overlapping notes: one to three new ones, the oldest released beyond those held,
            // velocities and keys across their whole range.
            for (int n = 1 + dice.roll (3); n > 0; --n)
            {
                const auto note = segment % 17 == 5 ? (segment & 1) * 127 : 24 + dice.roll (84);
                synth.noteOn (note, 1 + dice.roll (127));
                held.push_back (note);
            }

            while (held.size() > s.notesHeld)
            {
                synth.noteOff (held.front());
                held.erase (held.begin());
            }

            if (segment % 7 == 3)
                synth.pitchBend (segment % 21 == 3 ? 0 : (segment % 21 == 10 ? 16383 : dice.roll (16384)));

            if (segment % 11 == 6)
                synth.tempoBpm = (float) (40 + dice.roll (200));

            // Sustain pedal held over a few segments, then released.
            if (segment % 13 == 8)
                synth.voiceAllocator->sustainHold = true;
            if (segment % 13 == 11)
            {
                synth.voiceAllocator->sustainHold = false;
                synth.releaseSustainedNotes();
            }

            if (segment == 50)
                synth.allNotesOff();
            if (segment == 65)
            {
                synth.reset();
                held.clear();
            }

            // Notes change mid-segment too, between the samples of a block.
            const auto first = f.render (segmentLength / 3, s.flushToZero);
            if (! held.empty() && dice.roll (2) == 0)
            {
                synth.noteOff (held.back());
                held.pop_back();
            }
            const auto rest = f.render (segmentLength - segmentLength / 3, s.flushToZero);

            out.insert (out.end(), first.begin(), first.end());
            out.insert (out.end(), rest.begin(), rest.end());
        }

        // The tail in blocks: once every voice is idle after a block, the chain's input is +0.
        const auto phraseLength = out.size();
        size_t silentFrom = out.size() + (size_t) f.samplesFor (s.tailSeconds);
        if (s.tailSeconds > 0.0)
        {
            synth.allNotesOff();
            while (out.size() < phraseLength + (size_t) f.samplesFor (s.tailSeconds))
            {
                const auto block = f.render (256, s.flushToZero);
                out.insert (out.end(), block.begin(), block.end());

                bool idle = true;
                for (const auto& env : synth.ampEnv)
                    idle = idle && env.getState() == Envelope::idle;
                if (idle)
                    silentFrom = std::min (silentFrom, out.size());
            }
        }

        restingAtEnd = synth.output.isResting();

        Fingerprint fp;
        for (size_t i = 0; i < out.size(); ++i)
        {
            const auto y = out[i];
            const auto u = i >= silentFrom && std::abs (y) < silenceLevel ? 0u : bitsOf (y);
            for (int b = 0; b < 4; ++b)
            {
                fp.hash ^= (u >> (8 * b)) & 0xffu;
                fp.hash *= 1099511628211ull;
            }
        }

        // Taken from the phrase, where every sample counts to the bit.
        for (int i = 0; i < 3; ++i)
            fp.samples[i] = bitsOf (out[phraseLength * (size_t) (i + 1) / 4]);

        return fp;
    }

    std::string describe (const char* name, const Fingerprint& fp)
    {
        char text[300];
        std::snprintf (text, sizeof text, "{ \"%s\", { 0x%016llxull, { 0x%08x, 0x%08x, 0x%08x } } },   // %.9g %.9g %.9g",
                       name, (unsigned long long) fp.hash, fp.samples[0], fp.samples[1], fp.samples[2],
                       (double) floatOf (fp.samples[0]), (double) floatOf (fp.samples[1]),
                       (double) floatOf (fp.samples[2]));
        return text;
    }

    const std::vector<const char*> modeParameters { "quality", "glide", "glideauto", "maxvoices" };

    std::vector<Step> with (std::vector<Step> steps, std::initializer_list<Step> more)
    {
        steps.insert (steps.end(), more);
        return steps;
    }

    const std::vector<Step> everyStageOn {
        { "maxvoices", 16 }, { "noise", 50 }, { "waveform2", 2 }, { "fine2", 30 }, { "lfopitch", 40 },
        { "lfofilter", 100 }, { "filtermod", 100 }, { "voltype", 90 }, { "boost", 90 }, { "prsneq", 1 },
        { "filterrez", 100 }, { "filterkt", 1 }, { "sustain1", 100 }, { "decay1", 90 }
    };

    std::vector<Scenario> scenarios()
    {
        return {
            { "poly good old filter", 44100.0f, with (everyStageOn, { { "quality", 0 } }), modeParameters },
            { "poly crunchy filter", 44100.0f, with (everyStageOn, { { "quality", 1 } }), modeParameters },
            { "poly high reso filter", 44100.0f, with (everyStageOn, { { "quality", 2 } }), modeParameters },
            { "defaults", 44100.0f, {}, {} },
            { "mono glide", 44100.0f, with (everyStageOn, { { "glide", 50 }, { "quality", 1 } }), modeParameters },
            { "mono glide auto", 48000.0f,
              with (everyStageOn, { { "glide", 20 }, { "glideauto", 1 }, { "quality", 2 } }), modeParameters },
            { "lfo sync", 44100.0f,
              with (everyStageOn, { { "synclfo", 1 }, { "lforate", 80 }, { "lfowave", 5 }, { "quality", 2 } }),
              { "quality", "glide", "glideauto", "maxvoices", "synclfo" } },
            { "every parameter moves", 48000.0f, everyStageOn, {} },
            { "lowest rate", 8000.0f, with (everyStageOn, { { "quality", 0 } }), modeParameters },
            { "22050 Hz", 22050.0f, with (everyStageOn, { { "quality", 2 } }), modeParameters },
            { "96 kHz", 96000.0f, with (everyStageOn, { { "quality", 1 } }), modeParameters },
            { "denormals not flushed", 44100.0f, with (everyStageOn, { { "quality", 0 }, { "filtersmooth", 1 } }),
              modeParameters, false },
            { "sixteen voices good old filter", 44100.0f, with (everyStageOn, { { "quality", 0 } }), modeParameters,
              true, 16 },
            { "sixteen voices high reso filter", 48000.0f, with (everyStageOn, { { "quality", 2 } }), modeParameters,
              true, 16 },
            // No release: mostly one voice sounds, now and then two or none.
            { "one voice at a time", 44100.0f, with (everyStageOn, { { "quality", 2 }, { "decay1", 0 } }),
              { "quality", "glide", "glideauto", "maxvoices", "decay1" }, true, 1 },
            { "one voice at a time good old filter", 48000.0f, with (everyStageOn, { { "quality", 0 }, { "decay1", 0 } }),
              { "quality", "glide", "glideauto", "maxvoices", "decay1" }, true, 1 },
            // High notes two octaves up with the finest tune at its top: the tune's interval
            // wraps round the note table, and the pitch falls below zero and rises again with
            // the LFO.
            { "one voice at a time, falling pitch", 44100.0f,
              with (everyStageOn, { { "quality", 2 }, { "decay1", 0 }, { "range2", 4 }, { "fine2", 127 } }),
              { "quality", "glide", "glideauto", "maxvoices", "decay1", "range2", "fine2" }, true, 1 },
            // Echo, boost and presence stay on into the tail.
            { "tail after sixteen voices", 48000.0f, with (everyStageOn, { { "quality", 2 } }),
              { "quality", "glide", "glideauto", "maxvoices", "voltype", "boost", "prsneq" }, true, 16, 30.0 },
            { "tail, denormals not flushed", 44100.0f, with (everyStageOn, { { "quality", 0 } }),
              { "quality", "glide", "glideauto", "maxvoices", "voltype", "boost", "prsneq" }, false, 4, 30.0 },
        };
    }

    const std::vector<std::pair<std::string, Fingerprint>> recorded {
        { "poly good old filter", { 0x71f75b9f22ffb653ull, { 0x3e2f19c6, 0x3c5e0374, 0x3b6b18eb } } },   // 0.170996755 0.013550628 0.00358730066
        { "poly crunchy filter", { 0xe7f456793472b048ull, { 0x3ea08fc4, 0x3c85d4f0, 0xba07d9e2 } } },   // 0.313596845 0.0163368881 -0.000518230838
        { "poly high reso filter", { 0x3906e54a53233577ull, { 0x3e2bc282, 0x3ab1d176, 0x3c662b41 } } },   // 0.167734176 0.00135664525 0.0140483985
        { "defaults", { 0x28690ce139841fd5ull, { 0x398afbd6, 0x376cfd36, 0xb9c45f25 } } },   // 0.000265090435 1.41256514e-05 -0.000374549214
        { "mono glide", { 0x8774ac2aa54dc0e8ull, { 0xba45d9b0, 0xbcc87843, 0x3c11c442 } } },   // -0.000754739158 -0.0244714078 0.00889688917
        { "mono glide auto", { 0xa3a058d55192569full, { 0xbbb4f105, 0xbadeff6a, 0xbaf1c4c1 } } },   // -0.00552189583 -0.00170133752 -0.00184454781
        { "lfo sync", { 0x34821d24c7e08a23ull, { 0x3e32c493, 0x3ad805e7, 0x3b4661f5 } } },   // 0.174577996 0.00164812512 0.00302707893
        { "every parameter moves", { 0xf5b208d014045b7eull, { 0xba8ad6d0, 0xba88ca1a, 0x3b00e669 } } },   // -0.00105925836 -0.00104362075 0.00196685852
        { "lowest rate", { 0x9e4d30849e4c30cdull, { 0x3d040cc4, 0xbd3c6b22, 0xbbcb20aa } } },   // 0.0322387367 -0.0460006073 -0.00619896222
        { "22050 Hz", { 0x6d4da3da8fdfff2eull, { 0xbcd6fdb1, 0xbd0b85f7, 0xbc29e476 } } },   // -0.0262440164 -0.0340633057 -0.0103694107
        { "96 kHz", { 0xab0d3d9fdd1700d2ull, { 0x3d99de21, 0xbbed660b, 0xbd2011ad } } },   // 0.0751307085 -0.00724483049 -0.0390793569
        { "denormals not flushed", { 0xe05c56048aa1893bull, { 0x3e3472f2, 0x3c60a636, 0x3b6bfb98 } } },   // 0.176219732 0.0137115028 0.00360081159
        { "sixteen voices good old filter", { 0xf3ebd8a682823445ull, { 0x3d23b528, 0x3d507461, 0x3bcd1cc3 } } },   // 0.0399676859 0.0508922376 0.00625953218
        { "sixteen voices high reso filter", { 0x0d3893145023fb57ull, { 0x3c2168f3, 0x3c4709ad, 0x3bb760dc } } },   // 0.009851682 0.012148303 0.00559626333
        { "one voice at a time", { 0x8a9e696b6878931full, { 0x3a9cf937, 0x38cbad9d, 0x39f747cf } } },   // 0.00119761273 9.71213231e-05 0.000471650128
        { "one voice at a time good old filter", { 0x5947a14c586fca83ull, { 0xbab04033, 0xb77605fa, 0xbabdcd57 } } },   // -0.00134468672 -1.46641341e-05 -0.00144807517
        { "one voice at a time, falling pitch", { 0x8f2b3ed1cdc2f69cull, { 0xbb01f7f1, 0xbaca700f, 0xba61aa0a } } },   // -0.00198316225 -0.0015444773 -0.000860840664
        { "tail after sixteen voices", { 0x5349db6783d0ff17ull, { 0x3c2168f3, 0xbb04ff2f, 0x3a428b6c } } },   // 0.009851682 -0.00202937028 0.000742128817
        { "tail, denormals not flushed", { 0x6c69b6836a8dcb75ull, { 0x3e2f19c6, 0x3d2c81aa, 0x3b04453a } } },   // 0.170996755 0.0421158448 0.00201828638
    };
}

TEST (RenderIdentity, EveryScenarioRendersTheRecordedSamples)
{
    // The engine picks its widest instructions at run time; every width must render the same.
    for (int width : { 8, 4, 2 })
    {
        limitLaneWidth (width);
        if (laneWidth() != width)
        {
            std::printf ("This processor has no %d lanes per instruction: not checked.\n", width);
            continue;
        }

        for (const auto& s : scenarios())
        {
            bool resting = false;
            const auto actual = play (s, resting);
            if (s.tailSeconds > 0.0)
            {
                EXPECT_TRUE (resting) << s.name << ": the tail shows nothing unless it comes to rest";
            }

            const Fingerprint* expected = nullptr;
            for (const auto& r : recorded)
                if (r.first == s.name)
                    expected = &r.second;

            if (expected == nullptr)
            {
                ADD_FAILURE() << "no recorded fingerprint; actual:\n" << describe (s.name, actual);
                continue;
            }

            EXPECT_TRUE (actual == *expected) << width << " lanes per instruction\n"
                                              << "expected " << describe (s.name, *expected)
                                              << "\nactual   " << describe (s.name, actual);
        }
    }

    limitLaneWidth (8);
}
