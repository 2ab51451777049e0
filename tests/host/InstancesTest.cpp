/*
 * Loads six instances at once in one process, four rounds over. Each instance must sound from a
 * single note. Afterwards, the user bank file must exist in this test's data folder.
 */
#include "HostFixture.h"

TEST_P (HostTest, ManyInstancesComeAndGoInOneProcess)
{
    for (int round = 0; round < 4; ++round)
    {
        std::vector<std::unique_ptr<LoadedPlugin>> plugins;
        for (int i = 0; i < 6; ++i)
        {
            plugins.push_back (load());
            ASSERT_NE (plugins.back(), nullptr);
            plugins.back()->prepare (48000, 256);
        }

        for (auto& p : plugins)
        {
            // Note 64 starts at sample 10 of 1024 samples, played in blocks of 256 to match
            // prepare.
            auto out = render (*p, { { 10, juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90) } }, 1024, 256);
            EXPECT_GT (peak (out.left, 0, out.left.size()), 0.0f);
        }
    }

    // The instances made and kept their data folder in this HOME only.
    EXPECT_TRUE (home.dataFolder().getChildFile ("USER_Sounds.ZanthorBank").existsAsFile());
}
