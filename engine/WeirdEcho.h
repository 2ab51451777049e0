#pragma once

#include "Biquad.h"
#include "DelayLine.h"
#include "Lfo.h"
#include "ZeroedArray.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <limits>

// Below this level (-200 dBFS) a signal in the output chain counts as silence: far under the
// quietest step of a 24-bit converter.
constexpr float quietLevel = 1e-10f;

// A three-tap feedback echo whose delays (60, 100 and 140 ms at rest) are moved by a 5 Hz
// sample-and-hold in proportion to the echo's own level. The three taps read one line. It costs
// nothing while its amount is off.
class WeirdEcho
{
public:
    static constexpr float offLevel = 0.0001f;

    WeirdEcho();

    void prepare (float sr) noexcept;
    void clear() noexcept;
    void setAmount (float target) noexcept   { amount.setTargetValue (target); }
    float process (float x) noexcept;

    bool isOff() const noexcept              { return amount.getCurrentValue() <= offLevel; }

    // The line holds nothing but +0 and the echo's output filter rests at zero, so the delays
    // no longer depend on the sample-and-hold: with input that keeps the writes at +0 and
    // filters that stay where they are, every further sample reads +0 and sets the same delays.
    bool holdsSilence() const noexcept       { return zeroWrites >= DelayLine::size && highPass.y1 == 0.0f; }

    // What process() changes in a sample while the echo holds silence and its filters stay
    // where they are: the taps' smoothing, the write position and the sample-and-hold.
    void passSilentSample() noexcept;

    // Sets the line, the output filter's outputs and the delays to where a tail that has died
    // away converges with this input (the echo's), for a chain that rests instead of computing it.
    void settleAt (float input) noexcept;

    // The last writes, a line's length of them, stayed within quietLevel of one value: the
    // line holds that value wherever it is read, give or take quietLevel.
    bool holdsSteadyLine() const noexcept    { return steadyWrites >= DelayLine::size; }

    // Backs the line's memory now, leaving what it holds as it is, so that its first writes take
    // no page faults on the audio thread: for the thread that prepares playback.
    void backLine() noexcept                 { memory.back(); }

    juce::SmoothedValue<float> amount { 0.0f };
    ZeroedArray<float> memory { (size_t) DelayLine::size };   // the line's buffer
    float sampleRate = 44100.0f;
    Biquad lowPass;
    Biquad highPass;
    DelayLine line;
    DelayTap tap1, tap2, tap3;
    Lfo lfo;

private:
    static float writeFor (float a, float x, float h) noexcept    { return a * x - (a + 1.6f) * h; }
    void followMotion (double motion) noexcept;

    // Writes of +0 in a row, up to the line's length.
    int32_t zeroWrites = DelayLine::size;
    // Writes in a row within quietLevel of steadyWrite, up to the line's length.
    int32_t steadyWrites = DelayLine::size;
    float steadyWrite = 0.0f;
    // The level-and-hold product the delays were last set from (none yet: not a number).
    double lastMotion = std::numeric_limits<double>::quiet_NaN();
};
