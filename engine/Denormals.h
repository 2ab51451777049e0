#pragma once

#include <cmath>

// Recursive states are kept out of denormals even where the CPU's flush-to-zero is off.
constexpr float tinyMagnitude = 1.17549435e-32f;

inline float flushTiny (float x) noexcept
{
    return std::abs (x) <= tinyMagnitude ? 0.0f : x;
}

// flushTiny for a state that sounds: the test steers a rarely taken branch instead of a select,
// which keeps it off the chain of dependent steps through the state.
inline float flushTinyAside (float x) noexcept
{
    if (__builtin_expect (std::abs (x) <= tinyMagnitude, 0))
    {
        asm ("");   // keeps the compiler from turning the branch back into a select
        return 0.0f;
    }

    return x;
}
