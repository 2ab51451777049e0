#pragma once

#include <juce_graphics/juce_graphics.h>

// One of the five window sizes that the window-size setting chooses from. The editor shows its
// fixed surface scaled by `scale`.
struct ZoomLevel
{
    char name[8];
    float scale;
};

constexpr int numZoomLevels = 5;
constexpr int defaultZoomLevel = 2;

extern const ZoomLevel zoomLevels[numZoomLevels];

// The row for a window-size setting; a value outside the table (a hand-edited settings file)
// gets the default size rather than a read past its end.
int zoomLevelIndex (int windowSize) noexcept;

// The editor's size at a scale: each side of the surface scaled in single precision, truncated.
juce::Point<int> editorSizeAt (float scale) noexcept;
