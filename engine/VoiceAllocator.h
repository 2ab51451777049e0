#pragma once

#include <cstdint>

class Envelope;

// Decides which voice slot plays a MIDI note. Poly mode (2..16 voices) reuses the slot of a
// repeated note, prefers idle slots and otherwise steals; mono mode keeps a stack of held notes
// so that releasing a key returns to the one held before it. Keys released while the sustain
// pedal is down are only marked.
class VoiceAllocator
{
public:
    static constexpr int numEntries = 128;
    static constexpr int maxPolyphony = 16;

    // Returns the slot for the note, or -1 for a mono legato note (no new voice start).
    // Only the state of the amplitude envelopes (indexed by slot) is read.
    int noteOn (int note, int velocity, const Envelope* ampEnvelopes) noexcept;

    // Returns the slot to release, -1 when nothing is to be released now, or the polyphony when
    // a poly note was not found.
    int noteOff (int note) noexcept;

    bool isNoteHeld (int note) const noexcept;
    int topNote() const noexcept                    { return top >= 0 ? slotNote[top] : slotNote[0]; }
    int velocityAt (int slot) const noexcept        { return slotVelocity[slot & (numEntries - 1)]; }
    bool isReleased (int voice) const noexcept      { return released[voice % polyphony]; }
    int getPolyphony() const noexcept               { return polyphony; }

    void setPolyphony (int n) noexcept;
    void clearAll() noexcept;
    void reset() noexcept;

    int32_t stamp[numEntries] {};
    int32_t slotNote[numEntries] {};
    int32_t slotVelocity[numEntries] {};
    bool released[numEntries] {};
    int32_t top = -1;
    int32_t usedCount = 0;
    int32_t polyphony = 1;
    bool monoActive = false;
    bool sustainHold = false;

private:
    int searchBound() const noexcept;
    int monoNoteOn (int note, int velocity) noexcept;
    int polyNoteOn (int note, int velocity, const Envelope* ampEnvelopes) noexcept;
    int monoNoteOff (int note) noexcept;
    int polyNoteOff (int note) noexcept;
};
