#pragma once

#include "Denormals.h"

#include <cmath>
#include <cstdint>

// The saturating voice filter of the two classic qualities: leaky input accumulator, soft clip,
// DC blocker, a fixed 1 kHz resonant bump, then a state-variable low-, band- or high-pass whose
// cutoff follows the control value and, optionally, the note.
class VoiceFilter
{
public:
    VoiceFilter() noexcept;

    // Inline: it runs once per sounding voice and sample.
    float process (float x) noexcept;
    void setCutoff (float c) noexcept;
    void setResonance (float r) noexcept;
    void setSampleRate (float sr) noexcept;
    void setMode (int m) noexcept;
    void setKeyNote (int newNote) noexcept;
    void clearState() noexcept;

    static float softClip (float c, float s) noexcept;

    float inputState = 0.0f;
    float dcState = 0.0f;
    float bumpBand = 0.0f;
    float bumpLow = 0.0f;
    float band = 0.0f;
    float low = 0.0f;
    double g = 1.4276733e-05;
    float dcCoef = 1.4276733e-04f;
    float bumpCoef = 0.014276733f;
    float damping = 1.0f;
    float bumpDamping = 0.4f;
    float omega = 1.4276732e-05f;
    float rate = 440100.0f;
    float lastOutput = 0.0f;
    int32_t mode = 2;
    float noteFreq[128];
    int32_t keyNote = 24;
    bool keyTrack = true;
    float cutoffControl = 1.0f;
    double cutoffHz = 0.0;
    float shape = 2.0f;
    double stableLimit;   // the largest stable g for this damping, kept by setResonance

    // For a caller that keeps the filter in registers across a run of samples: the states that
    // carry from one sample to the next, and the settings that hold while no setter runs.
    struct Recursion
    {
        float inputState, dcState, bumpBand, bumpLow, band, low, lastOutput;
    };

    struct Settings
    {
        float shape, dcCoef, bumpCoef, bumpDamping, damping;
        int32_t mode;
    };

    Recursion recursion() const noexcept    { return { inputState, dcState, bumpBand, bumpLow, band, low, lastOutput }; }
    Settings settings() const noexcept      { return { shape, dcCoef, bumpCoef, bumpDamping, damping, mode }; }
    void keep (const Recursion& r) noexcept;

    // One sample through the filter with cutoff coefficient gNow.
    static float tick (Recursion& r, const Settings& s, float x, double gNow) noexcept;
};

inline float VoiceFilter::softClip (float c, float s) noexcept
{
    c = flushTiny (c);

    if (std::abs (c) <= 2.0f * s)
    {
        // The two shapes in use divide by powers of two, which a multiplication does exactly.
        const auto magnitude = (double) std::abs (c);
        const auto part = s == 2.0f ? magnitude * 0.125 : (s == 0.5f ? magnitude * 0.5 : magnitude / (4.0 * (double) s));
        return (float) ((1.0 - part) * (double) c);
    }

    return c > 0.0f ? s : 1.0f - s;
}

inline float VoiceFilter::tick (Recursion& r, const Settings& s, float x, double gNow) noexcept
{
    const auto u0 = r.inputState * 0.4f + x;
    r.inputState = flushTinyAside (u0);

    const auto drive = s.shape == 0.5f ? 1.8f : 1.0f;
    const auto y = drive * softClip (u0, s.shape);

    const auto u = y - r.dcState;
    r.dcState = flushTinyAside (u * s.dcCoef + r.dcState);

    const auto b = s.bumpCoef * (u - (r.bumpBand * s.bumpDamping + r.bumpLow)) + r.bumpBand;
    r.bumpLow = flushTinyAside (s.bumpCoef * b + r.bumpLow);
    r.bumpBand = flushTinyAside (b);
    const auto v = s.bumpDamping * b * 0.4f + u;

    const auto hp = v - (r.band * s.damping + r.low);
    const auto bp = (float) ((double) hp * gNow) + r.band;
    const auto lp = (float) ((double) bp * gNow) + r.low;
    r.band = flushTinyAside (bp);
    r.low = flushTinyAside (lp);

    switch (s.mode)
    {
        case 0:  r.lastOutput = lp; break;
        case 1:  r.lastOutput = bp; break;
        case 2:  r.lastOutput = hp; break;
        default: break;
    }

    return r.lastOutput;
}

inline void VoiceFilter::keep (const Recursion& r) noexcept
{
    inputState = r.inputState;
    dcState = r.dcState;
    bumpBand = r.bumpBand;
    bumpLow = r.bumpLow;
    band = r.band;
    low = r.low;
    lastOutput = r.lastOutput;
}

inline float VoiceFilter::process (float x) noexcept
{
    auto r = recursion();
    const auto y = tick (r, settings(), x, g);
    keep (r);
    return y;
}
