/*
 * Plays notes through each build at 44.1, 48 and 96 kHz, in blocks of 1, 64, 511 and 4096 samples,
 * starting on init programs. Middle C must sound at 130.9 Hz on both channels alike and fall
 * silent after its release. A note on the last sample of a block must render just like one on its
 * first sample. The VST2 build must also survive blocks 1000 samples longer than it was told.
 * SoundTest's load prepares each instance at the parameter's rate and block size before returning
 * it.
 */
#include "HostFixture.h"

#include <cmath>

namespace
{
struct Setting
{
    Deliverable deliverable;
    double rate;
    int blockSize;
};

// GoogleTest prints a parameter with this on failure, e.g. the build's name followed by "48000 Hz,
// blocks of 64".
std::ostream& operator<< (std::ostream& os, const Setting& s)
{
    return os << s.deliverable.name << " " << s.rate << " Hz, blocks of " << s.blockSize;
}

class SoundTest : public testing::TestWithParam<Setting>
{
protected:
    std::unique_ptr<LoadedPlugin> load()
    {
        juce::String error;
        auto plugin = loadPlugin (juce::File (GetParam().deliverable.path), error);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            plugin->prepare (GetParam().rate, GetParam().blockSize);
        return plugin;
    }

    // The tuning and release are those of the init program; what program 0 of the factory bank
    // sounds like is the factory banks' own check (tests/banks).
    TempHome home { TempHome::BankZero::initPrograms };
};

bool allFinite (const std::vector<float>& s)
{
    return std::all_of (s.begin(), s.end(), [] (float x) { return std::isfinite (x); });
}
}

TEST_P (SoundTest, MiddleCPlaysAnOctaveBelowConcertPitchAndStopsAfterRelease)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const double rate = GetParam().rate;
    // The note-off comes at 0.5 s and the render ends at 3.5 s: at 48 kHz that is 24000 and 168000
    // samples.
    const int noteOff = (int) (0.5 * rate), total = (int) (3.5 * rate);
    auto out = render (*plugin, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                                  { noteOff, juce::MidiMessage::noteOff (1, 60) } },
                       total, GetParam().blockSize);

    ASSERT_TRUE (allFinite (out.left));
    EXPECT_EQ (out.left, out.right) << "the mono signal goes to both channels";
    EXPECT_GT (peak (out.left, 0, (size_t) noteOff), 0.01f);
    // The pitch is measured between 0.1 and 0.45 s, while the note is held. The tolerance of 1.3
    // Hz, about 1 %, accepts 129.6 to 132.2 Hz.
    EXPECT_NEAR (estimatePitch (out.left, (size_t) (0.1 * rate), (size_t) (0.45 * rate), rate), 130.9, 1.3);
    // The last half second, from 3.0 s to the end, must stay under 1e-4.
    EXPECT_LT (peak (out.left, (size_t) (3.0 * rate), (size_t) total), 1.0e-4f) << "silence after release";
}

// Only blocks of two samples or more have a later offset.
class LateNoteTest : public SoundTest {};

TEST_P (LateNoteTest, ANoteLateInTheBlockSoundsFromItsFirstSample)
{
    const int block = GetParam().blockSize;

    // At least 4096 samples, and at least four blocks: blocks of 4096 render 16384 samples.
    const int length = std::max (block * 4, 4096);
    auto early = load(), late = load();
    ASSERT_TRUE (early != nullptr && late != nullptr);

    auto a = render (*early, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } }, length, block);
    // With blocks of 64 the note comes at offset 63, the last sample of the first block.
    auto b = render (*late, { { block - 1, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } }, length, block);

    EXPECT_GT (peak (b.left, 0, (size_t) block), 0.0f);
    // Every sample must match the early render within 1e-6. The late note's output therefore
    // starts at the block's first sample, just as if it had arrived at offset 0.
    for (size_t i = 0; i < a.left.size(); ++i)
        ASSERT_NEAR (a.left[i], b.left[i], 1.0e-6f) << "sample " << i;
}

// A VST3 host must not exceed the block size it set up (maxSamplesPerBlock), and the
// framework's VST3 client copies each block into buffers of exactly that size; only the VST2
// interface leaves a host free to send longer blocks than it announced.
TEST (HostSound, TheVst2BuildSurvivesBlocksLargerThanAnnounced)
{
    // Each announced size is followed by blocks 1000 samples longer. An announced 64 gets blocks
    // of 1064, four of them, 4256 samples in all.
    TempHome home;
    for (int announced : { 1, 64, 511, 4096 })
    {
        juce::String error;
        auto plugin = loadPlugin (juce::File (vst2Build.path), error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepare (44100, announced);

        auto out = render (*plugin, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } },
                           4 * (announced + 1000), announced + 1000);
        EXPECT_TRUE (allFinite (out.left)) << announced;
        EXPECT_EQ (out.left, out.right) << announced;
        EXPECT_GT (peak (out.left, 0, out.left.size()), 0.01f) << announced;
    }
}

// Both builds times three rates times four blocks makes 24 settings. A smallest block of 2 drops
// block size 1, leaving 18.
static std::vector<Setting> settings (int smallestBlock)
{
    std::vector<Setting> result;
    for (auto d : { vst3Build, vst2Build })
        for (double rate : { 44100.0, 48000.0, 96000.0 })
            for (int block : { 1, 64, 511, 4096 })
                if (block >= smallestBlock)
                    result.push_back ({ d, rate, block });
    return result;
}

static std::string settingName (const testing::TestParamInfo<Setting>& p)
{
    // Name, whole-hertz rate and block size joined by underscores, since GoogleTest names take
    // only letters, digits and underscores.
    return std::string (p.param.deliverable.name) + "_" + std::to_string ((int) p.param.rate)
           + "Hz_" + std::to_string (p.param.blockSize);
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, SoundTest, testing::ValuesIn (settings (1)), settingName);
// The same settings without block size 1, where no later offset exists inside a block.
INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, LateNoteTest, testing::ValuesIn (settings (2)), settingName);
