/*
 * Runs the command-line render tool as a child process against both builds. Each build renders its
 * demo, and then a MIDI file of six notes written here, into WAV files. Every file must be stereo,
 * louder than 0.05 at its peak and identical on both channels. The two builds' note renders must
 * also agree within 1 % of the VST2 peak. A second test hands the tool paths that are not plug-ins
 * and expects a nonzero exit without a crash, a message, and no output file.
 */
#include "HostFixture.h"

#include <support/TempFolder.h>
#include <support/ToolRun.h>

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
ToolRun runRenderTool (const juce::StringArray& args)
{
    // The tool's path comes first and the test's arguments follow it.
    juce::StringArray command { ZK_RENDER_TOOL };
    command.addArray (args);
    return runTool (command);
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The true lets the reader take the stream and delete it if opening fails. Without a reader
    // the buffer stays empty, so the channel-count assertion fails rather than anything reading
    // past the end.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio;
    if (reader != nullptr)
    {
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        // Reads every sample from the start of the file into the buffer sized to match.
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    return audio;
}

// Notes only: the VST3 interface carries controllers and pitch bend as parameter changes,
// which would make the comparison below about the framework's value round trip.
juce::File writeNotes (const juce::File& file)
{
    juce::MidiMessageSequence track;
    int tick = 0;
    // The notes start 240 ticks apart and each is held for 300, so each overlaps the next by 60
    // ticks. At 480 ticks per quarter, the notes start half a beat apart.
    for (int note : { 48, 55, 60, 64, 67, 72 })
    {
        track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), tick);
        track.addEvent (juce::MidiMessage::noteOff (1, note), tick + 300);
        tick += 240;
    }
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (track);
    // Deleted first because a JUCE FileOutputStream appends to an existing file; a second write
    // would otherwise add a second MIDI file after the first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    midi.writeTo (out);
    return file;
}

bool sameSamples (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    // Compares exact float values. Both buffers must have the given channels, since only the
    // lengths are checked.
    return a.getNumSamples() == b.getNumSamples()
           && std::equal (a.getReadPointer (channelA), a.getReadPointer (channelA) + a.getNumSamples(), b.getReadPointer (channelB));
}
}

TEST (RenderThroughPlugin, BothDeliverablesRenderTheDemoAndTheSameNotesAlike)
{
    TempHome home;
    TempFolder renders;
    const auto folder = renders.folder;
    const auto notes = writeNotes (folder.getChildFile ("notes.mid"));

    std::vector<juce::AudioBuffer<float>> noteRenders;
    for (auto d : { vst3Build, vst2Build })
    {
        for (bool demo : { true, false })
        {
            // The file name is the build's name followed by demo.wav or notes.wav, so all four
            // renders live side by side.
            const auto out = folder.getChildFile (juce::String (d.name) + (demo ? "demo.wav" : "notes.wav"));
            juce::StringArray args { "--plugin", d.path, "--tail", "1", "--out", out.getFullPathName() };
            if (! demo)
                args.addArray ({ "--midi", notes.getFullPathName() });

            auto run = runRenderTool (args);
            ASSERT_EQ (run.exitCode, 0) << d.name << ": " << run.output;

            auto audio = readWav (out);
            ASSERT_EQ (audio.getNumChannels(), 2) << d.name;
            EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.05f) << d.name;
            EXPECT_TRUE (sameSamples (audio, 0, audio, 1)) << d.name << ": both channels carry the mono signal";
            // Only the note renders are kept, in loop order, which puts the VST3 render at index 0
            // and the VST2 render at index 1.
            if (! demo)
                noteRenders.push_back (std::move (audio));
        }
    }

    // The same sources in both formats. The two framework clients do not leave the processor
    // in bit-identical state (the difference starts at the first note, around -90 dB), so the
    // renders must agree within 1 % of their peak rather than bit for bit.
    const auto& vst3 = noteRenders[0];
    const auto& vst2 = noteRenders[1];
    ASSERT_EQ (vst3.getNumSamples(), vst2.getNumSamples());
    float difference = 0;
    for (int i = 0; i < vst3.getNumSamples(); ++i)
        difference = std::max (difference, std::abs (vst3.getSample (0, i) - vst2.getSample (0, i)));
    EXPECT_LT (difference, 0.01f * vst2.getMagnitude (0, 0, vst2.getNumSamples()));
}

TEST (RenderThroughPlugin, AFileThatIsNoPluginEndsWithAMessage)
{
    TempHome home;
    TempFolder renders;
    const auto folder = renders.folder;
    const auto notAPlugin = folder.getChildFile ("fake.so");
    notAPlugin.replaceWithText ("not a library");

    // Three kinds of failure: a text file named like a library, a path that does not exist, and a
    // folder.
    for (auto path : { notAPlugin.getFullPathName(), folder.getChildFile ("missing.vst3").getFullPathName(),
                       folder.getFullPathName() })
    {
        const auto out = folder.getChildFile ("out.wav");
        auto run = runRenderTool ({ "--plugin", path, "--out", out.getFullPathName() });
        EXPECT_NE (run.exitCode, 0) << path;
        // A crash also exits nonzero, so it is checked separately from the exit code.
        EXPECT_FALSE (run.crashed()) << path << ": " << run.output;
        EXPECT_TRUE (run.output.contains ("zanthor-render:")) << run.output;
        // The same out.wav is used in every round, so a file left by any one failure shows up in
        // the rounds after it.
        EXPECT_FALSE (out.exists()) << "no output from a failed render";
    }
}
