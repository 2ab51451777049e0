/*
 * Tests how the processor handles a block, using ProcessorFixture's render, midiOf and step
 * helpers. A note anywhere in a block sounds from the block's first sample, and note events reach
 * the engine in position order. Events at positions outside the block are dropped. Other tests
 * cover the MIDI channel setting filtering pitch bend and controller messages but not notes, and
 * the host tempo with its 120 bpm fallback. Further cases cover mapped controllers and MIDI learn,
 * program change, suspension, values beyond a range, the scope buffer and odd buffer shapes.
 */
#include <support/ProcessorFixture.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    using M = juce::MidiMessage;
    // Casts an int to the byte type noteOn takes for velocity.
    juce::uint8 vel (int v) { return (juce::uint8) v; }
    // True when every sample is exactly zero, which an empty vector also satisfies.
    bool silent (const std::vector<float>& x) { return std::all_of (x.begin(), x.end(), [] (float s) { return s == 0.0f; }); }
}

using Block = ProcessorFixture;

TEST_F (Block, NotesTakeEffectFromTheFirstSampleOfTheirBlockOnBothChannels)
{
    auto early = makeProcessor();
    auto late = makeProcessor();
    std::vector<float> a, b, right;

    // Renders a 512-sample block and captures both the left and the right channel.
    render (*early, midiOf ({ { M::noteOn (1, 60, vel (100)), 0 } }), &a, 512, &right);
    render (*late, midiOf ({ { M::noteOn (1, 60, vel (100)), 100 } }), &b);

    EXPECT_FALSE (silent (a));
    EXPECT_EQ (a, b) << "a note at sample 100 sounds from sample 0";
    EXPECT_EQ (a, right);
    // The scope buffer's first channel holds the same 512 samples as the output.
    EXPECT_EQ (std::vector<float> (early->scopeBuffer.getReadPointer (0), early->scopeBuffer.getReadPointer (0) + 512), a);
    EXPECT_TRUE (early->synth->voiceAllocator->isNoteHeld (60));
}

TEST_F (Block, NoteEventsReachTheEngineInPositionOrder)
{
    struct Case { const char* what; std::vector<std::pair<M, int>> events; bool held; };
    // The buffer orders events by position, so "off placed after an earlier on" plays the on at 3
    // before the off at 20. Position 512 is one past a 512-sample block, and −1 is before it.
    const Case cases[] = {
        { "on then off at one position", { { M::noteOn (1, 60, vel (90)), 7 }, { M::noteOff (1, 60), 7 } }, false },
        { "off placed after an earlier on", { { M::noteOff (1, 60), 20 }, { M::noteOn (1, 60, vel (90)), 3 } }, false },
        { "on after off", { { M::noteOff (1, 60), 3 }, { M::noteOn (1, 60, vel (90)), 20 } }, true },
        { "velocity zero is a note-off", { { M::noteOn (1, 60, vel (90)), 1 }, { M::noteOn (1, 60, vel (0)), 2 } }, false },
        { "beyond the block", { { M::noteOn (1, 60, vel (90)), 512 } }, false },
        { "before the block", { { M::noteOn (1, 60, vel (90)), -1 } }, false },
        { "notes ignore the channel setting", { { M::noteOn (9, 60, vel (90)), 0 } }, true },
    };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();
        // Channel setting 3 is set in every case, so the last case shows a channel-9 note still
        // passes.
        p->settingChanged (settingMidiChannel, 3);
        juce::MidiBuffer midi;
        for (const auto& e : c.events)
            midi.addEvent (e.first, e.second);

        render (*p, midi);
        EXPECT_EQ (p->synth->voiceAllocator->isNoteHeld (60), c.held) << c.what;
    }
}

