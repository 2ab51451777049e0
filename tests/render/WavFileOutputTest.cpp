/*
 * Tests WavFileOutput, which is opened on a target file and sample rate, takes blocks through
 * write() and commits them with finish(). error() and finish() return an empty text on success.
 * Checks cover exact 32-bit float stereo output and errors reported at construction for places
 * that cannot be written. They also check that an existing target survives when finish() is never
 * called.
 */
#include <WavFileOutput.h>

#include <gtest/gtest.h>
#include <support/TempFolder.h>

namespace
{

juce::AudioBuffer<float> ramp (int n)
{
    juce::AudioBuffer<float> b (2, n);
    for (int t = 0; t < n; ++t)
    {
        b.setSample (0, t, (float) t / (float) n);
        b.setSample (1, t, -(float) t / (float) n);
    }
    return b;
}

} // namespace

TEST (WavFileOutput, WritesTwoChannelFloatSamplesExactly)
{
    TempFolder folder;
    const auto target = folder.folder.getChildFile ("x.wav");
    {
        WavFileOutput out (target, 48000.0);
        ASSERT_EQ (out.error(), "");
        ASSERT_TRUE (out.write (ramp (100)));
        // The second write appends: its 50 samples follow the first 100, giving 150 in all.
        ASSERT_TRUE (out.write (ramp (50)));
        ASSERT_EQ (out.finish(), "");
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (target.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    ASSERT_EQ (reader->lengthInSamples, 150);

    juce::AudioBuffer<float> back (2, 150);
    reader->read (&back, 0, 150, 0, true, true);
    // 32-bit float storage keeps the written values unchanged, so exact equality holds; sample 149
    // is the second ramp's sample 49.
    EXPECT_EQ (back.getSample (0, 99), 99.0f / 100.0f);
    EXPECT_EQ (back.getSample (1, 149), -49.0f / 50.0f);
    EXPECT_EQ (folder.folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left behind";
}

TEST (WavFileOutput, UnwritablePlacesAreReportedBeforeAnythingIsRendered)
{
    TempFolder folder;
    struct Case { juce::File target; const char* message; };
    const Case cases[] = {
        { folder.folder.getChildFile ("missing/x.wav"), "does not exist" },
        { folder.folder, "it is a folder" },
    };
    for (const auto& c : cases)
    {
        WavFileOutput out (c.target, 44100.0);
        EXPECT_TRUE (out.error().contains (c.message)) << out.error();
        // After a failed open, write() refuses and finish() still reports an error rather than
        // succeeding.
        EXPECT_FALSE (out.write (ramp (10)));
        EXPECT_NE (out.finish(), "");
    }
}

TEST (WavFileOutput, AnUnfinishedRenderLeavesTheOldFileAlone)
{
    TempFolder folder;
    const auto target = folder.folder.getChildFile ("keep.wav");
    ASSERT_TRUE (target.replaceWithText ("precious"));
    {
        WavFileOutput out (target, 44100.0);
        ASSERT_TRUE (out.write (ramp (10)));
        // destroyed without finish(), as when rendering fails half-way
    }
    EXPECT_EQ (target.loadFileAsString(), "precious");
    // One file in the folder means nothing was left beside the untouched target.
    EXPECT_EQ (folder.folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}
