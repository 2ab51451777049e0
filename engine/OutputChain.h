#pragma once

#include "IirSection.h"
#include "PresenceEq.h"
#include "WeirdEcho.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <cstdint>

// What follows the mix of the voices: speaker boost, echo, presence and the fixed output filters
// (high shelf at 5 kHz, low-pass at 18 kHz, high-pass at 25 Hz), one sample at a time.
//
// With no note sounding the input is the same value sample after sample. Once a step with that
// input leaves every state of the chain as it found it, bit for bit, and the echo holds silence,
// every further step would give the same output: the chain rests and returns that output, moving
// on only what keeps moving regardless (the echo's write position, delay smoothing and
// sample-and-hold), until the input, a setting or the floating-point mode changes.
//
// A tail after the last note never gets there: the echo, the boost (with the constant its offset
// leaves in its filter) and the presence filter keep tiny signals circling for good. Once the
// input has been +0 for a whole line length of the echo, and all that time the output stayed
// below quietLevel, the echo's writes within quietLevel of one value and every state within
// quietLevel of where it is, the chain rests too, returning +0. The echo is left where the full
// computation's comes to once its output no longer changes a write or a delay (see
// WeirdEcho::settleAt); the other states stay as they are, so a later note starts from within
// quietLevel of what the full computation would hold.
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

    // The same state as numbers (flags as 0 and 1), to tell how far it moved.
    struct StateLevels
    {
        void add (float x) noexcept     { values[count++] = x; }
        void add (bool x) noexcept      { values[count++] = x ? 1.0f : 0.0f; }
        void add (double) noexcept      {}   // the echo's delays: they follow the states

        // Every value within quietLevel of the other's.
        bool isNear (const StateLevels& other) const noexcept;

        std::array<float, 26> values {};
        size_t count = 0;
    };

    float step (float x) noexcept;
    float applyBoost (float x) noexcept;
    float stepAndTryToRest (float x) noexcept;
    StateBits stateBits() const noexcept;
    StateLevels stateLevels() const noexcept;
    template <typename Sink> void collectState (Sink& sink) const noexcept;
    bool tailHasDiedAway() noexcept;
    void wake() noexcept;

    bool resting = false;
    float echoInput = 0.0f;      // what the echo took in the last step
    uint32_t lastInput = 0;      // bits of the previous input
    int32_t sameInputs = 0;      // steps in a row with that input
    float restOutput = 0.0f;
    uint32_t restMode = 0;       // the floating-point mode the rest was found in

    // The tail: computed steps in a row with input +0 and output below quietLevel (up to a line's
    // length), and rest checks in a row that found every state within quietLevel of tailLevels.
    int32_t quietSteps = 0;
    int32_t steadyChecks = 0;
    StateLevels tailLevels;
};
