/*
 * Tests MidiFilePlayer by rendering successive blocks and recording each message as its block
 * number, its sample offset inside that block and a short description. The player is built from
 * TimedMidi events, a length in samples and a repeat flag, and it spreads events over the blocks.
 * When repeating, it starts the file again at each multiple of the length, and with a zero length
 * it plays the file only once. Tempo events go to the onTempo callback instead of the buffer. The
 * last test writes a real MIDI file and reads it back through loadMidiFilePlayer, which returns an
 * empty string on success or an error message.
 */
#include <MidiFilePlayer.h>

#include <gtest/gtest.h>

namespace
{
    struct Played
    {
        int block, offset;
        juce::String what;

        // Records compare field by field, so EXPECT_EQ on vectors shows which event differs.
        bool operator== (const Played& o) const    { return block == o.block && offset == o.offset && what == o.what; }
    };

    std::ostream& operator<< (std::ostream& os, const Played& p)
    {
        return os << "{" << p.block << ", " << p.offset << ", " << p.what << "}";
    }

    juce::String describe (const juce::MidiMessage& m)
    {
        // Only note-on and note-off are told apart; any other message still prints
        // getNoteNumber().
        return (m.isNoteOn() ? "on " : m.isNoteOff() ? "off " : "other ") + juce::String (m.getNoteNumber());
    }

    // Each tuple is (sample, note on?, note number). Note-ons use channel 1 and velocity 100.
    std::vector<TimedMidi> notes (std::initializer_list<std::tuple<juce::int64, bool, int>> list)
    {
        std::vector<TimedMidi> events;

        for (auto [at, on, note] : list)
            events.push_back ({ at, on ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                                       : juce::MidiMessage::noteOff (1, note) });

        return events;
    }

    // Each block uses a fresh buffer, so samplePosition is an offset inside block b, not inside
    // the whole file.
    std::vector<Played> play (MidiFilePlayer& player, int blocks, int blockSize)
    {
        std::vector<Played> played;

        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer block;
            player.nextBlock (block, blockSize);

            for (const auto m : block)
                played.push_back ({ b, m.samplePosition, describe (m.getMessage()) });
        }

        return played;
    }
}

TEST (MidiFilePlayer, PlaysEachEventOnItsSampleOnceOrOverAndOver)
{
    // A file 250 samples long in blocks of 100: a repeat starts halfway through the third block.
    const auto file = notes ({ { 0, true, 60 }, { 120, false, 60 }, { 250, false, 61 } });

    MidiFilePlayer once (file, 250, false);
    // Played once, sample 120 lands in block 1 at offset 20, and sample 250 lands in block 2 at
    // offset 50. An event exactly at the file's length is still played.
    EXPECT_EQ (play (once, 6, 100), (std::vector<Played> { { 0, 0, "on 60" }, { 1, 20, "off 60" }, { 2, 50, "off 61" } }));

    MidiFilePlayer loop (file, 250, true);
    // When looping, the note-off at sample 250 comes before the repeat's note-on at the same
    // sample. The second pass adds 250 to each event: 370 lands in block 3 at offset 70, and 500
    // in block 5 at offset 0.
    EXPECT_EQ (play (loop, 6, 100), (std::vector<Played> {
        { 0, 0, "on 60" }, { 1, 20, "off 60" }, { 2, 50, "off 61" }, { 2, 50, "on 60" },
        { 3, 70, "off 60" }, { 5, 0, "off 61" }, { 5, 0, "on 60" } }));

    // The end falling on a block's end: the last note-off opens the next block, before the repeat.
    MidiFilePlayer edge (notes ({ { 0, true, 60 }, { 100, false, 60 } }), 100, true);
    EXPECT_EQ (play (edge, 2, 100), (std::vector<Played> { { 0, 0, "on 60" }, { 1, 0, "off 60" }, { 1, 0, "on 60" } }));

    // Several repeats within one block.
    MidiFilePlayer shortFile (notes ({ { 0, true, 60 }, { 30, false, 60 } }), 40, true);
    // With a length of 40, the events fall at 0, 30, 40, 70 and 80. The next one, at 110, lies
    // beyond the 100-sample block.
    EXPECT_EQ (play (shortFile, 1, 100), (std::vector<Played> {
        { 0, 0, "on 60" }, { 0, 30, "off 60" }, { 0, 40, "on 60" }, { 0, 70, "off 60" }, { 0, 80, "on 60" } }));
}

TEST (MidiFilePlayer, AFileWithoutLengthIsPlayedOnceEvenWhenAskedToRepeat)
{
    MidiFilePlayer player (notes ({ { 0, true, 60 }, { 0, true, 64 } }), 0, true);
    EXPECT_FALSE (player.isRepeating());
    EXPECT_EQ (play (player, 3, 64), (std::vector<Played> { { 0, 0, "on 60" }, { 0, 0, "on 64" } }));
}

TEST (MidiFilePlayer, TempoChangesGoToTheHostNotIntoTheBlock)
{
    std::vector<TimedMidi> file { { 0, juce::MidiMessage::tempoMetaEvent (500000) },
                                  { 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90) },
                                  { 70, juce::MidiMessage::tempoMetaEvent (400000) } };
    MidiFilePlayer player (file, 100, false);
    std::vector<double> tempi;
    player.onTempo = [&] (double bpm) { tempi.push_back (bpm); };

    EXPECT_EQ (play (player, 2, 64), (std::vector<Played> { { 0, 10, "on 60" } }));
    // Tempo is 60,000,000 divided by the microseconds per quarter note: 500000 gives 120 BPM and
    // 400000 gives 150. The second tempo event, at sample 70, lies in block 1 (samples 64 to 127)
    // and reaches onTempo although the buffer gets nothing.
    EXPECT_EQ (tempi, (std::vector<double> { 120.0, 150.0 }));
}

TEST (MidiFilePlayer, ReadsAFileOrNamesWhyNot)
{
    // The unique temporary name is used as a folder that holds both test files.
    const auto folder = juce::File::createTempFile ("midiplayer");
    folder.createDirectory();

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 960);   // half a second at 120 BPM
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);
    const auto good = folder.getChildFile ("good.mid");
    {
        // The stream is closed at the end of this scope, so the file is complete before it is
        // loaded.
        juce::FileOutputStream out (good);
        ASSERT_TRUE (midi.writeTo (out));
    }

    const auto bad = folder.getChildFile ("bad.mid");
    ASSERT_TRUE (bad.replaceWithText ("not MIDI"));

    std::unique_ptr<MidiFilePlayer> player;
    // At 1000 samples a second, the note-off at 0.5 s is sample 500 and marks the file's end.
    // Blocks of 500 therefore put the note-off and the repeated note-on in block 1 at offset 0.
    EXPECT_EQ (loadMidiFilePlayer (good, 1000.0, true, player), "");
    ASSERT_NE (player, nullptr);
    EXPECT_TRUE (player->isRepeating());
    EXPECT_EQ (play (*player, 2, 500), (std::vector<Played> { { 0, 0, "on 60" }, { 1, 0, "off 60" }, { 1, 0, "on 60" } }));

    // A failed load returns a message that names the reason.
    EXPECT_TRUE (loadMidiFilePlayer (bad, 1000.0, false, player).contains ("not a valid standard MIDI file"));
    EXPECT_TRUE (loadMidiFilePlayer (folder.getChildFile ("none.mid"), 1000.0, false, player).contains ("no such file"));
    folder.deleteRecursively();
}
