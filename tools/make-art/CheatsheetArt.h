#pragma once

#include <juce_graphics/juce_graphics.h>

// The 2110 x 2100 cheat sheet of the editor's keys and mouse gestures. The editor shows it at
// about 0.28 of its size, so its smallest text is drawn 36 pixels high.
namespace CheatsheetArt
{
void paintCheatsheet (juce::Graphics& g, int frame, juce::Rectangle<float> area);
}
