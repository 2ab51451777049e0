/*
 * Exercises the host side of parameters and programs on each build: automation that changes the
 * level, value texts, a host's reset to defaults, and program changes made by the host and by
 * MIDI. The reset and program checks process a block before reading back, so changes the plug-in
 * applies while processing are seen.
 */
#include "HostFixture.h"

#include <params/ParameterTable.h>
#include <tools/pluginhost/PluginState.h>

#include <juce_events/juce_events.h>

namespace
{
int programInState (LoadedPlugin& plugin)
{
    auto xml = PluginState::processorXml (plugin.getState());
    auto* program = xml != nullptr ? xml->getChildByName ("PROGRAM") : nullptr;
    // Gives -1 when the state has no processor XML, no PROGRAM element, or no NUMBER attribute, so
    // a missing program never matches a real number.
    return program != nullptr ? program->getIntAttribute ("NUMBER", -1) : -1;
}

float noteLevel (LoadedPlugin& plugin)
{
    auto out = render (plugin, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                                 { 20000, juce::MidiMessage::noteOff (1, 60) } }, 30000, 512);
    // The RMS covers samples 2000 to 20000: the first 2000 samples are left out, and the range
    // ends at the note-off.
    return rms (out.left, 2000, 20000);
}
}

TEST_P (HostTest, HostAutomationChangesTheSound)
{
    // Two instances, so each level comes from a fresh instance at its own volume.
    auto loud = load(), quiet = load();
    ASSERT_TRUE (loud != nullptr && quiet != nullptr);
    loud->prepare (44100, 512);
    quiet->prepare (44100, 512);

    const int volume = paramIndexFromId ("volume");
    loud->setParameter (volume, 1.0f);
    quiet->setParameter (volume, 0.2f);

    EXPECT_FLOAT_EQ (loud->getParameter (volume), 1.0f);
    EXPECT_GT (noteLevel (*loud), 1.5f * noteLevel (*quiet));
}

TEST_P (HostTest, ValueTextsAreTheNormalisedValueWithTwoDecimals)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    struct Case { const char* id; float value; const char* text; };
    // The text is the normalised value, whatever the parameter: 0.25 on lforate reads "0.25".
    for (auto c : { Case { "volume", 0.5f, "0.50" }, Case { "waveform1", 1.0f, "1.00" },
                    Case { "boost", 0.0f, "0.00" }, Case { "lforate", 0.25f, "0.25" } })
    {
        const int index = paramIndexFromId (c.id);
        plugin->setParameter (index, c.value);
        EXPECT_EQ (plugin->getParameterText (index), c.text) << c.id;
    }
}

TEST_P (HostTest, AHostsResetPutsEveryParameterBackAtItsInitialValue)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (44100, 512);

    for (int i = 0; i < numParameters; ++i)
    {
        SCOPED_TRACE (parameterTable[i].id);
        // The initial value comes from the table's max and default step, the same values the
        // plug-in is expected to start from.
        const auto initial = valueFromStep (parameterTable[i].max, parameterTable[i].defaultStep);
        const auto reported = plugin->getParameterDefault (i);

        if (reported.has_value())
        {
            EXPECT_NEAR (*reported, initial, 1.0e-6f);
        }

        // The reset gesture: the host sets the default it knows (a VST2 host, the value at load).
        plugin->setParameter (i, 1.0f - initial);
        plugin->setParameter (i, reported.value_or (initial));
        // A processed block before reading back lets changes the plug-in applies during processing
        // reach the host.
        render (*plugin, {}, 512, 512);
        EXPECT_NEAR (plugin->getParameter (i), initial, 1.0e-6f);
        // juce::String with two decimals, so an initial of 0.25 must read "0.25".
        EXPECT_EQ (plugin->getParameterText (i), juce::String (initial, 2));
    }
}

TEST_P (HostTest, ProgramChangesFromTheHostAndByMidi)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (44100, 256);

    plugin->setCurrentProgram (5);
    EXPECT_EQ (plugin->getCurrentProgram(), 5);
    // The saved state must record the program as well as the host's view of it.
    EXPECT_EQ (programInState (*plugin), 5);

    // Program change 9 on channel 1 arrives at sample 100, inside the first of two 256-sample
    // blocks.
    render (*plugin, { { 100, juce::MidiMessage::programChange (1, 9) } }, 512, 256);
    EXPECT_EQ (programInState (*plugin), 9);
    // The VST3 client tells the host about the change from its message thread, a moment later.
    for (int wait = 0; wait < 100 && plugin->getCurrentProgram() != 9; ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (plugin->getCurrentProgram(), 9);
}
