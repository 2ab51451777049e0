/*
 * Checks what a host reads from each deliverable before it plays a note: name, vendor, category,
 * MIDI input, channel counts, the table's parameters by name at the first indices, and 128 named
 * programs. The suite is instantiated once for the VST3 build and once for the VST2 build, and
 * each instance is named after its deliverable.
 */
#include "HostFixture.h"

#include <params/ParameterTable.h>

TEST_P (HostTest, IdentifiesItselfAsTheSynth)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Zanthor-kyx");
    EXPECT_EQ (plugin->getVendor(), "Orvalis");
    // The expected category depends on the format: "Instrument|Synth" for VST3, "Synth" for the
    // other build.
    EXPECT_EQ (plugin->getCategory(), juce::String (GetParam().name) == "VST3" ? "Instrument|Synth" : "Synth");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_EQ (plugin->getNumOutputChannels(), 2);
    EXPECT_EQ (plugin->getNumInputChannels(), 2) << "a stereo input, never read";
}

TEST_P (HostTest, ShowsTheTableParametersFirstByName)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // The VST3 client adds bypass, program and MIDI-controller parameters after ours.
    if (juce::String (GetParam().name) == "VST2")
    {
        EXPECT_EQ (plugin->getNumParameters(), numParameters);
    }
    // For VST3, at least the table's count is required. Either way, indices 0 to numParameters - 1
    // must carry the table's names in order.
    ASSERT_GE (plugin->getNumParameters(), numParameters);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (plugin->getParameterName (i), parameterTable[i].name) << "parameter " << i;
}

TEST_P (HostTest, EveryProgramHasAName)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    ASSERT_EQ (plugin->getNumPrograms(), 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_TRUE (plugin->getProgramName (i).isNotEmpty()) << "program " << i;
}

// Test names take the deliverable's name, so a failure shows which build it came from.
INSTANTIATE_TEST_SUITE_P (Deliverables, HostTest, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
