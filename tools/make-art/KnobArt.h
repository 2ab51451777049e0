#pragma once

#include "Catalogue.h"

// Rotary controls: the continuous knob, the stepped selector knobs, the ring knobs that the
// editor overlays with a pointer dot, and the filter-quality selector.
namespace KnobArt
{
// Half of the sweep of the continuous knobs and of the ring knobs. It matches juce::Slider's
// default rotary range (1.2 pi .. 2.8 pi), where the editor's overlay pointer is drawn.
constexpr float knobHalfSweep = 0.8f * juce::MathConstants<float>::pi;

// Half sweep of a selector with `positions` positions; the panel prints the position labels
// at these angles.
float selectorHalfSweep (int positions);

PictureSpec::FramePainter rotaryFrame (int frames);
PictureSpec::FramePainter selectorFrame (int positions);
PictureSpec::FramePainter ringFrame (int frames, bool showDigit);
void qualityFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);

// The quality names in the order of the parameter's steps.
const juce::StringArray& qualityCaptions();
}
