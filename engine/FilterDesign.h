#pragma once

// A filter designed at or above half the sample rate has its poles on or outside the unit
// circle; fixed design frequencies are held a little below half the rate instead.
inline float belowNyquist (float frequency, float sampleRate) noexcept
{
    const auto limit = sampleRate * 0.45f;
    return frequency < limit ? frequency : limit;
}
