#pragma once

// Arithmetic for the waveform generator that gives the same bits on every IEEE 754 machine:
// only +, -, * and / on doubles (the library is compiled with -ffp-contract=off so that no
// fused multiply-add changes a rounding), no calls into the platform's maths library.

namespace zk::waves
{

// e^x by a Taylor series on x / 1024 followed by ten squarings; accurate to ~1e-13 for |x| < 10.
inline double explicitExp (double x)
{
    const double y = x / 1024.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 12; ++k)
    {
        term *= y / k;
        sum += term;
    }
    for (int i = 0; i < 10; ++i)
        sum *= sum;
    return sum;
}

// 0 at x <= 0, 1 at x >= 1, flat at both ends.
inline double smoothStep (double x)
{
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return x * x * (3.0 - 2.0 * x);
}

// As smoothStep, with a continuous second derivative as well (a softer spectrum).
inline double smootherStep (double x)
{
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return x * x * x * (x * (x * 6.0 - 15.0) + 10.0);
}

// Nearest integer, halves away from zero, clamped to the 16-bit range.
inline int toSample16 (double x)
{
    const double r = x < 0.0 ? -static_cast<double> (static_cast<long long> (-x + 0.5))
                             : static_cast<double> (static_cast<long long> (x + 0.5));
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<int> (r);
}

} // namespace zk::waves
