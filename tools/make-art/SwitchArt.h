#pragma once

#include "Catalogue.h"

// Two-frame switches (frame 0 off, frame 1 on), the LED and the slider thumb. These are drawn
// at their natural size by the editor, so each is painted at exactly the control's size.
namespace SwitchArt
{
void leverFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);   // 22 x 46 bat-lever toggle
void slideFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);   // 53 x 10 slide switch
void ledFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);     // 10 x 10 LED
void thumbFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);   // 10 x 20 yellow thumb
}
