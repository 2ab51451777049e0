#pragma once

#include "IirSection.h"
#include "PresenceEq.h"
#include "WeirdEcho.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// What follows the mix of the voices: speaker boost, echo, presence and the fixed output filters
// (high shelf at 5 kHz, low-pass at 18 kHz, high-pass at 25 Hz), one sample at a time.
//
// With no note sounding the input is the same value sample after sample. Once a step with that
// input leaves every state of the chain as it found it, bit for bit, and the echo holds silence,
// every further step would give the same output: the chain rests and returns that output, moving
// on only what keeps moving regardless (the echo's write positions, delay smoothing and
// sample-and-hold), until the input, a setting or the floating-point mode changes.
class OutputChain
{
public:
    explicit OutputChain (float sampleRate);

    float process (float x) noexcept;

    void setBoost (float amount) noexcept;
    void setEchoAmount (float amount) noexcept;
    void setPresence (bool on) noexcept;
    void clearEcho() noexcept;

    bool isResting() const noexcept    { return resting; }

    // Off: every sample is computed in full (tests compare the two ways).
    bool restingAllowed = true;

    float boostAmount = 0.0f;
    juce::SmoothedValue<float> boostRamp { 0.0f };
    bool boostPrevPositive = false, boostActive = false;
    WeirdEcho echo;
    bool presenceOn = false, presencePrevPositive = false, presenceActive = false;
    PresenceEq presence;
    IirSection boostFilter, lowPass18k, highShelf5k, highPass25;

private:
    struct StateBits;

    float step (float x) noexcept;
    float applyBoost (float x) noexcept;
    float stepAndTryToRest (float x) noexcept;
    StateBits stateBits() const noexcept;

    bool resting = false;
    uint32_t lastInput = 0;      // bits of the previous input
    int32_t sameInputs = 0;      // steps in a row with that input
    float restOutput = 0.0f;
    uint32_t restMode = 0;       // the floating-point mode the rest was found in
};
