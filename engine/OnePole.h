#pragma once

// One-pole low-pass in double precision: y = x b + a state. Used to decimate the four-times
// oversampled oscillators.
struct OnePole
{
    double process (double x) noexcept
    {
        const auto y = x * b + a * state;
        state = flushed (y);
        return y;
    }

    // Keeps the recursion out of denormals where flush-to-zero is off.
    static double flushed (double y) noexcept
    {
        return (y <= 1.1754943508222875e-32 && y >= -1.1754943508222875e-32) ? 0.0 : y;
    }

    double b = 1.0;
    double a = 0.0;
    double state = 0.0;
};
