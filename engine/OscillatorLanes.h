#pragma once

#include "LaneVector.h"
#include "OnePole.h"
#include "TableOscillator.h"

// Oscillators 1 and 2 of several voices and their two decimators, advanced side by side through
// the four sub-steps of one output sample, and the voices' noise oscillators, which tick once per
// sample. Each lane does exactly what TableOscillator::process and the two OnePole steps do for
// its voice, in the same order; only the voices are interleaved: two per instruction (four where
// the processor has AVX, eight with AVX-512; see laneWidth), each group going through its
// sub-steps with its state in registers.
//
// A voice's running state (read positions, increments, outputs, decimator states) stays in the
// lanes from one sample to the next while the same voices sound; store() hands it back.
//
// Only oscillators that neither glide nor are stopped run here: a gliding one retunes itself
// inside every tick. The others' pitch follows the LFO here too, as TableOscillator::followLfo
// would have it.
class OscillatorLanes
{
public:
    // Takes the voice's state in, after the lanes added before.
    void add (TableOscillator& osc1, TableOscillator& osc2, TableOscillator& noise, OnePole& decimator1,
              OnePole& decimator2) noexcept;

    // What the voices' samples are made of, the same for every lane.
    struct Mix
    {
        int subSteps;
        bool osc1On, osc2On;   // an oscillator that is off is retuned but neither ticked nor summed
        float vol1, vol2;
        float noiseLevel;      // above zero: the noise oscillators tick and are added
    };

    // The voice samples of a run: for sample n, each oscillator's pitch for lfoFactors[n] (retuned
    // only when the factor moved), the sub-steps, then the noise. out[n * maxLanes + lane]: the
    // lane's decimated first sub-step, plus its noise sample times the level.
    void render (const float* lfoFactors, int samples, const Mix& mix, float* out) noexcept;

    // Gives the state back; the lanes are empty again.
    void store() noexcept;

private:
    // Lanes beyond the last one added copy it, up to a whole group of eight (the widest step);
    // they are computed and never stored back.
    void pad() noexcept;
    void renderTwoWide (const float* lfoFactors, int samples, const Mix& mix, float* out) noexcept;
    __attribute__ ((target ("avx"))) void renderFourWide (const float* lfoFactors, int samples, const Mix& mix,
                                                          float* out) noexcept;
    // Only for lanes that all read the same table per oscillator (sharesTables).
    __attribute__ ((target ("avx512f"))) void renderEightWide (const float* lfoFactors, int samples, const Mix& mix,
                                                               float* out) noexcept;
    bool sharesTables() const noexcept;

    struct Oscillator
    {
        TableOscillator* source[maxLanes];
        const float* table[maxLanes];
        // Read and written two, four or eight lanes at a time.
        alignas (64) double readPos[maxLanes];
        alignas (64) double increment[maxLanes];
        alignas (64) double end[maxLanes];
        alignas (64) double last[maxLanes];
        float output[maxLanes];

        // The pitch: TableOscillator's fields that followLfo reads (the noise's pitch never moves).
        alignas (16) float tunedNoteFreq[maxLanes];
        alignas (16) float masterFactor[maxLanes];
        alignas (16) float bendDelta[maxLanes];
        alignas (16) float fineDelta[maxLanes];
        alignas (16) float rateFactor[maxLanes];
        alignas (16) float top[maxLanes];
        float lfoFactor = 1.0f;

        // The running state of lane i, from and back to its oscillator.
        void take (int i, TableOscillator& from) noexcept;
        void giveBack (int i) const noexcept;
        void copyLane (int from, int to) noexcept;
        // The frequency of four (eight) lanes for lfoFactor, as TableOscillator::followLfo sets it.
        __m128 frequency (int firstLane) const noexcept;
        __attribute__ ((target ("avx512f"))) __m256 frequencyEight (int firstLane) const noexcept;
        // The two (four, eight) lanes' increments for lfoFactor, stored and returned.
        __m128d retuneTwo (int firstLane) noexcept;
        __attribute__ ((target ("avx"))) __m256d retuneFour (int firstLane) noexcept;
        __attribute__ ((target ("avx512f"))) __m512d retuneEight (int firstLane) noexcept;
        // The lanes' new samples, in the low two (four) elements; the lanes' read positions are
        // passed in and advanced by inc.
        __m128 tickTwo (int firstLane, __m128d& position, __m128d inc) noexcept;
        __attribute__ ((target ("avx"))) __m128 tickFour (int firstLane, __m256d& position, __m256d inc) noexcept;
        __attribute__ ((target ("avx512f"))) __m256 tickEight (int firstLane, __m512d& position, __m512d inc) noexcept;
    };

    struct Decimators
    {
        OnePole* source[maxLanes];
        // Read and written two, four or eight lanes at a time.
        alignas (64) double state[maxLanes];
        alignas (64) double a[maxLanes];
        alignas (64) double b[maxLanes];

        void copyLane (int from, int to) noexcept;
        // The lanes' outputs for input x; their states are passed in and advanced.
        __m128d stepTwo (int firstLane, __m128d x, __m128d& state) noexcept;
        __attribute__ ((target ("avx"))) __m256d stepFour (int firstLane, __m256d x, __m256d& state) noexcept;
        __attribute__ ((target ("avx512f"))) __m512d stepEight (int firstLane, __m512d x, __m512d& state) noexcept;
    };

    Oscillator osc[2], noise;
    Decimators decimator[2];
    int count = 0;
};
