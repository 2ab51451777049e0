#pragma once

#include "CycleFinder.h"
#include "IirSection.h"
#include "PresenceEq.h"
#include "WeirdEcho.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// What follows the mix of the voices: speaker boost, echo, presence and the fixed output filters
// (high shelf at 5 kHz, low-pass at 18 kHz, high-pass at 25 Hz). A run goes through each stage
// in turn, each with its states in registers: the echo's samples form one long chain of
// dependent operations, and work beside it would only crowd that chain.
//
// With no note sounding the input is the same value sample after sample, and the chain is then a
// fixed map of its state. Once the echo's line holds one value that every write repeats, the
// states fall into three parts that do not feed one another: the boost's filter, the echo's
// filters (fed the line's reads) and the filters after the echo (fed the echo's output). Each
// part's states are watched for repeats (CycleFinder). When the boost's stand still and the
// others go round cycles of their own, the chain rests: it moves on only what keeps moving
// regardless (the echo's write position, delay smoothing and sample-and-hold) and counts the
// samples. Waking, it steps each part on by that count modulo its period, so that it holds
// exactly the states the full computation would, and every later sample is the full
// computation's to the bit. At rest it returns the output if that stands still too, otherwise
// +0: a tail whose input is +0 and whose output stayed below quietLevel for a whole cycle.
//
// An echo fed +0 never holds one value: its tail dies away through the line for a minute or
// more and then, where flush-to-zero cuts its smallest terms, keeps a signal near 1e-35 running
// that never repeats. Once the echo's input has been +0 for a line's length with its output
// below fadedLevel (so the whole line is), and every state of the chain is below fadedLevel,
// the chain sets them to +0 and rests like any other. A later note meets +0 where the full
// computation has values under fadedLevel, and every sum it makes absorbs them whole (see
// fadedLevel): its samples are the full computation's to the bit.
class OutputChain
{
public:
    explicit OutputChain (float sampleRate);

    float process (float x) noexcept;

    // A run of samples in place: what process() gives sample by sample.
    void process (float* samples, int count) noexcept;

    void setBoost (float amount) noexcept;
    void setEchoAmount (float amount) noexcept;
    void setPresence (bool on) noexcept;
    void clearEcho() noexcept;

    bool isResting() const noexcept    { return resting; }

    // Off: every sample is computed in full (tests compare the two ways).
    bool restingAllowed = true;

    // Far below anything a note begins with (the quietest first sample of any factory program
    // is above 1e-12): a value under it is lost in any sum with such a sample, even where the
    // output high-pass keeps only about 1/150 of it or the echo's smallest amount scales it,
    // with six orders of magnitude to spare.
    static constexpr float fadedLevel = 1e-30f;

    float boostAmount = 0.0f;
    juce::SmoothedValue<float> boostRamp { 0.0f };
    bool boostPrevPositive = false, boostActive = false;
    WeirdEcho echo;
    bool presenceOn = false, presencePrevPositive = false, presenceActive = false;
    PresenceEq presence;
    IirSection boostFilter, lowPass18k, highShelf5k, highPass25;

private:
    // The longest run stepStages takes.
    static constexpr int stageRun = 64;

    float step (float x) noexcept;
    void stepStages (float* samples, int count) noexcept;
    void boost (float* samples, int count) noexcept;
    void finish (float* samples, int count) noexcept;
    void lookForRest (float y) noexcept;
    void followFading (float y) noexcept;
    bool statesBelow (float level) const noexcept;
    void silenceTail() noexcept;
    void switchSilencedPresence() noexcept;
    void wake() noexcept;
    void catchUp() noexcept;

    CycleFinder<4>::State boostState() const noexcept;
    CycleFinder<8>::State echoState() const noexcept;
    CycleFinder<14>::State filterState() const noexcept;

    bool resting = false;
    uint32_t lastInput = 0;      // bits of the previous input
    float echoInput = 0.0f;      // what the echo took and gave in the last step
    float echoOutput = 0.0f;

    // Looking for a rest: since the watch began, the same input, floating-point mode, echo
    // input and output, ramps standing still and (with the echo on) a line of one value.
    bool looking = false;
    uint32_t lookMode = 0;
    uint32_t lookEchoInput = 0, lookEchoOutput = 0;
    CycleFinder<4> boostCycle;
    CycleFinder<8> echoCycle;
    CycleFinder<14> filterCycle;
    float echoPeak = 0.0f;       // the echo filters' largest output since echoCycle's snapshot
    int32_t quietSteps = 0;      // steps in a row with input +0 and output below quietLevel
    int32_t fadedSteps = 0;      // steps in a row with the echo's input +0 and its output below fadedLevel
    bool silenced = false;       // the tail was set to +0, and the input has been +0 since

    float restOutput = 0.0f;
    uint32_t restMode = 0;       // the floating-point mode the rest was found in
    int64_t restSteps = 0;
};
