#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Every picture of the editor: its resource file name (without ".png"), its pixel size, its
// number of film-strip frames (stacked top to bottom, all of height / frames), and the
// painter that draws one frame into its area of the strip.
struct PictureSpec
{
    using FramePainter = std::function<void (juce::Graphics&, int frame, juce::Rectangle<float> area)>;

    const char* name;
    int width;
    int height;
    int frames;
    FramePainter paintFrame;
};

const std::vector<PictureSpec>& pictureCatalogue();

// Draws all frames of a picture into a new ARGB image of the picture's size.
juce::Image renderPicture (const PictureSpec& spec);
