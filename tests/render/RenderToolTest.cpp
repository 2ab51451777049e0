// Runs the built zanthor-render end to end: a MIDI file written here goes in, a WAV comes out.

#include <juce_audio_formats/juce_audio_formats.h>

#include <core/BankFile.h>
#include <support/TempFolder.h>
#include <support/ToolRun.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

ToolRun runRender (const juce::StringArray& args)
{
    // ZK_RENDER_EXE is the path of the built tool; runTool runs it with the given arguments and
    // gives back its exit code and output.
    juce::StringArray command { ZK_RENDER_EXE };
    command.addArray (args);
    return runTool (command);
}

juce::MidiMessage at (juce::MidiMessage m, double seconds)
{
    // At the default 120 BPM a second is two beats, so with 960 ticks per beat 0.3 s becomes 576
    // ticks.
    m.setTimeStamp (seconds * 960.0 * 2.0);   // 960 ticks per beat at the default 120 BPM
    return m;
}

// A chord struck with the pedal down, a bend, the pedal up: 1 s long.
void writeShortSong (const juce::File& file)
{
    juce::MidiMessageSequence s;
    // Controller 64 is the sustain pedal: 127 presses it at the start, and 0 releases it at 0.8 s.
    s.addEvent (at (juce::MidiMessage::controllerEvent (1, 64, 127), 0.0));
    for (int n : { 48, 55, 60, 64 })
    {
        s.addEvent (at (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), 0.0));
        s.addEvent (at (juce::MidiMessage::noteOff (1, n), 0.3));
    }
    // The bend is on channel 2 while the notes are on channel 1; 8192 at 1.0 s returns the wheel
    // to centre and is the song's last event.
    s.addEvent (at (juce::MidiMessage::pitchWheel (2, 12000), 0.5));
    s.addEvent (at (juce::MidiMessage::controllerEvent (1, 64, 0), 0.8));
    s.addEvent (at (juce::MidiMessage::pitchWheel (2, 8192), 1.0));
    // sort() puts the events in time order, since each note-off was added before the next note-on.
    s.sort();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (s);
    juce::FileOutputStream out (file);
    // A failed ASSERT in a void helper returns only from the helper; the calling test carries on
    // but is already marked failed.
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (midi.writeTo (out));
}

} // namespace

TEST (RenderTool, RendersAMidiFileToASoundingStereoFloatWav)
{
    TempFolder folder;
    const auto song = folder.folder.getChildFile ("song.mid");
    const auto wavFile = folder.folder.getChildFile ("song.wav");
    writeShortSong (song);

    const auto run = runRender ({ "--midi", song.getFullPathName(), "--rate", "48000", "--tail", "0.5",
                                "--param", "maxvoices=8", "--out", wavFile.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The last event at 1.0 s is sample 48000; adding one sample and the 0.5 s tail gives 72001
    // samples, which the tool reports as 1.50 s.
    EXPECT_TRUE (run.output.contains ("1.50 s rendered")) << run.output;
    EXPECT_TRUE (run.output.contains ("dBFS")) << run.output;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (wavFile.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->lengthInSamples, 48000 + 1 + 24000) << "last event + 1 sample + the tail";

    const int n = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> audio (2, n);
    reader->read (&audio, 0, n, 0, true, true);
    float peak = 0.0f;
    for (int t = 0; t < n; ++t)
    {
        const float l = audio.getSample (0, t);
        ASSERT_TRUE (std::isfinite (l)) << "sample " << t;
        // Both channels must match exactly, so the tool writes the same sample to left and right.
        ASSERT_EQ (l, audio.getSample (1, t)) << "both channels carry the engine's sample, sample " << t;
        peak = std::max (peak, std::abs (l));
    }
    EXPECT_GT (peak, 0.01f) << "the chord must sound";
    EXPECT_LT (peak, 1.0f) << "and stay below full scale";
    // The window starts at sample 4800 (0.1 s) and spans 9600 samples, up to 0.3 s where the
    // note-offs fall.
    EXPECT_GT (audio.getRMSLevel (0, 4800, 9600), 0.001f) << "sounding while the pedal holds the chord";
}

float rmsOf (const juce::File& wavFile)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (wavFile.createInputStream().release(), true));
    // Returning -1 for an unreadable file makes the caller's comparisons fail instead of crashing.
    if (reader == nullptr)
        return -1.0f;
    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    // Only the left channel is measured.
    return audio.getRMSLevel (0, 0, audio.getNumSamples());
}

