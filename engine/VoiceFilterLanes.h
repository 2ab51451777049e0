#pragma once

#include "LaneVector.h"
#include "VoiceFilter.h"

#include <cstdint>

// The voice filters of the two classic qualities for several voices side by side, four per SSE2
// instruction (their double-precision steps two by two). Each lane does exactly what
// VoiceFilter::process does for its voice, operation for operation; where the scalar code
// branches, a lane computes both ways and keeps the one its voice would have taken. The filter
// state of the voices added stays here from run to run until store() hands it back; a voice's g
// is copied in whenever its VoiceFilter computes a new one.
class VoiceFilterLanes
{
public:
    // Takes the voice's filter in, after the lanes added before.
    void add (VoiceFilter& filter) noexcept;

    // The g of the lane's VoiceFilter, after its cutoff has changed for sample n of the run.
    void takeCutoff (int n, int lane) noexcept
    {
        designedG[n * maxLanes + lane] = source[lane]->g;
        asked[n] |= 1u << lane;
    }

    // samples[n * maxLanes + i] = the filter of lane i applied to it, times
    // amplitude[n * maxLanes + i], for every lane and every sample n of the run, each lane taking
    // the g given for it at sample n from there on. Lanes beyond the ones added hold any number.
    void render (float* samples, const float* amplitude, int length) noexcept;

    // Gives the state back; the lanes are empty again.
    void store() noexcept;

private:
    // Lanes beyond the last one added copy it, up to a whole group of four.
    void pad() noexcept;
    void copyLane (int from, int to) noexcept;

    VoiceFilter* source[maxLanes];

    // The running state.
    alignas (16) float inputState[maxLanes];
    alignas (16) float dcState[maxLanes];
    alignas (16) float bumpBand[maxLanes];
    alignas (16) float bumpLow[maxLanes];
    alignas (16) float band[maxLanes];
    alignas (16) float low[maxLanes];
    alignas (16) float lastOutput[maxLanes];

    // The settings, which change only through calls that hand the state back first, and g.
    alignas (16) double g[maxLanes];
    alignas (16) float dcCoef[maxLanes];
    alignas (16) float bumpCoef[maxLanes];
    alignas (16) float damping[maxLanes];
    alignas (16) float bumpDamping[maxLanes];
    alignas (16) float shape[maxLanes];
    alignas (16) int32_t mode[maxLanes];
    // 1 / (4 shape), where that is exact (shape a power of two), else 0: softClip's division.
    alignas (16) double quarterOverShape[maxLanes];
    bool divisionExact = true;

    // The g of the run's cutoff changes, at [n * maxLanes + lane].
    alignas (16) double designedG[runLength * maxLanes] {};
    uint32_t asked[runLength] {};

    int count = 0;
};
