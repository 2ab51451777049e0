#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob drawn as one frame of a vertical film strip picked by its value. Knobs with
// fewer than 8 frames are selector switches: each single left click steps to the next
// position and wraps from the last to the first.
class ImgRotaryKnob : public juce::Slider
{
public:
    // A strip needs at least one frame; a count below 1 is taken as 1, so the whole picture
    // is the only frame and the knob never steps.
    ImgRotaryKnob (juce::Image filmStrip, int numFrames, bool overlay);
    ~ImgRotaryKnob() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTextFromValue (double value) override;

    // The frame that the last paint drew.
    int getCurrentFrame() const noexcept    { return currentFrame; }

private:
    void paintLookAndFeelSlider (juce::Graphics& g);

    juce::Image filmStrip;
    int numFrames;
    int currentFrame = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    bool overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgRotaryKnob)
};