TEST_F (Block, ChannelSettingFiltersPitchBendButNotNotes)
{
    auto reference = makeProcessor();
    auto bent = makeProcessor();
    auto filtered = makeProcessor();
    filtered->settingChanged (settingMidiChannel, 3);

    std::vector<float> plain, withBend, withFilteredBend;
    const auto note = M::noteOn (1, 69, vel (100));
    render (*reference, midiOf ({ { note, 0 } }), &plain);
    render (*bent, midiOf ({ { M::pitchWheel (1, 16383), 0 }, { note, 0 } }), &withBend);
    render (*filtered, midiOf ({ { M::pitchWheel (1, 16383), 0 }, { note, 0 } }), &withFilteredBend);

    EXPECT_NE (plain, withBend);
    EXPECT_EQ (plain, withFilteredBend) << "bend on channel 1 ignored under channel setting 3";
    EXPECT_FALSE (silent (withFilteredBend)) << "the channel-1 note still plays";
}

TEST_F (Block, TempoAndSustainPedalReachTheEngine)
{
    auto p = makeProcessor();
    render (*p, {});
    EXPECT_EQ (p->synth->tempoBpm, 120.0f) << "no play head";

    // Pedal values 64 and 127 hold and 0 releases.
    render (*p, midiOf ({ { M::controllerEvent (1, 64, 64), 0 } }));
    EXPECT_TRUE (p->synth->voiceAllocator->sustainHold);
    render (*p, midiOf ({ { M::controllerEvent (1, 64, 127), 0 } }));
    EXPECT_TRUE (p->synth->voiceAllocator->sustainHold);
    render (*p, midiOf ({ { M::controllerEvent (1, 64, 0), 0 } }));
    EXPECT_FALSE (p->synth->voiceAllocator->sustainHold);

    p->midiMap[0].cc = 64;   // the pedal is never mapped
    render (*p, midiOf ({ { M::controllerEvent (1, 64, 0), 0 } }));
    // Mapping controller 64 to volume changes nothing, because a pedal message moves no mapped
    // parameter.
    EXPECT_EQ (step (*p, 0), parameterTable[0].defaultStep);
}

// A host that reports whatever tempo the test sets.
struct FixedTempoPlayHead final : juce::AudioPlayHead
{
    // Read on every block through getPosition, so changing it between renders changes the reported
    // tempo.
    double bpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }
};

TEST_F (Block, HostTempoReachesTheEngineUnlessItIsNotAFiniteNumber)
{
    auto p = makeProcessor();
    FixedTempoPlayHead host;
    p->setPlayHead (&host);
    // Syncs the LFO to tempo and routes it to the filter, so the tempo reaches the audio.
    p->params[paramIndexFromId ("synclfo")]->setValue (1.0f);
    p->params[paramIndexFromId ("lfofilter")]->setValue (1.0f);
    render (*p, midiOf ({ { M::noteOn (1, 60, vel (100)), 0 } }));

    const struct { double bpm; float expected; } cases[] = {
        { 90.0, 90.0f },
        { std::numeric_limits<double>::quiet_NaN(), 120.0f },
        { std::numeric_limits<double>::infinity(), 120.0f },
        { 1e300, 120.0f },   // finite, but not as a float
    };

    for (auto c : cases)
    {
        host.bpm = c.bpm;
        std::vector<float> out;
        render (*p, {}, &out);
        EXPECT_EQ (p->synth->tempoBpm, c.expected) << c.bpm;

        // A non-finite tempo in the synced LFO would turn every later sample into NaN.
        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return std::isfinite (s); })) << c.bpm;
    }

    // host was declared after p and is destroyed first, so p must not keep pointing at it.
    p->setPlayHead (nullptr);
}

TEST_F (Block, MappedControllersFollowTheirRanges)
{
    struct Case { int min, max, value, expected; };
    const Case cases[] = { { 20, 100, 60, 63 }, { 20, 100, 10, 0 }, { 20, 100, 120, 127 },
                           { 100, 20, 20, 127 }, { 100, 20, 100, 0 }, { 0, 127, 127, 127 } };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();
        HostSpy host;
        p->addListener (&host);
        // The entry's channel is 0, yet the channel-5 message below still moves it.
        p->midiMap[18] = { 74, 0, c.min, c.max, {} };
        render (*p, midiOf ({ { M::controllerEvent (5, 74, c.value), 0 } }));

        // A step of 63 shows as 63/127 normalised.
        EXPECT_FLOAT_EQ (p->params[18]->getValue(), (float) c.expected / 127.0f) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_EQ (p->synth->lastValue[18], c.expected);
        // Exactly one parameter change reaches the listener.
        ASSERT_EQ (host.parameterChanges.size(), 1u);
        EXPECT_EQ (host.parameterChanges[0].first, 18);
        p->removeListener (&host);
    }
}

