#pragma once

#include "Catalogue.h"

// The program browser's icons: the padlocks (480 x 416) and the delete bin (290 x 93).
namespace IconArt
{
PictureSpec::FramePainter lockFrame (bool open);
void paintBin (juce::Graphics& g, int frame, juce::Rectangle<float> area);
}
