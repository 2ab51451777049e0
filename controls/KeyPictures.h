#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// The key pictures of the on-screen keyboard, each a two-frame strip (up on top, down below):
// white keys 41 x 508 in the order C D E F G A B, the top C without notches, and black keys
// 27 x 314 in the order C# D# F# G# A#.
struct KeyPictures
{
    std::array<juce::Image, 7> white;
    juce::Image lastC;
    std::array<juce::Image, 5> black;
};
