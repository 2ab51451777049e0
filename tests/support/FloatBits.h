#pragma once

#include <cstdint>
#include <cstring>

// The exact bits of a float and back: for comparing samples bit for bit and stepping through floats.
inline uint32_t bitsOf (float x)
{
    uint32_t u;
    std::memcpy (&u, &x, sizeof u);
    return u;
}

inline float floatOf (uint32_t u)
{
    float x;
    std::memcpy (&x, &u, sizeof x);
    return x;
}
