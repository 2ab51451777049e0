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

inline float VoiceFilter::process (float x) noexcept
{
    const auto u0 = inputState * 0.4f + x;
    inputState = flushTiny (u0);

    const auto drive = shape == 0.5f ? 1.8f : 1.0f;
    const auto y = drive * softClip (u0, shape);

    const auto u = y - dcState;
    dcState = flushTiny (u * dcCoef + dcState);

    const auto b = bumpCoef * (u - (bumpBand * bumpDamping + bumpLow)) + bumpBand;
    bumpLow = flushTiny (bumpCoef * b + bumpLow);
    bumpBand = flushTiny (b);
    const auto v = bumpDamping * b * 0.4f + u;

    const auto hp = v - (band * damping + low);
    const auto bp = (float) ((double) hp * g) + band;
    const auto lp = (float) ((double) bp * g) + low;
    band = flushTiny (bp);
    low = flushTiny (lp);

    switch (mode)
    {
        case 0:  lastOutput = lp; break;
        case 1:  lastOutput = bp; break;
        case 2:  lastOutput = hp; break;
        default: break;
    }

    return lastOutput;
}
