#include "VoiceFilter.h"

#include "NoteFrequencies.h"

#include <algorithm>
#include <cmath>

namespace
{
    // The cutoff stage is stable only while g^2 + 2 g damping < 4. At 44.1 kHz and above every
    // cutoff stays inside; at lower rates the top of the range would make the filter explode,
    // so g is held just inside the boundary there.
    double stableLimitFor (float damping) noexcept
    {
        const auto d = (double) damping;
        return 0.95 * (std::sqrt (d * d + 4.0) - d);
    }
}

VoiceFilter::VoiceFilter() noexcept
    : stableLimit (stableLimitFor (damping))
{
    fillNoteFreq (noteFreq);
}

void VoiceFilter::setCutoff (float c) noexcept
{
    cutoffControl = c;

    auto q = (double) c * (double) c;

    if (keyTrack)
        q = (q + 0.02) * 0.06 * (double) noteFreq[keyNote & 127];

    cutoffHz = std::clamp ((keyTrack ? 0.0 : 100.0) + q * 6460.0, 100.0, 6500.0);
    g = std::min ((double) omega * cutoffHz, stableLimit);
}

void VoiceFilter::setResonance (float r) noexcept
{
    damping = (1.0f - std::min (0.968f, std::max (0.3f, r))) * 2.0f;
    stableLimit = stableLimitFor (damping);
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
