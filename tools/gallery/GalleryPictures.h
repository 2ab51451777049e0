#pragma once

#include <juce_graphics/juce_graphics.h>

namespace GalleryPictures
{
    // The embedded picture of that resource name ("knobframes_png"); empty when there is none.
    juce::Image get (const char* resourceName);
}
