/*
 * Turns the LFO rate knob's normalised value into read-out text, either a free rate in hertz or
 * the name of a tempo-sync division.
 */
#include "LfoRateText.h"

#include <iterator>

juce::String lfoFreeRateText (double value)
{
    return juce::String (value * value * value * 99.9 + 0.1, 1) + " Hz";
}

const char* lfoDivisionLabel (float value)
{
    static const char* const labels[] { "32/4", "16/4", "8/4", "7/4", "6/4", "5/4", "4/4", "7/8", "3/4",
                                        "2/4", "1/4", "1/8", "1/10", "1/12", "1/16", "1/24", "1/32", "1/36" };
    constexpr int count = (int) std::size (labels);

    // Truncated toward zero, as the engine takes its steps; NaN fails both tests.
    const float position = value * (float) (count - 1);

    // The bounds -1 and count keep the truncated index within 0..17; for example, 0.5 gives
    // position 8.5, index 8, "3/4".
    if (! (position > -1.0f && position < (float) count))
        return nullptr;

    return labels[(int) position];
}