TEST (RenderTool, PlaysProgramsFromBankAndProgramFiles)
{
    TempFolder folder;
    const auto song = folder.folder.getChildFile ("song.mid");
    writeShortSong (song);

    std::vector<ProgramRecord> bank ((size_t) bankProgramCount);
    for (int n = 0; n < bankProgramCount; ++n)
        makeInitProgram (bank[(size_t) n], n);
    bank[5].params[0].value = 127;                       // loud
    ProgramRecord quiet = bank[0];
    // The program file holds a copy of program 0 with parameter 0 lowered to 10.
    quiet.params[0].value = 10;

    const auto bankFile = folder.folder.getChildFile ("b.ZanthorBank");
    const auto programFile = folder.folder.getChildFile ("q.ZanthorProgram");
    ASSERT_EQ (saveBankFile (bankFile, true, bank.data()), BankSaveResult::written);
    ASSERT_TRUE (saveProgramFile (programFile, quiet));

    const auto loud = folder.folder.getChildFile ("loud.wav"), soft = folder.folder.getChildFile ("soft.wav");
    auto run = runRender ({ "--midi", song.getFullPathName(), "--bank", bankFile.getFullPathName(), "--program", "5",
                          "--block", "64", "--out", loud.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    run = runRender ({ "--midi", song.getFullPathName(), "--program-file", programFile.getFullPathName(),
                     "--out", soft.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    EXPECT_GT (rmsOf (soft), 0.0f);
    // A factor of 4 in RMS is about 12 dB between program 5 from the bank and the program file.
    EXPECT_GT (rmsOf (loud), 4.0f * rmsOf (soft));
}

TEST (RenderTool, FailsWithAClearMessageAndWritesNothing)
{
    TempFolder folder;
    const auto out = folder.folder.getChildFile ("out.wav").getFullPathName();
    const auto garbage = folder.folder.getChildFile ("garbage.mid");
    garbage.replaceWithText ("this is not MIDI");

    // A note-off two hours in: such a file is far more likely broken than meant.
    const auto endless = folder.folder.getChildFile ("endless.mid");
    {
        juce::MidiMessageSequence s;
        s.addEvent (at (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0));
        // 7200 s at 120 BPM is 14400 beats, far past the tool's 60-minute limit.
        s.addEvent (at (juce::MidiMessage::noteOff (1, 60), 7200.0));
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (s);
        juce::FileOutputStream stream (endless);
        ASSERT_TRUE (midi.writeTo (stream));
    }

    struct Case { juce::StringArray args; const char* message; };
    const Case cases[] = {
        { { "--bogus", "--out", out }, "unknown option '--bogus'" },
        { { "--param", "nosuch=1", "--out", out }, "unknown parameter id 'nosuch'" },
        { { "--param", "filtertype=3", "--out", out }, "step 3 is outside 0..2" },
        { { "--midi", folder.folder.getChildFile ("missing.mid").getFullPathName(), "--out", out }, "no such file" },
        { { "--midi", garbage.getFullPathName(), "--out", out }, "not a valid standard MIDI file" },
        { { "--midi", endless.getFullPathName(), "--out", out }, "lasts longer than 60 minutes" },
        { { "--tail", "0", "--out", folder.folder.getChildFile ("no/such/dir/x.wav").getFullPathName() }, "does not exist" },
        { { "--bank", garbage.getFullPathName(), "--program", "0", "--out", out }, "is not a bank file" },
        { { "--program-file", garbage.getFullPathName(), "--out", out }, "is not a program file" },
    };

    // Each failing run must exit non-zero without crashing, name its problem in the output and
    // leave out.wav absent. This includes the cases that fail only after reading their input
    // files.
    for (const auto& c : cases)
    {
        const auto run = runRender (c.args);
        EXPECT_NE (run.exitCode, 0) << c.message;
        EXPECT_FALSE (run.crashed()) << c.message;
        EXPECT_TRUE (run.output.contains (c.message)) << "got: " << run.output << "\nwanted: " << c.message;
        EXPECT_FALSE (juce::File (out).exists()) << c.message;
    }
}
