#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The note state that the framework keyboard plays into and watches, and the relay that passes
// what is played there on to the shared state. The framework keyboard registers with its state
// in its base constructor and leaves it in its base destructor, while the keyboard built on it is
// not yet complete or already partly gone; only the message thread ever touches this state, so
// no block can call into the keyboard in between. Meant as the keyboard's first base, so that the
// state is built before the framework keyboard and outlives it.
class KeyboardInputRelay : private juce::MidiKeyboardState::Listener
{
public:
    explicit KeyboardInputRelay (juce::MidiKeyboardState& sharedState);
    ~KeyboardInputRelay() override;

protected:
    juce::MidiKeyboardState played;
    juce::MidiKeyboardState& shared;

private:
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;

    JUCE_DECLARE_NON_COPYABLE (KeyboardInputRelay)
};
