/*
 * Tests VoiceAllocator's slot choice in poly mode and its note stack in mono mode, with a fixture
 * that marks each started slot's envelope as sustaining so the allocator sees it as sounding.
 * noteOn returns a slot, or -1 when a mono note only joins the stack; noteOff returns the freed
 * slot, -1 while the mono stack still holds notes or the pedal holds, and the polyphony for an
 * unknown poly note.
 */
#include <engine/Envelope.h>
#include <engine/VoiceAllocator.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Allocator plus the amplitude envelopes it inspects; every started note "sounds".
    struct Fixture
    {
        explicit Fixture (int polyphony)
        {
            allocator.setPolyphony (polyphony);
        }

        int on (int note)
        {
            // The envelopes are handed in so the allocator can see which slots still sound.
            const auto slot = allocator.noteOn (note, 100, envelopes);
            // Mono noteOns that return -1 leave the envelopes untouched.
            if (slot >= 0 && slot < 17)
                envelopes[slot].state = Envelope::sustain;
            return slot;
        }

        VoiceAllocator allocator;
        Envelope envelopes[17];
    };

    std::vector<int> monoStack (const VoiceAllocator& a)
    {
        // In mono mode slotNote doubles as the note stack, holding entries 0 through top.
        return std::vector<int> (a.slotNote, a.slotNote + a.top + 1);
    }
}

TEST (VoiceAllocator, PolyPrefersIdleSlotsThenStealsOldest)
{
    Fixture f (4);
    EXPECT_EQ (f.on (60), 0);
    EXPECT_EQ (f.on (62), 1);
    EXPECT_EQ (f.on (64), 2);
    EXPECT_EQ (f.on (65), 3);

    EXPECT_EQ (f.on (67), 0) << "all sounding: the oldest allocation is stolen";
    EXPECT_EQ (f.allocator.slotNote[0], 67);
}

TEST (VoiceAllocator, PolyReleasedSlotsAreReusedByCount)
{
    const struct { const char* what; std::vector<int> releases; int expectedSlot; } cases[] = {
        { "one released: count back at 4, oldest stolen", { 62 }, 0 },
        { "two released: highest freed slot", { 62, 64 }, 2 },
    };

    for (const auto& c : cases)
    {
        Fixture f (4);
        for (int n : { 60, 62, 64, 65 })
            f.on (n);

        for (int n : c.releases)
            f.allocator.noteOff (n);   // envelopes keep sounding in their release

        EXPECT_EQ (f.on (67), c.expectedSlot) << c.what;
    }
}

TEST (VoiceAllocator, RepeatedNoteRestartsSameSlot)
{
    Fixture f (4);
    f.on (60);
    f.on (62);
    EXPECT_EQ (f.on (62), 1);

    // With the pedal down, noteOff returns -1 and only marks the slot released; pressing the same
    // note takes the old slot back and clears the mark.
    f.allocator.sustainHold = true;
    EXPECT_EQ (f.allocator.noteOff (60), -1);
    EXPECT_TRUE (f.allocator.isReleased (0));
    EXPECT_EQ (f.on (60), 0) << "a note released under the pedal keeps its slot";
    EXPECT_FALSE (f.allocator.isReleased (0));
}

TEST (VoiceAllocator, NoteZeroTakesFirstFreeSlot)
{
    Fixture f (4);
    f.on (60);
    EXPECT_EQ (f.on (0), 1);
}

TEST (VoiceAllocator, PolyNoteOffOfUnknownNoteReturnsPolyphony)
{
    Fixture f (6);
    f.on (60);
    // A note never started gives back the polyphony, 6, instead of a slot.
    EXPECT_EQ (f.allocator.noteOff (61), 6);
    EXPECT_EQ (f.allocator.noteOff (60), 0);
    EXPECT_FALSE (f.allocator.isNoteHeld (60));
}

TEST (VoiceAllocator, MonoStackReturnsToPreviousNote)
{
    Fixture f (1);
    EXPECT_EQ (f.on (60), 0);
    EXPECT_EQ (f.on (64), -1);
    EXPECT_EQ (f.allocator.noteOff (64), -1);
    EXPECT_EQ (f.allocator.topNote(), 60);
    EXPECT_EQ (f.allocator.noteOff (60), 0);
    EXPECT_EQ (f.allocator.topNote(), 60) << "the last note stays named after release";
    EXPECT_FALSE (f.allocator.monoActive);
}

TEST (VoiceAllocator, MonoReleaseRemovesFromMiddleOfStack)
{
    // Releasing 70, which was never pressed, is expected to leave 60 and 62 on the stack.
    const struct { int released; std::vector<int> remaining; } cases[] = {
        { 62, { 60, 64 } }, { 60, { 62, 64 } }, { 64, { 60, 62 } }, { 70, { 60, 62 } },
    };

    for (const auto& c : cases)
    {
        Fixture f (1);
        for (int n : { 60, 62, 64 })
            f.on (n);

        EXPECT_EQ (f.allocator.noteOff (c.released), -1);
        EXPECT_EQ (monoStack (f.allocator), c.remaining) << "released " << c.released;
    }
}

TEST (VoiceAllocator, MonoStackNeverGrowsPastItsStorage)
{
    Fixture f (1);
    // 300 alternating presses would overflow the stack; it stops at numEntries entries, the newest
    // being 61 from the last, odd press.
    for (int i = 0; i < 300; ++i)
        f.on (i % 2 == 0 ? 60 : 61);

    EXPECT_EQ (f.allocator.top, VoiceAllocator::numEntries - 1);
    EXPECT_EQ (f.allocator.topNote(), 61);
    EXPECT_TRUE (f.allocator.isNoteHeld (60));

    // Every entry can be released again, newest first, down to an empty stack.
    int releases = 0;
    // The 1000 cap ends the loop only if monoActive never clears.
    while (f.allocator.monoActive && releases < 1000)
    {
        f.allocator.noteOff (f.allocator.topNote());
        ++releases;
    }
    EXPECT_EQ (releases, VoiceAllocator::numEntries);
    EXPECT_EQ (f.allocator.top, -1);
}

TEST (VoiceAllocator, PolyphonyChangeClearsSlotsAndPedal)
{
    Fixture f (4);
    f.on (60);
    f.allocator.sustainHold = true;
    f.allocator.setPolyphony (8);

    EXPECT_EQ (f.allocator.getPolyphony(), 8);
    EXPECT_FALSE (f.allocator.sustainHold);
    EXPECT_FALSE (f.allocator.isNoteHeld (60));

    // Requested counts are clamped: 0 becomes 1 and 40 becomes maxPolyphony.
    f.allocator.setPolyphony (0);
    EXPECT_EQ (f.allocator.getPolyphony(), 1);
    f.allocator.setPolyphony (40);
    EXPECT_EQ (f.allocator.getPolyphony(), VoiceAllocator::maxPolyphony);
}
