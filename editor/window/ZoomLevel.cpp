/*
 * Holds the table of window sizes, maps a window-size setting to a row, and gives the editor size
 * for a scale.
 */
#include "ZoomLevel.h"
#include <layout/PanelLayout.h>

// "Normal" is 0.9: the unscaled surface is "Large".
const ZoomLevel zoomLevels[numZoomLevels] = {
    { "Smaller", 0.6f },
    { "Small",   0.8f },
    { "Normal",  0.9f },
    { "Large",   1.0f },
    { "Larger",  1.1f },
};

int zoomLevelIndex (int windowSize) noexcept
{
    // For example, a setting of -1 or 5 gives row 2, "Normal".
    return windowSize >= 0 && windowSize < numZoomLevels ? windowSize : defaultZoomLevel;
}

juce::Point<int> editorSizeAt (float scale) noexcept
{
    return { (int) (scale * (float) PanelLayout::windowWidth), (int) (scale * (float) PanelLayout::windowHeight) };
}
