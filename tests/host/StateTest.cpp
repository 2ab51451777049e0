#include "HostFixture.h"

#include <params/ParameterTable.h>
#include <tools/pluginhost/PluginState.h>

#include <juce_events/juce_events.h>

#include <random>

namespace
{
// A processed block, then the host's message thread, which takes in what the plug-in reported.
void playABlock (LoadedPlugin& plugin)
{
    render (plugin, {}, 512, 512);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

// A state that differs from a fresh instance's in program and several parameters. The chunk
// keeps steps, so the values sit on steps for the state to read back byte for byte.
juce::MemoryBlock editedState (LoadedPlugin& plugin)
{
    // As in a playing host, the program change meets a processed block before the edits.
    plugin.prepare (44100, 512);
    plugin.setCurrentProgram (3);
    playABlock (plugin);
    for (auto [id, step] : { std::pair { "volume", 31 }, { "filterfreq", 100 }, { "lfowave", 3 }, { "boost", 127 } })
    {
        const int i = paramIndexFromId (id);
        plugin.setParameter (i, valueFromStep (parameterTable[i].max, step));
    }
    return plugin.getState();
}

// The host's view of the parameters. Changes that the plug-in makes itself (a program applied
// during a host call) reach a VST3 host with the next processed block, as in a running host.
void expectSameParameters (LoadedPlugin& a, LoadedPlugin& b)
{
    for (auto* p : { &a, &b })
    {
        p->prepare (44100, 512);
        playABlock (*p);
    }

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (stepFromValue (parameterTable[i].max, a.getParameter (i)),
                   stepFromValue (parameterTable[i].max, b.getParameter (i))) << parameterTable[i].id;
}

void expectStillWorks (LoadedPlugin& plugin)
{
    auto out = render (plugin, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } }, 2048, 512);
    for (float x : out.left)
        ASSERT_TRUE (std::isfinite (x));
    plugin.getState();
}
}

TEST_P (HostTest, StateRestoresIntoAFreshInstanceByteForByte)
{
    auto first = load(), second = load();
    ASSERT_TRUE (first != nullptr && second != nullptr);

    auto saved = editedState (*first);
    ASSERT_NE (PluginState::processorXml (saved), nullptr);

    second->setState (saved);
    EXPECT_EQ (second->getState(), saved);
    expectSameParameters (*first, *second);
}

TEST (HostState, TheVst3BuildTakesOverTheVst2BuildsState)
{
    TempHome home;
    juce::String error;
    auto vst2 = loadPlugin (juce::File (vst2Build.path), error);
    auto vst3 = loadPlugin (juce::File (vst3Build.path), error);
    ASSERT_TRUE (vst2 != nullptr && vst3 != nullptr) << error;

    auto chunk = editedState (*vst2);
    vst3->setState (PluginState::wrapVst2ChunkForVst3 (chunk, (int32_t) juce::ByteOrder::bigEndianInt ("Qvzk"), 0x030100));

    EXPECT_EQ (PluginState::processorChunk (vst3->getState()), PluginState::processorChunk (chunk));
    expectSameParameters (*vst2, *vst3);
}

TEST_P (HostTest, HostileStateNeverBreaksThePlugin)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (44100, 512);

    const auto valid = plugin->getState();
    const int chunkStart = PluginState::processorChunkOffset (valid);
    ASSERT_GE (chunkStart, 0);
    ASSERT_GT (PluginState::processorChunk (valid).getSize(), 8u);

    std::vector<juce::MemoryBlock> states;

    std::mt19937 random (4);
    for (size_t size : { 0, 1, 4, 8, 9, 16, 160, 177, 1000, 100000 })
    {
        juce::MemoryBlock noise (size);
        for (size_t i = 0; i < size; ++i)
            noise[i] = (char) random();
        states.push_back (noise);
    }

    // Every cut inside the record's header, then a sample of longer ones. The framework's
    // VST3 client reads its own 'VstW' and fxBank headers without checking their length,
    // so VST3 cuts start after them.
    for (size_t cut = (size_t) chunkStart; cut < valid.getSize(); cut += cut < (size_t) chunkStart + 64 ? 1 : 97)
        states.emplace_back (valid.getData(), cut);

    // Record lengths that claim more than there is, or less than nothing.
    for (uint32_t claim : { 0x7fffffffu, 0xffffffffu, 0x80000000u, 0u, 1u })
    {
        auto bad = valid;
        auto* length = static_cast<char*> (bad.getData()) + chunkStart + 4;
        for (int i = 0; i < 4; ++i)
            length[i] = (char) (claim >> (8 * i));
        states.push_back (bad);
    }

    // The VST3 wrapper's own counts (fxBank byteSize and chunk size) claiming too much.
    if (chunkStart > 0)
    {
        for (int field : { 16 + 4, 16 + 156 })
        {
            auto bad = valid;
            auto* count = static_cast<unsigned char*> (bad.getData()) + field;
            count[0] = 0x7f;
            count[1] = count[2] = count[3] = 0xff;
            states.push_back (bad);
        }
    }

    for (auto& state : states)
    {
        SCOPED_TRACE (testing::Message() << state.getSize() << " bytes");
        plugin->setState (state);
        expectStillWorks (*plugin);
    }

    // And it still takes a good state afterwards.
    plugin->setState (valid);
    EXPECT_EQ (plugin->getState(), valid);
}
