#pragma once

#include "Biquad.h"
#include "DelayLine.h"
#include "Lfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// A three-tap feedback echo whose delays (60, 100 and 140 ms at rest) are moved by a 5 Hz
// sample-and-hold in proportion to the echo's own level. It costs nothing while its amount is off.
class WeirdEcho
{
public:
    static constexpr float offLevel = 0.0001f;

    WeirdEcho() noexcept;

    void prepare (float sr) noexcept;
    void clear() noexcept;
    void setAmount (float target) noexcept   { amount.setTargetValue (target); }
    float process (float x) noexcept;

    bool isOff() const noexcept              { return amount.getCurrentValue() <= offLevel; }

    // The lines hold nothing but +0 and the echo's output filter rests at zero, so the delays
    // no longer depend on the sample-and-hold: with input that keeps the writes at +0 and
    // filters that stay where they are, every further sample reads +0 and sets the same delays.
    bool holdsSilence() const noexcept       { return zeroWrites >= DelayLine::size && highPass.y1 == 0.0f; }

    // What process() changes in a sample while the echo holds silence and its filters stay
    // where they are: the lines' smoothing and write positions, and the sample-and-hold.
    void passSilentSample() noexcept;

    juce::SmoothedValue<float> amount { 0.0f };
    float sampleRate = 44100.0f;
    Biquad lowPass;
    Biquad highPass;
    DelayLine line1, line2, line3;
    Lfo lfo;

private:
    // Writes of +0 in a row, up to the lines' length: all three lines take the same writes.
    int32_t zeroWrites = DelayLine::size;
};
