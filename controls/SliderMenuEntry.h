#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// A small whole-number editor (text box with decrement and increment buttons) hosted as a
// custom item of a popup menu. The owner reads slider's value when the menu has closed.
class SliderMenuEntry : public juce::Component
{
public:
    // Flat dark buttons; everything else keeps the default drawing.
    class SliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                   bool highlighted, bool down) override;
    };

    SliderMenuEntry (int min, int max, int value);
    ~SliderMenuEntry() override;

    // The owner takes (int) slider->getValue() as the chosen value.
    std::unique_ptr<juce::Slider> slider;

private:
    SliderLookAndFeel sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderMenuEntry)
};
