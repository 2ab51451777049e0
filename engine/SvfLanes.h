#pragma once

#include "LaneVector.h"
#include "SvfState.h"

// The high-resonance filters of several voices side by side, four per SSE instruction. Each lane
// does exactly what SvfState::process does for its voice, operation for operation. The filter
// state of the voices added stays here from sample to sample until store() hands it back; a
// voice's coefficients are copied in whenever its SvfState computes new ones.
class SvfLanes
{
public:
    // Takes the voice's filter in, after the lanes added before.
    void add (SvfState& svf) noexcept;

    // The coefficients of the lane's SvfState, after it has computed new ones.
    void takeCoefficients (int lane) noexcept
    {
        k[lane] = source[lane]->k;
        a1[lane] = source[lane]->a1;
        a2[lane] = source[lane]->a2;
        a3[lane] = source[lane]->a3;
    }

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
    alignas (16) float k[maxLanes];
    alignas (16) float a1[maxLanes];
    alignas (16) float a2[maxLanes];
    alignas (16) float a3[maxLanes];
    int count = 0;
};
