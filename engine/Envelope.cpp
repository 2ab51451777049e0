/*
 * Handles the envelope's notes and rates: noteOn picks the stage and sets the peak from velocity,
 * and updateRates scales that peak by key position and turns the stage times into per-sample
 * steps. noteOff moves to release or to idle.
 */
#include "Envelope.h"

#include <cstdlib>

namespace
{
    float ratePerSample (float peak, float seconds, double sampleRate) noexcept
    {
        // A zero or negative time gives a step of 1 per sample instead of a division by zero.
        if (seconds <= 0.0f)
            return 1.0f;

        // For example, a peak of 1 over 0.5 s at 48000 Hz gives 1/24000 per sample.
        return (float) ((double) peak / ((double) seconds * sampleRate));
    }
}

void Envelope::updateRates() noexcept
{
    peakScaled = peak;

    if (keyScaleLevel != 0.0f)
    {
        const auto span = std::abs (highKey - lowKey);
        // With lowKey 36, highKey 96, note 66 and a level of 0.5: span 60, distance 30, t = 0.75,
        // and the peak is scaled by 0.5625.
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

void Envelope::noteOn (int velocity, int newNote) noexcept
{
    state = attack;
    note = newNote;

    // A slow attack restarting under a sounding level would click: fade out first.
    if (! legato && level > 0.0f && attackRate < 0.1f)
        state = fastFade;

    // A legato note over a sounding level keeps the current peak and rates.
    if (legato && level > 0.0f)
        return;

    const auto v = (float) velocity / 127.0f;
    // With a sensitivity of 1, velocity 64 gives about 0.254; with a sensitivity of 0 the peak is
    // always 1.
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
        // With nothing sounding, the envelope goes straight to idle instead of releasing from
        // zero.
        level = 0.0f;
        state = idle;
    }
}

void Envelope::setSampleRate (float sr) noexcept
{
    // The rates are not recomputed here; the next noteOn starts from level 0 and calls
    // updateRates.
    level = 0.0f;
    state = idle;
    sampleRate = sr;
}
