#pragma once

#include "Envelope.h"
#include "LaneVector.h"

#include <cstdint>

// The envelopes of several voices ticked side by side, four per SSE2 instruction (eight where
// the processor has AVX-512, and with it AVX2; see laneWidth), through a run of samples. Each lane does exactly what Envelope::tick does for its envelope, operation for
// operation; where tick branches on the stage, a lane computes every stage and keeps its own.
// The envelopes' state is taken in by load() and written back by store() around every run.
class EnvelopeLanes
{
public:
    // Takes the envelopes' state in, in lane order.
    void load (Envelope* const* envelopes, int count) noexcept;

    // length ticks of every lane: levels[n * maxLanes + lane] = the lane's tick at sample n. With
    // running given, a lane ticks at sample n only where running[n * maxLanes + lane] is nonzero,
    // and reads 0 where it does not. Returns the number of samples up to and including the first
    // in which a lane fell idle, or length.
    int render (int length, float* levels, const int32_t* running) noexcept;

    // Writes back each lane's state as it was after the first `samples` samples of the run.
    void store (int samples) noexcept;

private:
    int renderFourWide (int length, float* levels, const int32_t* running) noexcept;
    __attribute__ ((target ("avx2"))) int renderEightWide (int length, float* levels, const int32_t* running) noexcept;

    Envelope* source[maxLanes];
    int count = 0;

    alignas (16) float level[maxLanes];
    alignas (16) int32_t state[maxLanes];
    alignas (16) float attackRate[maxLanes];
    alignas (16) float decayRate[maxLanes];
    alignas (16) float releaseRate[maxLanes];
    alignas (16) float peak[maxLanes];
    alignas (16) float sustain[maxLanes];
    alignas (16) int32_t repeatsAtSustain[maxLanes];   // all ones where a decay that ends starts again

    // Each lane's level and stage after every sample of the run.
    alignas (16) float levelAfter[runLength * maxLanes];
    alignas (16) int32_t stateAfter[runLength * maxLanes];
};
