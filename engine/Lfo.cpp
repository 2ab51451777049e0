/*
 * tick advances the phase by increment and derives value from it by shape. The triangle-based
 * shapes bounce between -1 and 1, and the saws wrap between -2 and 2 and are halved. Noise and
 * sample-and-hold draw from the private generator. setRate and setSyncedRate set increment, and
 * retrigger places the phase from startPhase and that increment.
 */
#include "Lfo.h"

#include <algorithm>
#include <cmath>

float Lfo::tick() noexcept
{
    switch (shape)
    {
        case triangle:
        case square:
        case sineOfTriangle:
            // At a turn the phase steps back instead of reflecting, so it never reaches +-1.
            if (rising)
            {
                phase += increment;
                // Example: phase 0.95 plus increment 0.1 gives 1.05, which steps back to 0.95 and
                // now falls, so the same value repeats at the turn.
                if (phase >= 1.0f)
                {
                    phase -= increment;
                    rising = false;
                }
            }
            else
            {
                phase -= increment;
                if (phase <= -1.0f)
                {
                    phase += increment;
                    rising = true;
                }
            }

            if (shape == triangle)
                value = phase;
            else if (shape == square)
                value = phase >= 0.0f ? 1.0f : -1.0f;
            else if (valueNeeded)
                value = std::sin (phase);
            break;

        case sawUp:
            phase += increment;
            if (phase >= 2.0f)
                phase = -2.0f;
            value = phase * 0.5f;
            break;

        case sawDown:
            phase -= increment;
            if (phase <= -2.0f)
                phase = 2.0f;
            value = phase * 0.5f;
            break;

        case noise:
            // Maps 0 to 32767 onto -1 up to just under 1.
            value = (float) nextRandom() * 3.0517578125e-05f * 2.0f - 1.0f;
            break;

        case sampleAndHold:
            return tickHold();

        default:
            break;
    }

    return value;
}

void Lfo::tickRun (float* values, int count) noexcept
{
    // A local copy lets the state stay in registers; it is written back even when count is 0.
    auto run = *this;
    for (int k = 0; k < count; ++k)
        values[k] = run.tick();

    *this = run;
}

void Lfo::setRate (float a, float sr) noexcept
{
    // The rate in hertz is ((rateScale * maxRate - 0.5) * a + 0.5) / rateScale. With the defaults,
    // a = 0 gives 0.5 Hz and a = 1 gives 100 Hz; after setRange, a = 0 gives about 0.083 Hz.
    // Sample rates below 22050 count as 22050.
    increment = 4.0f / (std::max (sr, 22050.0f) * rateScale / ((rateScale * maxRate - 0.5f) * a + 0.5f));
}

void Lfo::setSyncedRate (float hz, float sr) noexcept
{
    increment = 4.0f / (std::max (sr, 22050.0f) / (hz + 1e-24f));
}

float Lfo::getRateHz (float sr) const noexcept
{
    return std::max (sr, 22050.0f) * increment * 0.25f;
}

void Lfo::retrigger (float offset) noexcept
{
    // offset advances the phase by that many increments past the shape's start.
    const auto o = offset * increment;

    switch (shape)
    {
        case triangle:
        case square:
        case sineOfTriangle:
            rising = true;
            phase = o + startPhase;
            break;

        case sawUp:
            phase = 2.0f * startPhase + o;
            break;

        case sawDown:
            phase = o - 2.0f * startPhase;
            break;

        case sampleAndHold:
            phase = -2.0f + o;
            held = (float) nextRandom() / 32767.0f * 2.0f - 1.0f;
            break;

        default:
            break;
    }
}

void Lfo::clearPhase() noexcept
{
    phase = 0.0f;
    value = 0.0f;
    rising = true;
    held = 0.0f;
}
