#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CContextMenu;
class Zanthor_kyxAudioProcessor;

// The synthesiser's control surface: the panel picture with one control per parameter, the LFO
// rate read-out, the two zero LEDs, the level meter, the oscilloscope and the on-screen keyboard.
class MainSection : public juce::Component
{
public:
    MainSection (Zanthor_kyxAudioProcessor& processor, CContextMenu* contextMenu);
    ~MainSection() override;

    // Shows a value that came from outside the section (host, program change, MIDI); nothing is
    // written back to the parameter, the host or the engine.
    void updateControl (const juce::String& id, float value);

    // Run by a click on the panel's logo.
    std::function<void()> onShowAbout;

    void paint (juce::Graphics& g) override;

private:
    Zanthor_kyxAudioProcessor& processor;
    CContextMenu* contextMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSection)
};
