#pragma once

// One-pole low-pass in double precision: y = x b + a state. Used to decimate the four-times
// oversampled oscillators.
struct OnePole
{
    double process (double x) noexcept
    {
        const auto y = x * b + a * state;

        // Keeps the recursion out of denormals where flush-to-zero is off.
        state = (y <= 1.1754943508222875e-32 && y >= -1.1754943508222875e-32) ? 0.0 : y;
        return y;
    }

    double b = 1.0;
    double a = 0.0;
    double state = 0.0;
};
