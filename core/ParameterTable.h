#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>

// One row of the static parameter table. The row index is the parameter index everywhere:
// host parameter, engine parameter, MIDI-map entry and init-program slot.
struct ParameterSpec
{
    char group[16];
    char id[16];
    char name[128];
    int32_t max;
    int32_t defaultStep;
    int32_t defaultCc;
    int32_t kind;
};

constexpr int numParameters = 38;

extern const ParameterSpec parameterTable[numParameters];

// Exact, case-sensitive match on the id; -1 when no row has it.
int paramIndexFromId (const juce::String& id);

// step = int(max x value) in single precision, truncated toward zero.
inline int stepFromValue (int max, float value) noexcept   { return (int) ((float) max * value); }
inline float valueFromStep (int max, int step) noexcept    { return (float) step / (float) max; }
