#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The engine's three recorded waveforms, made from fixed parameters and fixed seeds so that
// every run on every machine gives the same samples.

namespace zk::waves
{

constexpr int sawLength = 734;
constexpr int pulseLength = 188347;
constexpr int noiseLength = 87650;

// One cycle (733 samples plus the first sample of the next) of an analogue sawtooth: a ramp
// that charges towards its top like a capacitor, a rounded peak, a 25-sample fall to the
// bottom of the 16-bit range and a rounded trough.
std::vector<int16_t> makeSaw();

// 257 cycles of 733 samples of a pulse whose duty cycle widens steadily from 0.50 to 0.91,
// with soft edges and a slight droop of the flat parts, as an AC-coupled recording shows.
std::vector<int16_t> makePulse();

// White noise with a soft-limited, slightly asymmetric amplitude distribution and a small
// DC offset.
std::vector<int16_t> makeNoise();

} // namespace zk::waves
