/*
 * Checks that scheduleMidiFile flattens a multi-track MIDI file into events at absolute sample
 * positions. It follows tempo changes, keeps tempo events, drops other meta events and keeps file
 * order among events on a shared sample. It also checks that readMidiFile fills a MidiFile and
 * returns an error text, which is empty on success.
 */
#include <MidiSchedule.h>

#include <gtest/gtest.h>

namespace
{

juce::MidiMessage at (juce::MidiMessage m, double ticks)
{
    // The timestamp is in file ticks; the file's 960 ticks per quarter note turn it into time.
    m.setTimeStamp (ticks);
    return m;
}

// Two tracks at 960 ticks per beat: 120 BPM until beat 2 (1 s), then 60 BPM.
juce::MidiFile twoTrackFile()
{
    juce::MidiMessageSequence conductor, notes;
    conductor.addEvent (at (juce::MidiMessage::textMetaEvent (3, "title"), 0));
    conductor.addEvent (at (juce::MidiMessage::tempoMetaEvent (500000), 0));
    // 1920 ticks is two beats at 500000 µs per beat (120 BPM), so the change to 60 BPM falls at
    // exactly 1 s.
    conductor.addEvent (at (juce::MidiMessage::tempoMetaEvent (1000000), 1920));
    notes.addEvent (at (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0));
    notes.addEvent (at (juce::MidiMessage::noteOff (1, 60), 960));        // 0.5 s
    notes.addEvent (at (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 960));
    // Added out of order; sort() below moves it to tick 1.
    notes.addEvent (at (juce::MidiMessage::pitchWheel (1, 9000), 1));      // 1/1920 s
    notes.addEvent (at (juce::MidiMessage::noteOff (2, 60), 2880));       // 1 s + 1 beat at 60 = 2 s
    notes.sort();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (conductor);
    file.addTrack (notes);
    return file;
}

} // namespace

TEST (MidiSchedule, PlacesEveryEventOnItsSampleThroughTempoChanges)
{
    struct Case { double rate; std::vector<juce::int64> positions; };
    // Expected order: conductor tempo, note-on, pitch wheel, note-off, note-on, tempo, note-off,
    // with the title text gone. The wheel's 1/1920 s is 22.97 samples at 44100 and lands on 23,
    // not the 22 that truncation would give; at 48000 it is exactly 25.
    const Case cases[] = {
        { 44100.0, { 0, 0, 23, 22050, 22050, 44100, 88200 } },
        { 48000.0, { 0, 0, 25, 24000, 24000, 48000, 96000 } },
    };

    for (const auto& c : cases)
    {
        const auto events = scheduleMidiFile (twoTrackFile(), c.rate);
        std::vector<juce::int64> positions;
        for (const auto& e : events)
            positions.push_back (e.samplePosition);
        EXPECT_EQ (positions, c.positions) << c.rate;
    }
}

TEST (MidiSchedule, KeepsTempoDropsOtherMetaAndKeepsFileOrderWithinASample)
{
    const auto events = scheduleMidiFile (twoTrackFile(), 44100.0);
    ASSERT_EQ (events.size(), 7u);
    EXPECT_TRUE (events[0].message.isTempoMetaEvent()) << "the conductor track comes first at sample 0";
    EXPECT_TRUE (events[1].message.isNoteOn());
    EXPECT_TRUE (events[2].message.isPitchWheel());
    EXPECT_TRUE (events[3].message.isNoteOff()) << "the note-off written before the note-on stays before it";
    EXPECT_TRUE (events[4].message.isNoteOn());
    EXPECT_TRUE (events[5].message.isTempoMetaEvent());
    EXPECT_TRUE (events[6].message.isNoteOff());
}

TEST (MidiSchedule, ReadingReportsMissingAndBrokenFiles)
{
    juce::MidiFile file;
    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zk-no-such.mid");
    EXPECT_TRUE (readMidiFile (missing, file).contains ("no such file"));

    juce::TemporaryFile garbage (".mid");
    garbage.getFile().replaceWithText ("MThd but not really a MIDI file");
    EXPECT_TRUE (readMidiFile (garbage.getFile(), file).contains ("not a valid standard MIDI file"));

    juce::TemporaryFile good (".mid");
    {
        juce::FileOutputStream out (good.getFile());
        ASSERT_TRUE (twoTrackFile().writeTo (out));
    }
    EXPECT_EQ (readMidiFile (good.getFile(), file), "");
    EXPECT_EQ (file.getNumTracks(), 2);
}
