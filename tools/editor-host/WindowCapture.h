#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server shows of a desktop window, the plug-in's own embedded windows included (the
// framework's snapshots see only its own components). An invalid image when it cannot be read.
juce::Image captureWindow (juce::ComponentPeer& peer);