TEST_F (Block, OneControllerMovesEveryAssignedParameterUntilAnEmptyRange)
{
    auto p = makeProcessor();
    p->midiMap[1] = { 20, 0, 0, 127, {} };
    p->midiMap[5] = { 20, 2, 0, 127, {} };    // only channel 2
    p->midiMap[10] = { 20, 0, 127, 0, {} };
    render (*p, midiOf ({ { M::controllerEvent (2, 20, 100), 0 } }));
    EXPECT_EQ (step (*p, 1), 100);
    EXPECT_EQ (step (*p, 5), 100);
    // Entries 1 and 5 take 100. The inverted entry 10 takes 127 − 100 = 27.
    EXPECT_EQ (step (*p, 10), 27);

    render (*p, midiOf ({ { M::controllerEvent (3, 20, 10), 0 } }));
    EXPECT_EQ (step (*p, 5), 100) << "wrong channel";
    // Entry 10 takes 127 − 10 = 117.
    EXPECT_EQ (step (*p, 10), 117);

    p->midiMap[5] = { 20, 0, 64, 64, {} };    // empty range ends the handling here
    render (*p, midiOf ({ { M::controllerEvent (1, 20, 50), 0 } }));
    EXPECT_EQ (step (*p, 1), 50);
    EXPECT_EQ (step (*p, 5), 100);
    // Entry 10 stays at 117 instead of 127 − 50 = 77. Handling stopped at entry 5's empty range,
    // so later indices are not reached.
    EXPECT_EQ (step (*p, 10), 117);
}

TEST_F (Block, AllNotesOffControllersChangeNoParameter)
{
    // Controllers 120 and 123, all sound off and all notes off in MIDI, are checked both as a
    // mapping and while learn is armed.
    for (int controller : { 120, 123 })
    {
        auto p = makeProcessor();
        p->midiMap[0] = { controller, 0, 0, 127, {} };
        p->midiLearnIndex = 3;
        render (*p, midiOf ({ { M::controllerEvent (1, controller, 0), 0 } }));
        EXPECT_EQ (step (*p, 0), parameterTable[0].defaultStep) << controller;
        EXPECT_EQ (p->midiMap[3].cc, -1) << "not learned";
    }
}

TEST_F (Block, MidiLearnTakesControllerAndChannelAndAppliesAtOnce)
{
    auto p = makeProcessor();
    p->midiLearnIndex = 5;
    // The learned controller and channel take effect in the same block, setting step 127.
    render (*p, midiOf ({ { M::controllerEvent (2, 74, 127), 0 } }));
    EXPECT_EQ (p->midiMap[5].cc, 74);
    EXPECT_EQ (p->midiMap[5].channel, 2);
    EXPECT_EQ (step (*p, 5), 127);

    render (*p, midiOf ({ { M::controllerEvent (2, 71, 0), 0 } }));
    EXPECT_EQ (p->midiMap[5].cc, 71) << "learning goes on until the editor ends it";
    EXPECT_EQ (p->midiLearnIndex, 5);

    p->settingChanged (settingMidiChannel, 4);
    // The message is on channel 2 and the setting is channel 4, so it is filtered before learning.
    render (*p, midiOf ({ { M::controllerEvent (2, 9, 0), 0 } }));
    EXPECT_EQ (p->midiMap[5].cc, 71) << "a filtered message is not learned";

    p->midiLearnIndex = 99;   // nonsense from outside is ignored
    // No expectation follows: the block just has to complete.
    render (*p, midiOf ({ { M::controllerEvent (4, 9, 0), 0 } }));
}

