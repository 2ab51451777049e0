#pragma once

#include <juce_dsp/juce_dsp.h>

// A second-order section in transposed direct form II. Its coefficients come from JUCE's
// designs and it computes exactly what juce::dsp::IIR::Filter<float>::processSample computes,
// operation for operation, while keeping everything inline and by value.
struct IirSection
{
    IirSection() = default;

    // Takes the five normalised coefficients of a second-order design; the state starts at rest.
    explicit IirSection (const juce::dsp::IIR::Coefficients<float>& design) noexcept
    {
        jassert (design.getFilterOrder() == 2);
        const auto* c = design.getRawCoefficients();
        b0 = c[0];
        b1 = c[1];
        b2 = c[2];
        a1 = c[3];
        a2 = c[4];
    }

    float process (float x) noexcept
    {
        const auto y = (b0 * x) + s1;
        s1 = (b1 * x) - (a1 * y) + s2;
        s2 = (b2 * x) - (a2 * y);
        return y;
    }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
};
