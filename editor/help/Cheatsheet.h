#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The keys-and-mouse cheat sheet: one picture in the window's upper left corner, hidden by a
// click on it. Its owner keeps it in the picture's proportions through aspectRatio.
class Cheatsheet : public juce::Component
{
public:
    Cheatsheet();
    ~Cheatsheet() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The picture's height over its width.
    float aspectRatio = 1.0f;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cheatsheet)
};
