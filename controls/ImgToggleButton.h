#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch drawn from a two-frame strip: the off picture on top, the on picture below.
// It flips on the release of a left press; right clicks are left to the context menu.
class ImgToggleButton : public juce::ToggleButton
{
public:
    explicit ImgToggleButton (juce::Image filmStrip);
    ~ImgToggleButton() override;

    void setOn (bool on, juce::NotificationType notification);

    // The frame that the last paint (or setOn) chose.
    int getCurrentFrame() const noexcept    { return currentFrame; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    bool pressed = false;
    juce::Image filmStrip;
    int currentFrame = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgToggleButton)
};
