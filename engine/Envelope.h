/*
 * tick() moves one envelope's level by a fixed per-sample rate and changes state when the level
 * crosses peakScaled, sustainScaled or a near-zero threshold; it only reads the rates and targets.
 * EnvelopeLanes copies these fields into lanes and repeats tick's steps, so any change to tick or
 * to the state numbers must be matched there.
 */
#pragma once

#include <cstdint>

// Linear attack-decay-sustain-release generator with an idle state, a short fade that avoids
// clicks when a sounding envelope restarts, a repeat mode for zero-sustain envelopes, legato,
// a velocity-dependent peak and a fixed key scaling of the level.
class Envelope
{
public:
    // EnvelopeLanes holds these numbers in 32-bit lanes and compares against them, and tick sends
    // any other value to idle.
    enum State : int32_t { attack = 0, decay = 1, sustain = 2, release = 3, idle = 4, fastFade = 5 };

    // Inline: it runs twice per sounding voice and sample.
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

inline float Envelope::tick() noexcept
{
    switch (state)
    {
        case attack:
            level += attackRate;
            if (level >= peakScaled)
            {
                level = peakScaled;
                state = decay;
            }
            break;

        case decay:
            level -= decayRate;
            if (level <= sustainScaled)
            {
                level = sustainScaled;
                state = sustain;

                // Only an exact zero sustain repeats. This sample still returns sustainScaled, and
                // the next tick adds attackRate from there, so the envelope cycles through attack
                // and decay.
                if (repeat && sustainLevel == 0.0f)
                    state = attack;
            }
            break;

        case sustain:
            level = sustainScaled;
            break;

        case release:
            level -= releaseRate;
            if (level < 1e-05f)
            {
                level = 0.0f;
                state = idle;
            }
            break;

        case idle:
            level = 0.0f;
            break;

        case fastFade:
            // Falls by 0.01 per sample whatever the rates, so from 1.0 it takes about 100 samples.
            // The last of them returns 0, and the next tick starts the attack.
            level -= 0.01f;
            if (level <= 1e-05f)
            {
                level = 0.0f;
                state = attack;
                return 0.0f;
            }
            break;

        default:
            state = idle;
            level = 0.0f;
            break;
    }

    if (level < 0.0f)
        level = 0.0f;

    return level;
}
