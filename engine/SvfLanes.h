#pragma once

#include "LaneVector.h"
#include "SvfState.h"

#include <cstdint>

// The high-resonance filters of several voices side by side, four per SSE instruction (eight
// where the processor has AVX, in the filter's run; see laneWidth). Each lane
// does exactly what SvfState::process and SvfState::setCoefficients do for its voice, operation
// for operation (the tangent libm's, four at a time). The filters of the voices added stay here
// from run to run until store() hands them back.
class SvfLanes
{
public:
    // Takes the voice's filter in, after the lanes added before.
    void add (SvfState& svf) noexcept;

    // Asks for the lane's coefficients from the cutoff control c at sample n of the run;
    // designCoefficients computes them for every lane and sample asked since its last call.
    void setCutoff (int n, int lane, float c) noexcept
    {
        cutoff[n * maxLanes + lane] = c;
        asked[n] |= 1u << lane;
    }

    void designCoefficients (float resonance, float sampleRate, int samples) noexcept;

    // samples[n * maxLanes + i] = the filter of lane i applied to it, times 1.2 and
    // amplitude[n * maxLanes + i], for every lane and every sample n of the run, each lane taking
    // the coefficients designed for it at sample n from there on. Lanes beyond the ones added
    // hold any number.
    void render (float* samples, const float* amplitude, int length, int filterType) noexcept;

    // Gives the state back; the lanes are empty again.
    void store() noexcept;

private:
    // Lanes beyond the last one added copy it, up to a whole group of eight.
    void pad() noexcept;
    void designFourWide (float sampleRate, int samples) noexcept;
    __attribute__ ((target ("avx2"))) void designEightWide (float sampleRate, int samples) noexcept;
    void renderFourWide (float* samples, const float* amplitude, int length, int filterType) noexcept;
    __attribute__ ((target ("avx"))) void renderEightWide (float* samples, const float* amplitude, int length,
                                                           int filterType) noexcept;

    SvfState* source[maxLanes];
    alignas (16) float ic1eq[maxLanes];
    alignas (16) float ic2eq[maxLanes];
    alignas (16) float g[maxLanes];
    alignas (16) float k[maxLanes];
    alignas (16) float a1[maxLanes];
    alignas (16) float a2[maxLanes];
    alignas (16) float a3[maxLanes];
    alignas (16) float tanArgument[maxLanes];

    // What the cutoff's design reads of each voice: its key's frequency where it tracks the key.
    alignas (16) float keyFrequency[maxLanes];
    alignas (16) int32_t keyTrack[maxLanes];   // all ones or zero

    // The run's requests and the coefficients designed for them, at [n * maxLanes + lane].
    alignas (16) float cutoff[runLength * maxLanes] {};
    alignas (16) float designedA1[runLength * maxLanes];
    alignas (16) float designedA2[runLength * maxLanes];
    alignas (16) float designedA3[runLength * maxLanes];
    uint32_t asked[runLength] {};
    float damping = 0.0f;   // the k that every design of the run gives

    int count = 0;
};
