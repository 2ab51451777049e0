#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Zanthor_kyxAudioProcessor;

// The right-click menu of every parameter control: help, MIDI learn and the controller assignment.
// The main section registers it as a mouse listener on each control; it finds the parameter
// through the control's component id.
class CContextMenu : public juce::Component
{
public:
    explicit CContextMenu (Zanthor_kyxAudioProcessor* processor);

    void OpenMidiLearnMenu (int index);

private:
    Zanthor_kyxAudioProcessor* processor;
};
