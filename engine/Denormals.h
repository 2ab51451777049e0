#pragma once

#include <cmath>

// Recursive states are kept out of denormals even where the CPU's flush-to-zero is off.
constexpr float tinyMagnitude = 1.17549435e-32f;

inline float flushTiny (float x) noexcept
{
    return std::abs (x) <= tinyMagnitude ? 0.0f : x;
}
