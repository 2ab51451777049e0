#pragma once

#include "LaneVector.h"
#include "OnePole.h"
#include "TableOscillator.h"

// Oscillators 1 and 2 of several voices and their two decimators, advanced side by side through
// the four sub-steps of one output sample. Each lane does exactly what TableOscillator::process
// and the two OnePole steps do for its voice; only the order differs: sub-step by sub-step
// across the voices instead of voice by voice, two voices per instruction, with the state held
// in registers and plain arrays for the length of a sample.
//
// Only oscillators that neither glide nor are stopped run here: a gliding one retunes itself
// inside every tick.
class OscillatorLanes
{
public:
    static constexpr int maxLanes = 18;   // every voice slot, rounded up to whole pairs

    // Takes the voice's state in.
    void add (TableOscillator& osc1, TableOscillator& osc2, OnePole& decimator1, OnePole& decimator2) noexcept;

    // The sub-steps of one output sample; an oscillator that is off is neither ticked nor summed.
    void run (int subSteps, bool osc1On, bool osc2On, float vol1, float vol2) noexcept;

    // Gives the state back; the lanes are empty again.
    void store() noexcept;

    // The voice sample of the lane added i-th: its decimated first sub-step.
    float decimated (int lane) const noexcept   { return firstOutput[lane]; }

private:
    struct Oscillator
    {
        TableOscillator* source[maxLanes];
        const float* table[maxLanes];
        // Read and written two lanes at a time.
        alignas (16) double readPos[maxLanes];
        alignas (16) double increment[maxLanes];
        alignas (16) double end[maxLanes];
        alignas (16) double last[maxLanes];
        float output[maxLanes];

        void copyLane (int from, int to) noexcept;
        // Both lanes' new samples, in the low two elements.
        __m128 tick (int pair) noexcept;
    };

    struct Decimators
    {
        OnePole* source[maxLanes];
        // Read and written two lanes at a time.
        alignas (16) double state[maxLanes];
        alignas (16) double a[maxLanes];
        alignas (16) double b[maxLanes];

        void copyLane (int from, int to) noexcept;
        __m128d step (int pair, __m128d x) noexcept;
    };

    Oscillator osc[2];
    Decimators decimator[2];
    float firstOutput[maxLanes];
    int count = 0;
};
