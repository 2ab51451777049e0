#pragma once

#include "Biquad.h"
#include "DelayLine.h"
#include "Lfo.h"
#include "ZeroedArray.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstdint>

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
    // A run of samples in place.
    void process (float* samples, int count) noexcept;

    float process (float x) noexcept
    {
        process (&x, 1);
        return x;
    }

    bool isOff() const noexcept              { return amount.getCurrentValue() <= offLevel; }

    // The last writes, a line's length of them, all had the same bits: the line holds one value.
    bool holdsOneValue() const noexcept      { return sameWrites >= DelayLine::size; }

    // What the three taps together read from now on, for as long as the line holds one value and
    // the delays stay where they are (not a number where that is not known): the reads of a
    // line of one value, or the reads of the last line's length, taken with each tap where it
    // stays, where they were all the same.
    float steadyRead() const noexcept;

    // The part of a sample that reads the line through the echo's filters, for a line that holds
    // one value: what process() does to these filters then (see steadyRead).
    float filterRead (float s) noexcept      { return highPass.process (lowPass.process (s)); }

    // Whether the delays stay where they are for every output of the echo's filters up to this
    // level, whatever the sample-and-hold holds.
    bool delaysHoldUpTo (float level) const noexcept;

    // What process() changes in a sample, apart from the filters, while the line holds one value
    // that every write repeats and the delays stay where they are: the taps' smoothing, the write
    // position and the sample-and-hold.
    void passSteadySample() noexcept;

    // Sets the line and the filters to +0, leaving the write position, the taps and the
    // sample-and-hold where they are: for a tail that has died away (see OutputChain).
    void silence() noexcept;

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
    struct Delays
    {
        double tap1, tap2, tap3;
    };

    // For the motion (the held value times 2.5 times the filters' output) times five.
    Delays delaysFor (double motionTimesFive) const noexcept
    {
        const auto step = (motionTimesFive + 20.0) * (double) sampleRate * 0.001;
        return { std::clamp (7.0 * step, 4.0, 131071.0), std::clamp (5.0 * step, 4.0, 131071.0),
                 std::clamp (3.0 * step, 4.0, 131071.0) };
    }

    void run (float* samples, int count) noexcept;
    __attribute__ ((target ("avx512f,avx512vl"))) void runWide (float* samples, int count) noexcept;
    static bool runsWide() noexcept;

    // Writes in a row with the bits of lastWrite, up to the line's length.
    int32_t sameWrites = DelayLine::size;
    float lastWrite = 0.0f;
    // Reads in a row with the bits of lastRead, each from a line of one value, the taps' smoothed
    // delays standing still, up to the line's length.
    int32_t sameReads = 0;
    float lastRead = 0.0f;
};
