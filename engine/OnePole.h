#pragma once

#include <cmath>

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

    // Keeps the recursion out of denormals where flush-to-zero is off. A sounding state is
    // never that small: the test steers a rarely taken branch, off the chain of steps through
    // the state.
    static double flushed (double y) noexcept
    {
        if (__builtin_expect (std::abs (y) <= 1.1754943508222875e-32, 0))
        {
            asm ("");   // keeps the compiler from turning the branch back into a select
            return 0.0;
        }

        return y;
    }

    double b = 1.0;
    double a = 0.0;
    double state = 0.0;
};
