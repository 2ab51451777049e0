/*
 * Checks editing of the per-parameter MIDI CC map. MIDI learn runs in steps: startMidiLearn saves
 * and returns the entry and sets midiLearnIndex, a controller event in a rendered block writes its
 * number and channel into that entry, and finishMidiLearn keeps the result while abortMidiLearn
 * puts the saved entry back. Field writes and resets then change only the entry and field they
 * name.
 */
#include <support/ProcessorFixture.h>

namespace
{
    using M = juce::MidiMessage;

    // Flattens an entry to cc, channel, min and max so whole entries compare at once; reserved is
    // left out.
    std::array<int, 4> fields (const MidiCcAssignment& e)   { return { e.cc, e.channel, e.min, e.max }; }
}

using MidiMapEdits = ProcessorFixture;

TEST_F (MidiMapEdits, OneFieldWriteKeepsWhatMidiLearnWroteIntoTheOthers)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 512);
    p->setMidiMapEntry (4, 10, 0, 0, 127);

    p->startMidiLearn (4);
    render (*p, midiOf ({ { M::controllerEvent (3, 21, 64), 0 } }));
    p->finishMidiLearn();

    // The cases run in order on one entry, so each expected row carries the earlier writes: a
    // write changes only its own field, and cc -1 unassigns.
    const struct { MidiMapField field; int value; std::array<int, 4> expected; } cases[] = {
        { MidiMapField::max,     90, { 21, 3, 0, 90 } },
        { MidiMapField::min,     20, { 21, 3, 20, 90 } },
        { MidiMapField::channel,  0, { 21, 0, 20, 90 } },
        { MidiMapField::cc,      -1, { -1, 0, 20, 90 } },
    };

    for (const auto& c : cases)
    {
        p->setMidiMapField (4, c.field, c.value);
        EXPECT_EQ (fields (p->getMidiMapEntry (4)), c.expected);
    }

    // Writes at 38 and -1 must be ignored without touching any entry.
    p->setMidiMapField (38, MidiMapField::cc, 5);
    p->setMidiMapField (-1, MidiMapField::cc, 5);
    p->setMidiMapEntry (-1, 5, 5, 5, 5);
    EXPECT_EQ (fields (p->getMidiMapEntry (99)), (std::array<int, 4> { -1, 0, 0, 127 })) << "outside the map reads as unassigned";
}

TEST_F (MidiMapEdits, ResetsUnassignOrRestoreTheTableDefaults)
{
    auto p = makeProcessor();

    // Every entry gets a distinct cc and nonzero reserved bytes, so a reset that touched a
    // neighbour or kept reserved would show.
    for (int i = 0; i < numParameters; ++i)
        p->midiMap[i] = { 30 + i, 5, 10, 20, { 7, 7 } };

    p->resetMidiMapEntry (21, MidiMapReset::unassign);
    EXPECT_EQ (fields (p->getMidiMapEntry (21)), (std::array<int, 4> { -1, 0, 0, 127 }));
    EXPECT_EQ (p->midiMap[21].reserved[0], 0);
    EXPECT_EQ (fields (p->getMidiMapEntry (20)), (std::array<int, 4> { 50, 5, 10, 20 }));

    // toDefault restores the table's assignment, which for entry 21 is cc 1.
    p->resetMidiMapEntry (21, MidiMapReset::toDefault);
    EXPECT_EQ (fields (p->getMidiMapEntry (21)), (std::array<int, 4> { 1, 0, 0, 127 }));

    p->resetMidiMap (MidiMapReset::unassign);
    MidiMap copy;
    p->copyMidiMap (copy);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (fields (copy[i]), (std::array<int, 4> { -1, 0, 0, 127 })) << i;

    p->resetMidiMap (MidiMapReset::toDefault);
    p->copyMidiMap (copy);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (copy[i].cc, i == paramIndexFromId ("lforate") ? 1 : -1) << i;
}

TEST_F (MidiMapEdits, AbortPutsBackTheEntryLearningBeganWith)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 512);
    p->setMidiMapEntry (7, 5, 0, 10, 100);

    // saved is the entry as it was before learning, here cc 5 on channel 0 with range 10..100.
    const auto saved = p->startMidiLearn (7);
    EXPECT_EQ (fields (saved), (std::array<int, 4> { 5, 0, 10, 100 }));
    EXPECT_EQ (p->midiLearnIndex, 7);

    render (*p, midiOf ({ { M::controllerEvent (3, 21, 64), 0 } }));
    EXPECT_EQ (fields (p->getMidiMapEntry (7)), (std::array<int, 4> { 21, 3, 10, 100 }));

    p->midiLearnIndex = -1;   // ended elsewhere meanwhile: the abort still knows its entry
    p->abortMidiLearn (7, saved);
    EXPECT_EQ (fields (p->getMidiMapEntry (7)), (std::array<int, 4> { 5, 0, 10, 100 }));
    EXPECT_EQ (p->midiLearnIndex, -1);

    p->startMidiLearn (7);
    render (*p, midiOf ({ { M::controllerEvent (3, 21, 64), 0 } }));
    p->finishMidiLearn();
    render (*p, midiOf ({ { M::controllerEvent (4, 22, 64), 0 } }));
    EXPECT_EQ (fields (p->getMidiMapEntry (7)), (std::array<int, 4> { 21, 3, 10, 100 })) << "finished: kept, no more learning";

    p->startMidiLearn (38);
    EXPECT_EQ (p->midiLearnIndex, -1) << "no parameter, no learning";
}
