#pragma once

#include <cstddef>
#include <memory>

// Converts n signed 16-bit little-endian samples to floats scaled by 1/32768 and appends one guard
// element equal to the first, so that linear interpolation may always read one element past the
// last sample. An empty input gives an empty pointer.
std::unique_ptr<float[]> makeFloatTable (const void* littleEndianSamples, size_t n);
