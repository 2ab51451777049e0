#pragma once

#include <cstdint>
#include <limits>

// The echo's line: a power-of-two ring of its writes (the memory is held by the echo, see
// WeirdEcho), read by DelayTaps.
struct DelayLine
{
    static constexpr int size = 131072;
    static constexpr int mask = size - 1;

    void advance() noexcept    { writeIndex = (writeIndex + 1) & mask; }

    int32_t writeIndex = 0;
    float* buffer = nullptr;   // size floats
};

// A read of a DelayLine at a slowly smoothed fractional delay.
struct DelayTap
{
    // Moves the smoothed delay towards the target and returns the 4-point Hermite tap there.
    float read (const DelayLine& line) noexcept
    {
        smoothDelay();

        auto r = (float) line.writeIndex - smoothedDelay;
        if (r < 0.0f)
            r += (float) DelayLine::size;

        const auto i = (int) r;
        const auto f = r - (float) i;
        const auto* b = line.buffer;
        const auto p  = b[(i - 1) & DelayLine::mask];
        const auto q0 = b[i & DelayLine::mask];
        const auto q1 = b[(i + 1) & DelayLine::mask];
        const auto q2 = b[(i + 2) & DelayLine::mask];

        return ((((q1 + q1 + p) - (5.0f * q0 + q2) * 0.5f + ((q0 - q1) * 3.0f - p + q2) * 0.5f * f) * f
                   + (q1 - p) * 0.5f) * f) + q0;
    }

    // What every read of a line that holds w everywhere gives, wherever it falls: with four equal
    // points the interpolation's terms are (w + w + w) - (5w + w) / 2 times the fraction plus
    // terms that are exactly +0, so where that difference is zero too, every read is +0 + w.
    // Not a number where the rounding would make the reads depend on the fraction.
    static float readOfConstantLine (float w) noexcept
    {
        if (! (w - w == 0.0f) || (w + w) + w != (5.0f * w + w) * 0.5f)
            return std::numeric_limits<float>::quiet_NaN();

        return 0.0f + w;
    }

    void smoothDelay() noexcept
    {
        smoothedDelay = ((float) delay - smoothedDelay) * 2.5e-05f + smoothedDelay;
    }

    double delay = 4.0;
    float smoothedDelay = 0.0f;
};
