/*
 * Passes every note-on and note-off played into the private state on to the shared state. The
 * relay listens to the private state for its whole lifetime.
 */
#include <controls/KeyboardInputRelay.h>

KeyboardInputRelay::KeyboardInputRelay (juce::MidiKeyboardState& sharedState)
    : shared (sharedState)
{
    played.addListener (this);
}

KeyboardInputRelay::~KeyboardInputRelay()
{
    played.removeListener (this);
}

void KeyboardInputRelay::handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    shared.noteOn (midiChannel, midiNoteNumber, velocity);
}

void KeyboardInputRelay::handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    shared.noteOff (midiChannel, midiNoteNumber, velocity);
}
