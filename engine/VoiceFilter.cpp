#include "VoiceFilter.h"

#include "Denormals.h"
#include "NoteFrequencies.h"

#include <algorithm>
#include <cmath>

VoiceFilter::VoiceFilter() noexcept
{
    fillNoteFreq (noteFreq);
}

float VoiceFilter::softClip (float c, float s) noexcept
{
    c = flushTiny (c);

    if (std::abs (c) <= 2.0f * s)
        return (float) ((1.0 - (double) std::abs (c) / (4.0 * (double) s)) * (double) c);

    return c > 0.0f ? s : 1.0f - s;
}

float VoiceFilter::process (float x) noexcept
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

void VoiceFilter::setCutoff (float c) noexcept
{
    cutoffControl = c;

    auto q = (double) c * (double) c;

    if (keyTrack)
        q = (q + 0.02) * 0.06 * (double) noteFreq[keyNote & 127];

    cutoffHz = std::clamp ((keyTrack ? 0.0 : 100.0) + q * 6460.0, 100.0, 6500.0);

    // The cutoff stage is stable only while g^2 + 2 g damping < 4. At 44.1 kHz and above every
    // cutoff stays inside; at lower rates the top of the range would make the filter explode,
    // so g is held just inside the boundary there.
    const auto d = (double) damping;
    const auto stableLimit = 0.95 * (std::sqrt (d * d + 4.0) - d);
    g = std::min ((double) omega * cutoffHz, stableLimit);
}

void VoiceFilter::setResonance (float r) noexcept
{
    damping = (1.0f - std::min (0.968f, std::max (0.3f, r))) * 2.0f;
}

void VoiceFilter::setSampleRate (float sr) noexcept
{
    rate = std::max (sr, 22050.0f);
    omega = 6.28319f / rate;
    dcCoef = omega * 10.0f;
    bumpCoef = omega * 1000.0f;
}

void VoiceFilter::setMode (int m) noexcept
{
    if (mode >= 0 && mode <= 2)
        mode = m;
}

void VoiceFilter::setKeyNote (int newNote) noexcept
{
    keyNote = std::clamp (newNote - 48, 0, 127);
}

void VoiceFilter::clearState() noexcept
{
    inputState = dcState = bumpBand = bumpLow = band = low = lastOutput = 0.0f;
}
