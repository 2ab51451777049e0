#pragma once

#include <cstdint>

// One line of the echo: a power-of-two ring buffer (held by the echo, see WeirdEcho) read at a
// slowly smoothed fractional delay.
struct DelayLine
{
    static constexpr int size = 131072;
    static constexpr int mask = size - 1;

    // Moves the smoothed delay towards the target and returns the 4-point Hermite tap there.
    float read() noexcept
    {
        smoothDelay();

        auto r = (float) writeIndex - smoothedDelay;
        if (r < 0.0f)
            r += (float) size;

        const auto i = (int) r;
        const auto f = r - (float) i;
        const auto p  = buffer[(i - 1) & mask];
        const auto q0 = buffer[i & mask];
        const auto q1 = buffer[(i + 1) & mask];
        const auto q2 = buffer[(i + 2) & mask];

        return ((((q1 + q1 + p) - (5.0f * q0 + q2) * 0.5f + ((q0 - q1) * 3.0f - p + q2) * 0.5f * f) * f
                   + (q1 - p) * 0.5f) * f) + q0;
    }

    void write (float x) noexcept
    {
        buffer[writeIndex] = x;
        writeIndex = (writeIndex + 1) & mask;
    }

    // One sample's read and write of a line that holds only +0 and is written +0. The read
    // returns +0 wherever it falls (every term of the tap is a sum of +0s or a product of +0 and
    // the fraction, which is never negative) and the write changes nothing, so only the delay's
    // smoothing and the write position move on.
    void passSilentSample() noexcept
    {
        smoothDelay();
        writeIndex = (writeIndex + 1) & mask;
    }

    void smoothDelay() noexcept
    {
        smoothedDelay = ((float) delay - smoothedDelay) * 2.5e-05f + smoothedDelay;
    }

    double delay = 4.0;
    int32_t writeIndex = 0;
    float* buffer = nullptr;   // size floats
    float smoothedDelay = 0.0f;
};
