/*
 * Tracks held notes in the shared arrays slotNote, slotVelocity, released and stamp, read in two
 * ways. With polyphony 1, entries 0..top form a stack with the newest note at top. Otherwise the
 * first polyphony entries are voice slots: a slotNote of 0 marks a free slot, top is a rising
 * counter whose value stamps each allocation, and the oldest stamp is taken when no envelope is
 * idle. While sustainHold is set, noteOff only flags entries as released. Changing the polyphony
 * clears everything.
 */
#include "VoiceAllocator.h"

#include "Envelope.h"

#include <algorithm>
#include <iterator>

// For example, a mono stack with top 2 searches entries 0..3; a polyphony of 8 searches 0..7.
int VoiceAllocator::searchBound() const noexcept
{
    // Mono searches one entry past the stack (always cleared); capped at the last entry.
    return polyphony == 1 ? std::min (top + 1, numEntries - 1) : polyphony - 1;
}

bool VoiceAllocator::isNoteHeld (int note) const noexcept
{
    const auto bound = searchBound();

    for (int i = 0; i <= bound; ++i)
        if (slotNote[i] == note)
            return true;

    return false;
}

int VoiceAllocator::noteOn (int note, int velocity, const Envelope* ampEnvelopes) noexcept
{
    return polyphony == 1 ? monoNoteOn (note, velocity)
                          : polyNoteOn (note, velocity, ampEnvelopes);
}

int VoiceAllocator::monoNoteOn (int note, int velocity) noexcept
{
    // A full stack forgets its oldest note rather than growing past its storage.
    if (top >= numEntries - 1)
    {
        std::copy (slotNote + 1, slotNote + numEntries, slotNote);
        std::copy (slotVelocity + 1, slotVelocity + numEntries, slotVelocity);
        std::copy (released + 1, released + numEntries, released);
        top = numEntries - 2;
    }

    top += 1;
    slotNote[top] = note;
    slotVelocity[top] = velocity;
    released[top] = false;
    monoActive = true;

    // The result is 0 when this note found the stack empty, and -1 when it stacks on notes still
    // held.
    return top == 0 ? 0 : -1;
}

int VoiceAllocator::polyNoteOn (int note, int velocity, const Envelope* ampEnvelopes) noexcept
{
    // A note already in a slot retriggers that slot and clears its released flag; stamp and
    // usedCount are left unchanged.
    for (int i = 0; i < polyphony; ++i)
    {
        if (slotNote[i] == note)
        {
            released[i] = false;
            return i;
        }
    }

    usedCount = std::min (usedCount + 1, polyphony);

    int candidate = -1;

    // The lowest-indexed idle envelope wins; ampEnvelopes must hold at least polyphony entries.
    for (int i = 0; i < polyphony && candidate < 0; ++i)
        if (ampEnvelopes[i].getState() == Envelope::idle)
            candidate = i;

    if (candidate < 0)
    {
        // With no envelope idle, the highest-indexed slot with note 0 is used, or slot 0 if there
        // is none.
        if (usedCount < polyphony)
        {
            candidate = 0;

            for (int i = polyphony - 1; i >= 0; --i)
            {
                if (slotNote[i] == 0)
                {
                    candidate = i;
                    break;
                }
            }
        }
        else
        {
            // Otherwise the slot with the smallest stamp is taken, the lowest index winning ties.
            candidate = 0;

            for (int i = 1; i < polyphony; ++i)
                if (stamp[i] < stamp[candidate])
                    candidate = i;
        }
    }

    slotVelocity[candidate] = velocity;
    slotNote[candidate] = note;
    stamp[candidate] = top;
    top += 1;
    released[candidate] = false;
    return candidate;
}

int VoiceAllocator::noteOff (int note) noexcept
{
    // Nothing is removed and -1 is returned; the flags are all that records the release.
    if (sustainHold)
    {
        const auto bound = searchBound();

        for (int i = 0; i <= bound; ++i)
            if (slotNote[i] == note)
                released[i] = true;

        return -1;
    }

    return polyphony == 1 ? monoNoteOff (note) : polyNoteOff (note);
}

int VoiceAllocator::monoNoteOff (int note) noexcept
{
    const auto oldTop = top;
    top -= 1;

    if (top < 0)
    {
        // slotNote[0] keeps the last note so that topNote() still names it.
        top = -1;
        slotNote[1] = 0;
        released[0] = false;
        released[1] = false;
        monoActive = false;
        return 0;
    }

    // Remove the first matching entry; a note that is not on the stack still drops the newest.
    for (int i = 0; i <= oldTop; ++i)
    {
        if (slotNote[i] == note)
        {
            for (int j = i; j < oldTop; ++j)
            {
                slotNote[j] = slotNote[j + 1];
                slotVelocity[j] = slotVelocity[j + 1];
                released[j] = released[j + 1];
            }
            break;
        }
    }

    // For example, with the stack [60, 64, 67] and top 2, releasing 64 sets top to 1, the shift
    // gives [60, 67, 67], and this clears entry 2.
    slotNote[top + 1] = 0;
    released[top + 1] = false;
    return monoActive ? -1 : 0;
}

int VoiceAllocator::polyNoteOff (int note) noexcept
{
    for (int i = 0; i < polyphony; ++i)
    {
        if (slotNote[i] == note)
        {
            // Setting the note to 0 frees the slot for the fallback search in polyNoteOn. The call
            // returns polyphony when no slot holds the note.
            slotNote[i] = 0;
            released[i] = false;
            usedCount = std::max (usedCount - 1, 0);
            return i;
        }
    }

    return polyphony;
}

void VoiceAllocator::setPolyphony (int n) noexcept
{
    // Any change clears all notes through clearAll before the clamp; for example, n of 0 becomes
    // 1.
    if (n != polyphony)
    {
        clearAll();
        polyphony = std::clamp (n, 1, maxPolyphony);
    }
}

void VoiceAllocator::clearAll() noexcept
{
    reset();
    polyphony = 1;
}

void VoiceAllocator::reset() noexcept
{
    std::fill (std::begin (stamp), std::end (stamp), 0);
    std::fill (std::begin (slotNote), std::end (slotNote), 0);
    std::fill (std::begin (slotVelocity), std::end (slotVelocity), 0);
    std::fill (std::begin (released), std::end (released), false);
    // top of -1 marks an empty mono stack; in poly mode, the first allocation after a reset gets
    // stamp -1.
    top = -1;
    usedCount = 0;
    monoActive = false;
    sustainHold = false;
}
