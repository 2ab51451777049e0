#pragma once

// Second-order section in direct form I with normalised coefficients (a0 = 1).
struct Biquad
{
    float process (float x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void clearState() noexcept     { y1 = y2 = x1 = x2 = 0.0f; }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f, x1 = 0.0f, x2 = 0.0f;
};

enum BiquadMode { biquadLowPass = 0, biquadHighPass = 1 };

// Cookbook low-pass (mode 0) or high-pass (mode 1) coefficients, designed in double precision.
// Any other mode leaves the coefficients as they are.
void computeBiquad (Biquad& c, int mode, double frequency, double sampleRate, double q) noexcept;
