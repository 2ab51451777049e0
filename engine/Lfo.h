#pragma once

#include <cstdint>

// Low-frequency oscillator with six shapes (plus a plain triangle before a shape is chosen),
// a free rate or a rate locked to the host tempo. Every shape covers four phase units per cycle.
class Lfo
{
public:
    enum Shape : int32_t
    {
        triangle = 0, sawUp = 1, square = 2, sawDown = 3, sineOfTriangle = 4, noise = 5, sampleAndHold = 6
    };

    float tick() noexcept;
    // count ticks into values, the state in registers across them.
    void tickRun (float* values, int count) noexcept;

    // tick() for the sample-and-hold shape, inline for a caller that only ever uses that shape.
    float tickHold() noexcept
    {
        phase += increment;
        if (phase >= 2.0f)
        {
            phase = -2.0f;
            held = (float) nextRandom() * 3.0517578125e-05f * 2.0f - 1.0f;
        }

        value = held;
        return value;
    }
    void setRate (float a, float sr) noexcept;
    void setSyncedRate (float hz, float sr) noexcept;
    float getRateHz (float sr) const noexcept;
    void setShape (int n) noexcept      { shape = n > 0 ? n : 0; }
    void setRange() noexcept            { maxRate = 100.0f; rateScale = 6.0f; }
    void retrigger (float offset) noexcept;

    // Phase, output and held value back to their resting point, rising.
    void clearPhase() noexcept;

    float phase = -1.0f;
    float value = 0.0f;
    float increment = 0.0f;
    int32_t shape = triangle;
    bool rising = true;
    float held = 0.0f;
    float maxRate = 100.0f;
    float rateScale = 1.0f;
    float startPhase = -1.0f;
    // Off while nothing reads the output: the sine is then not computed and value keeps its last
    // one, while the phase moves on as ever.
    bool valueNeeded = true;

private:
    // 0..32767 from a fixed-seed linear congruential generator: deterministic and free of
    // system calls on the audio thread.
    int nextRandom() noexcept
    {
        randomState = randomState * 1103515245u + 12345u;
        return (int) ((randomState >> 16) & 0x7fff);
    }

    uint32_t randomState = 1;
};
