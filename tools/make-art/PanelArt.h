#pragma once

#include <juce_graphics/juce_graphics.h>

// The 1065 x 752 panel behind the main control section and the program bar.
namespace PanelArt
{
void paintBackground (juce::Graphics& g, int frame, juce::Rectangle<float> area);

// Small waveform symbols shared by the panel's LFO-wave captions and the cheat sheet.
void paintWaveIcon (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> box, float thickness);
}
