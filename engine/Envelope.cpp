#include "Envelope.h"

#include <cstdlib>

namespace
{
    float ratePerSample (float peak, float seconds, double sampleRate) noexcept
    {
        if (seconds <= 0.0f)
            return 1.0f;

        return (float) ((double) peak / ((double) seconds * sampleRate));
    }
}

void Envelope::updateRates() noexcept
{
    peakScaled = peak;

    if (keyScaleLevel != 0.0f)
    {
        const auto span = std::abs (highKey - lowKey);
        const auto distance = keyScaleLevel >= 0.0f ? std::abs (note - lowKey)
                                                    : (int) (span - std::abs (note - lowKey));
        const auto t = 1.0f - (std::abs (keyScaleLevel) / (float) span) * (float) distance;
        peakScaled = t * t * peak;
    }

    attackRate = ratePerSample (peakScaled, attackTime, sampleRate);
    decayRate = ratePerSample (peakScaled, decayTime, sampleRate);
    releaseRate = ratePerSample (peakScaled, releaseTime, sampleRate);
    sustainScaled = peakScaled * sustainLevel;
}

float Envelope::tick() noexcept
{
    switch (state)
    {
        case attack:
            level += attackRate;
            if (level >= peakScaled)
            {
                level = peakScaled;
                state = decay;
            }
            break;

        case decay:
            level -= decayRate;
            if (level <= sustainScaled)
            {
                level = sustainScaled;
                state = sustain;

                if (repeat && sustainLevel == 0.0f)
                    state = attack;
            }
            break;

        case sustain:
            level = sustainScaled;
            break;

        case release:
            level -= releaseRate;
            if (level < 1e-05f)
            {
                level = 0.0f;
                state = idle;
            }
            break;

        case idle:
            level = 0.0f;
            break;

        case fastFade:
            level -= 0.01f;
            if (level <= 1e-05f)
            {
                level = 0.0f;
                state = attack;
                return 0.0f;
            }
            break;

        default:
            state = idle;
            level = 0.0f;
            break;
    }

    if (level < 0.0f)
        level = 0.0f;

    return level;
}

void Envelope::noteOn (int velocity, int newNote) noexcept
{
    state = attack;
    note = newNote;

    // A slow attack restarting under a sounding level would click: fade out first.
    if (! legato && level > 0.0f && attackRate < 0.1f)
        state = fastFade;

    if (legato && level > 0.0f)
        return;

    const auto v = (float) velocity / 127.0f;
    peak = v * v * velocitySensitivity + (1.0f - velocitySensitivity);
    updateRates();
}

void Envelope::noteOff() noexcept
{
    if (level > 0.0f)
    {
        state = release;
    }
    else
    {
        level = 0.0f;
        state = idle;
    }
}

void Envelope::setSampleRate (float sr) noexcept
{
    level = 0.0f;
    state = idle;
    sampleRate = sr;
}
