#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off rocker: an 80-pixel box whose lit half carries the caption of the current state,
// left half while off, right half while on. Each release of a left click flips it once.
class RyxRockerSwitch : public juce::ToggleButton
{
public:
    explicit RyxRockerSwitch (const juce::String& buttonText);
    ~RyxRockerSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    juce::String offCaption;
    juce::String onCaption;

    static constexpr int boxWidth = 80;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxRockerSwitch)
};
