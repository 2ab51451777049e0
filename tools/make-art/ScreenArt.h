#pragma once

#include <juce_graphics/juce_graphics.h>

// The about picture (1056 x 400) and the honeycomb band (1180 x 196) behind the about screen
// and the program browser.
namespace ScreenArt
{
void paintAbout (juce::Graphics& g, int frame, juce::Rectangle<float> area);
void paintHoneycomb (juce::Graphics& g, int frame, juce::Rectangle<float> area);
}
