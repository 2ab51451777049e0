#pragma once

#include <juce_core/juce_core.h>

// What the LFO rate read-out shows for the knob's normalised value. The engine picks its sync
// division from the step, the read-out from the value, so near a boundary the two may differ
// by one division.

// The free rate: "0.1 Hz" at 0 up to "100.0 Hz" at 1, on a cubic curve.
juce::String lfoFreeRateText (double value);

// The tempo-sync division, "32/4" at 0 down to "1/36" at 1, in the order of the engine's
// division lengths; nullptr for a value that names no division (a host may set values far
// outside 0..1).
const char* lfoDivisionLabel (float value);
