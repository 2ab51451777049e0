#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Asks every window of this process except `leaving` to repaint what of it lies under a screen
// area: the part a tip, menu or box showed over it when that goes. Hosts do not always pass on
// the window system's own request to redraw it, and what was covered would keep the picture of
// what covered it.
void repaintWindowsUnder (juce::Rectangle<int> screenArea, const juce::Component* leaving);
