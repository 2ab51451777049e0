#pragma once

#include "Biquad.h"
#include "DelayLine.h"
#include "Lfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

// A three-tap feedback echo whose delays (60, 100 and 140 ms at rest) are moved by a 5 Hz
// sample-and-hold in proportion to the echo's own level. It costs nothing while its amount is off.
class WeirdEcho
{
public:
    WeirdEcho() noexcept;

    void prepare (float sr) noexcept;
    void clear() noexcept;
    void setAmount (float target) noexcept   { amount.setTargetValue (target); }
    float process (float x) noexcept;

    juce::SmoothedValue<float> amount { 0.0f };
    float sampleRate = 44100.0f;
    Biquad lowPass;
    Biquad highPass;
    DelayLine line1, line2, line3;
    Lfo lfo;
};
