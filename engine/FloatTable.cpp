/*
 * Builds each sample from its low and high byte, so the result does not depend on host byte order,
 * then scales it to float and appends the guard copy.
 */
#include "FloatTable.h"

#include <cstdint>

std::unique_ptr<float[]> makeFloatTable (const void* littleEndianSamples, size_t n)
{
    if (littleEndianSamples == nullptr || n == 0)
        return {};

    auto table = std::make_unique<float[]> (n + 1);
    auto* bytes = static_cast<const uint8_t*> (littleEndianSamples);

    for (size_t i = 0; i < n; ++i)
    {
        auto raw = (int16_t) (uint16_t) (bytes[2 * i] | (bytes[2 * i + 1] << 8));
        table[i] = (float) raw * 3.0517578125e-05f;
    }

    table[n] = table[0];
    return table;
}
