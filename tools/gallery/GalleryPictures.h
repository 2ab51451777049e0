#pragma once

#include <controls/KeyPictures.h>
#include <juce_graphics/juce_graphics.h>

// The pictures the gallery shows: the embedded picture of that name when the build has it,
// otherwise a plain stand-in of the same size and frame count.
namespace GalleryPictures
{
    enum class StandIn { knob, twoStateSwitch, led, thumb };

    juce::Image get (const char* resourceName, int frameWidth, int frameHeight, int frames, StandIn kind);
    KeyPictures keys();
}
