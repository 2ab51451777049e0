/*
 * Computes the cookbook low-pass or high-pass coefficients for a Biquad in double precision,
 * divides them by a0 and rounds each to float.
 */
#include "Biquad.h"

#include <cmath>

void computeBiquad (Biquad& c, int mode, double frequency, double sampleRate, double q) noexcept
{
    // This check comes before anything is written, so an unknown mode leaves c exactly as it was.
    if (mode != biquadLowPass && mode != biquadHighPass)
        return;

    const auto w0 = 2.0 * 3.141592653589793 * frequency / sampleRate;
    const auto cosW0 = std::cos (w0);
    const auto alpha = std::sin (w0) / (2.0 * q);
    const auto a0 = 1.0 + alpha;

    double b0, b1;

    if (mode == biquadLowPass)
    {
        b0 = (1.0 - cosW0) / 2.0;
        b1 = 1.0 - cosW0;
    }
    else
    {
        b0 = (1.0 + cosW0) / 2.0;
        b1 = -(1.0 + cosW0);
    }

    c.b0 = (float) (b0 / a0);
    c.b1 = (float) (b1 / a0);
    // b2 equals b0 in both modes.
    c.b2 = (float) (b0 / a0);
    c.a1 = (float) (-2.0 * cosW0 / a0);
    c.a2 = (float) ((1.0 - alpha) / a0);
}
