#pragma once

#include <juce_dsp/juce_dsp.h>

// Adds air and takes out boom: +6 dB broad peak at 8 kHz, -4 dB at 120 Hz, high-pass at 40 Hz.
class PresenceEq
{
public:
    explicit PresenceEq (float sr);

    void process (float& x) noexcept
    {
        x = highPass40.processSample (peak120.processSample (peak8k.processSample (x)));
    }

    float sampleRate;
    juce::dsp::IIR::Filter<float> peak8k;
    juce::dsp::IIR::Filter<float> peak120;
    juce::dsp::IIR::Filter<float> highPass40;
    float highPassQ = 0.707f;
};