TEST_F (Block, ProgramChangeAppliesTheBankProgramUnlessAStateWasJustRestored)
{
    // writeBank prepares bank content before the processor is made. After program change 6, the
    // volume step is 100 and the program is named "Misc 6".
    writeBank (0, "Misc", 0, 100);
    auto p = makeProcessor();
    p->params[0]->setValue (0.0f);
    render (*p, midiOf ({ { M::programChange (1, 6), 0 } }));
    EXPECT_EQ (p->getCurrentProgram(), 6);
    EXPECT_EQ (step (*p, 0), 100);
    EXPECT_EQ (p->getProgramName (6), "Misc 6");

    juce::MemoryBlock state;
    p->getStateInformation (state);
    p->setStateInformation (state.getData(), (int) state.getSize());
    p->params[0]->setValue (0.0f);
    // Advances the fixture's clock to 100 ms after the state was restored.
    nowMs += 100;
    render (*p, midiOf ({ { M::programChange (1, 9), 0 } }));
    EXPECT_EQ (p->getCurrentProgram(), 9);
    EXPECT_EQ (step (*p, 0), 0) << "within 200 ms only the index moves";
}

TEST_F (Block, SuspendedBlocksAreSilentAndIgnoreMidiButStillDispatchNotes)
{
    auto p = makeProcessor();
    p->suspended = true;
    std::vector<float> out;
    // While suspended the output is silent and the program change is ignored, yet the note is
    // still held.
    render (*p, midiOf ({ { M::noteOn (1, 60, vel (100)), 0 }, { M::programChange (1, 4), 0 } }), &out);
    EXPECT_TRUE (silent (out));
    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_TRUE (p->synth->voiceAllocator->isNoteHeld (60));
}

TEST_F (Block, StepsBeyondAParameterRangeNeverReachTheEngine)
{
    auto p = makeProcessor();
    struct Case { int index; float value; int engine; };
    // Values beyond a range reach the engine held within it: 5.0 on index 2 arrives as 2, −3 on
    // index 27 as 0, 1e30 on volume as 127, and NaN as 0.
    for (auto c : { Case { 2, 5.0f, 2 }, Case { 27, -3.0f, 0 }, Case { 0, 1.0e30f, 127 }, Case { 22, std::nanf (""), 0 } })
    {
        p->params[c.index]->setValue (c.value);
        render (*p, {}, nullptr, 16);
        EXPECT_EQ (p->synth->lastValue[c.index], c.engine) << parameterTable[c.index].id;
    }
}

TEST_F (Block, TheScopeShowsEachBlockAndTheLatestSamplesOfALongerOne)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 64);
    render (*p, midiOf ({ { M::noteOn (1, 60, vel (100)), 0 } }), nullptr, 64);

    struct Case { int block; int shown; };
    // With 64 prepared, the scope shows the last min(block, 64) samples: 1000 and 65 show 64,
    // while 16 shows 16.
    for (auto c : { Case { 64, 64 }, Case { 16, 16 }, Case { 1000, 64 }, Case { 65, 64 }, Case { 64, 64 } })
    {
        std::vector<float> out;
        render (*p, {}, &out, c.block);
        ASSERT_FALSE (silent (out));
        ASSERT_EQ (p->scopeBuffer.getNumSamples(), c.shown) << c.block;
        EXPECT_EQ (std::vector<float> (p->scopeBuffer.getReadPointer (0), p->scopeBuffer.getReadPointer (0) + c.shown),
                   std::vector<float> (out.end() - c.shown, out.end())) << c.block;
    }
}

TEST_F (Block, OddBuffersAreHandled)
{
    auto p = makeProcessor();
    juce::MidiBuffer midi;
    midi.addEvent (M::noteOn (1, 60, vel (100)), 0);

    // A mono 64-sample buffer, a stereo buffer with no samples, and a buffer with no channels but
    // 32 samples.
    juce::AudioBuffer<float> mono (1, 64), empty (2, 0), none (0, 32);
    p->processBlock (mono, midi);
    p->processBlock (empty, midi);
    p->processBlock (none, midi);
    // The scope takes the last block's sample count even when that block had no channels.
    EXPECT_EQ (p->scopeBuffer.getNumSamples(), 32);

    const juce::uint8 junk[] = { 0x90, 0xff, 0xff };   // data bytes with the top bit set
    midi.addEvent (junk, 3, 0);
    // No expectation follows: the block just has to complete.
    p->processBlock (mono, midi);
}
