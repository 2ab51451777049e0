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

// stepFromValue for values from outside (hosts, files): NaN gives 0 and huge products are held
// far outside every step range instead of overflowing the conversion.
inline int saturatingStep (int max, float value) noexcept
{
    const auto product = (float) max * value;

    if (product != product)
        return 0;

    return (int) (product < -1.0e9f ? -1.0e9f : (product > 1.0e9f ? 1.0e9f : product));
}

// A step as the engine may receive it: within 0..max of its parameter.
inline int engineStep (int index, int step) noexcept
{
    const auto max = parameterTable[index].max;
    return step < 0 ? 0 : (step > max ? max : step);
}
