#pragma once

#include "LaneVector.h"
#include "SvfState.h"

#include <cstdint>

// The high-resonance filters of several voices side by side, four per SSE instruction. Each lane
// does exactly what SvfState::process and SvfState::setCoefficients do for its voice, operation
// for operation (the tangent is libm's, lane by lane). The filters of the voices added stay here
// from sample to sample until store() hands them back.
class SvfLanes
{
public:
    // Takes the voice's filter in, after the lanes added before.
    void add (SvfState& svf) noexcept;

    // Asks for the lane's coefficients from the cutoff control c; designCoefficients computes
    // them for every lane asked since its last call.
    void setCutoff (int lane, float c) noexcept     { cutoff[lane] = c; asked |= 1u << lane; }
    void designCoefficients (float resonance, float sampleRate) noexcept;

    // samples[i] = the filter of lane i applied to samples[i], times 1.2 and amplitude[i], for
    // every lane; both arrays hold maxLanes floats, the ones beyond the lanes added any number.
    void process (float* samples, const float* amplitude, int filterType) noexcept;

    // Gives the state back; the lanes are empty again.
    void store() noexcept;

private:
    // Lanes beyond the last one added copy it, up to a whole group of four.
    void pad() noexcept;

    SvfState* source[maxLanes];
    alignas (16) float ic1eq[maxLanes];
    alignas (16) float ic2eq[maxLanes];
    alignas (16) float g[maxLanes];
    alignas (16) float k[maxLanes];
    alignas (16) float a1[maxLanes];
    alignas (16) float a2[maxLanes];
    alignas (16) float a3[maxLanes];
    float tanArgument[maxLanes];

    // What the cutoff's design reads of each voice: its key's frequency where it tracks the key.
    alignas (16) float keyFrequency[maxLanes];
    alignas (16) int32_t keyTrack[maxLanes];   // all ones or zero
    alignas (16) float cutoff[maxLanes];
    uint32_t asked = 0;

    int count = 0;
};
