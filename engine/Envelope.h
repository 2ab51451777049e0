#pragma once

#include <cstdint>

// Linear attack-decay-sustain-release generator with an idle state, a short fade that avoids
// clicks when a sounding envelope restarts, a repeat mode for zero-sustain envelopes, legato,
// a velocity-dependent peak and a fixed key scaling of the level.
class Envelope
{
public:
    enum State : int32_t { attack = 0, decay = 1, sustain = 2, release = 3, idle = 4, fastFade = 5 };

    float tick() noexcept;
    void noteOn (int velocity, int newNote) noexcept;
    void noteOff() noexcept;
    void updateRates() noexcept;
    void setSampleRate (float sr) noexcept;
    void setVelocitySensitivity (float x) noexcept  { velocitySensitivity = x * 0.998f + 0.001f; }
    int32_t getState() const noexcept               { return state; }

    float attackTime = 0.001f;
    float decayTime = 0.0f;
    float sustainLevel = 1.0f;
    float releaseTime = 0.001f;
    float attackRate = 0.01f;
    float decayRate = 0.01f;
    float releaseRate = 0.01f;
    float peak = 1.27f;
    float level = 0.0f;
    bool repeat = false;
    int32_t state = idle;
    float velocitySensitivity = 1.0f;
    double sampleRate = 44100.0;
    float keyScaleLevel = 0.0f;
    int32_t lowKey = 24;
    int32_t highKey = 96;
    float sustainScaled = 1.0f;
    float peakScaled = 1.0f;
    int32_t note = 60;
    bool legato = false;
};
