#pragma once

#include <juce_graphics/juce_graphics.h>

// A look at the pictures in place: the panel with every control drawn from its strip the way
// the editor draws it, at a given zoom. Used to review the artwork, not by the plug-in.
namespace Preview
{
juce::Image composePanel (float scale);

// The about screen once its slide has ended: honeycomb bands, the about picture scaled to the
// window's width and a stand-in for the credits label at its place.
juce::Image composeAbout();
}
