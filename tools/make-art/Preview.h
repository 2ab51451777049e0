#pragma once

#include <juce_graphics/juce_graphics.h>

// A look at the pictures in place: the panel with every control drawn from its strip the way
// the editor draws it, at a given zoom. Used to review the artwork, not by the plug-in.
namespace Preview
{
juce::Image composePanel (float scale);
}
