#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal slider that draws nothing but a thumb picture, which follows the mouse one to
// one over the panel's printed track.
class ImgHorizontalSlider : public juce::Slider
{
public:
    ImgHorizontalSlider();
    ~ImgHorizontalSlider() override;

    // Call after the bounds are set: the thumb's travel is taken from the width at this moment.
    void setThumbImage (juce::Image image);
    int getTravel() const noexcept    { return travel; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTextFromValue (double value) override;

private:
    juce::Image thumbImage;
    int travel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgHorizontalSlider)
};
