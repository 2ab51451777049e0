#pragma once

#include <algorithm>
#include <cstdint>

// One voice of the high-resonance filter: a trapezoidal (zero-delay feedback) state-variable
// filter run twice per sample with the same input, its coefficients designed for twice the rate.
struct SvfState
{
    SvfState() noexcept;

    // Coefficients from the cutoff control c (0..1, squared) and the resonance 0..1.
    void setCoefficients (float c, float resonance, float sampleRate) noexcept;

    // setCoefficients in two steps, for a caller that takes the tangents of many angles at once:
    // the angle w for c, then the coefficients from w, its tangent and the resonance. Inline:
    // a lone voice designs a run of them at once.
    float angle (float c, float sampleRate) const noexcept;
    void designWith (float w, float tangent, float resonance) noexcept;

    // filterType 0 low-pass, 1 band-pass, 2 high-pass; anything else low-pass.
    float process (float x, int filterType) noexcept;

    // The coefficients of one sample.
    struct Design
    {
        float k, a1, a2, a3;
    };

    Design design() const noexcept     { return { k, a1, a2, a3 }; }

    // One sample with coefficients d, from and back to the states s1, s2 (ic1eq, ic2eq, or a
    // caller's registers across a run of samples).
    static float tick (float& s1, float& s2, float x, const Design& d, int filterType) noexcept;

    void setKeyNote (int newNote) noexcept;
    void clearState() noexcept      { ic1eq = 0.0f; ic2eq = 0.0f; }

    float ic1eq = 0.0f;
    float ic2eq = 0.0f;
    float g = 0.0f;
    float k = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float noteFreq[128];
    bool keyTrack = true;
    int32_t keyNote = 48;
    float tanArgument = -1.0f;   // the argument g = tan(w) was last computed for (w is never negative)
};

inline float SvfState::tick (float& s1, float& s2, float x, const Design& d, int filterType) noexcept
{
    float w1 = 0.0f, w2 = 0.0f;

    for (int pass = 0; pass < 2; ++pass)
    {
        const auto w3 = x - s2;
        w1 = d.a1 * s1 + d.a2 * w3;
        w2 = s2 + d.a2 * s1 + d.a3 * w3;
        s1 = 2.0f * w1 - s1;
        s2 = 2.0f * w2 - s2;
    }

    switch (filterType)
    {
        case 1:  return w1;
        case 2:  return x - d.k * w1 - w2;
        default: return w2;
    }
}

inline float SvfState::process (float x, int filterType) noexcept
{
    return tick (ic1eq, ic2eq, x, design(), filterType);
}

inline float SvfState::angle (float c, float sampleRate) const noexcept
{
    auto q = c * c;
    auto offset = 0.0f;

    if (keyTrack)
    {
        q = noteFreq[keyNote & 127] * (q + 0.02f) * 0.06f;
        offset = -100.0f;
    }

    const auto fc = std::min (q * 8000.0f + 25.0f + offset, 8000.0f);
    return fc * 0.5f * 3.1415927f / sampleRate;
}

inline void SvfState::designWith (float w, float tangent, float resonance) noexcept
{
    tanArgument = w;
    g = tangent;
    k = 2.0f - 2.0f * resonance * 0.992f;
    a1 = 1.0f / ((g + k) * g + 1.0f);
    a2 = g * a1;
    a3 = g * a2;
}
