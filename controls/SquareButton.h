#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat push button with a centred caption. A mouse click is reported only through onClick,
// once per release of a press on the button, whichever mouse button and wherever the release.
class SquareButton : public juce::Button
{
public:
    explicit SquareButton (const juce::String& name);
    ~SquareButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    bool isHeldDown() const noexcept    { return pressed; }

private:
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SquareButton)
};
