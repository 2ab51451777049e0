#pragma once

#include "Catalogue.h"

// Key pictures of the on-screen keyboard: two frames each, up on top and pressed below.
// White keys are 41 x 254 per frame and carry the notches where the black keys of their
// note class sit; black keys are 27 x 157 per frame.
namespace KeyArt
{
// Resource name of a note class 0..11 ("key_C", "Key_Cs", "key_D", ...).
const char* resourceName (int noteClass);

PictureSpec::FramePainter whiteKeyFrame (int noteClass, bool topKey);
void blackKeyFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area);
}
