#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A committed waveform table, read from resources/waveforms/<name>.raw (16-bit little-endian).
std::vector<int16_t> loadWaveTable (const std::string& name);

std::vector<int16_t> samplesFromLittleEndian (const void* data, std::size_t numBytes);
