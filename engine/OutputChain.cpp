#include "OutputChain.h"

#include "FilterDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined (__SSE__) || defined (_M_X64)
 #include <xmmintrin.h>
#endif

namespace
{
    // Steps in a row with one input before the chain checks whether it has come to rest.
    constexpr int32_t restCheckInterval = 32;

    // A stage enters or leaves the chain only where the waveform falls from above zero to zero
    // or below, so switching never cuts into a positive half-wave.
    void followZeroCrossing (bool wanted, bool& active, bool& prevPositive, float sample) noexcept
    {
        if (wanted != active)
        {
            if (sample <= 0.0f && prevPositive)
                active = wanted;

            prevPositive = sample > 0.0f;
        }
    }

    uint32_t bitsOf (float x) noexcept
    {
        uint32_t u;
        std::memcpy (&u, &x, sizeof u);
        return u;
    }

    // The control part of the floating-point mode (flush-to-zero, denormals-are-zero, rounding):
    // a rest found in one mode says nothing about another.
    uint32_t floatMode() noexcept
    {
       #if defined (__SSE__) || defined (_M_X64)
        return _mm_getcsr() & ~0x3fu;   // without the sticky exception flags
       #else
        return (uint32_t) juce::FloatVectorOperations::getFpStatusRegister();
       #endif
    }
}

// Every bit of the chain's state that a step may change, apart from what keeps moving at rest.
struct OutputChain::StateBits
{
    void add (float x) noexcept     { std::memcpy (&words[count++], &x, sizeof x); }
    void add (bool x) noexcept      { words[count++] = x ? 1u : 0u; }

    void add (double x) noexcept
    {
        std::memcpy (&words[count], &x, sizeof x);
        count += 2;
    }

    bool operator== (const StateBits& other) const noexcept    { return words == other.words; }

    std::array<uint32_t, 32> words {};
    size_t count = 0;
};

OutputChain::OutputChain (float sampleRate)
{
    using IirCoefficients = juce::dsp::IIR::Coefficients<float>;

    echo.prepare (sampleRate);
    presence = PresenceEq (sampleRate);
    boostFilter = IirSection (*IirCoefficients::makeBandPass (sampleRate, 900.0f, 0.25f));
    highShelf5k = IirSection (*IirCoefficients::makeHighShelf (sampleRate, 5000.0f, 0.707f, std::pow (10.0f, 0.2f)));
    lowPass18k = IirSection (*IirCoefficients::makeLowPass (sampleRate, belowNyquist (18000.0f, sampleRate)));
    highPass25 = IirSection (*IirCoefficients::makeHighPass (sampleRate, 25.0f));
    boostRamp.reset ((int) std::floor (sampleRate * 0.01));
}

bool OutputChain::StateLevels::isNear (const StateLevels& other) const noexcept
{
    for (size_t i = 0; i < count; ++i)
        if (! (std::abs (values[i] - other.values[i]) < quietLevel))
            return false;

    return count == other.count;
}

void OutputChain::setBoost (float amount) noexcept
{
    boostRamp.setTargetValue (amount);
    boostAmount = amount;
    wake();
}

void OutputChain::setEchoAmount (float amount) noexcept
{
    echo.setAmount (amount);
    wake();
}

void OutputChain::setPresence (bool on) noexcept
{
    presenceOn = on;
    wake();
}

void OutputChain::clearEcho() noexcept
{
    echo.clear();
    wake();
}

void OutputChain::wake() noexcept
{
    // A tail is judged afresh from here: whatever was changed has to show that it stays quiet.
    resting = false;
    quietSteps = 0;
    steadyChecks = 0;
}

float OutputChain::process (float x) noexcept
{
    const auto input = bitsOf (x);

    if (resting)
    {
        if (input == lastInput && floatMode() == restMode)
        {
            if (! echo.isOff())
                echo.passSilentSample();

            return restOutput;
        }

        wake();
    }

    sameInputs = input == lastInput ? sameInputs + 1 : 0;
    lastInput = input;

    float y;
    if (sameInputs < restCheckInterval)
    {
        y = step (x);
    }
    else
    {
        sameInputs = 0;
        y = restingAllowed ? stepAndTryToRest (x) : step (x);
    }

    quietSteps = input == 0 && std::abs (y) < quietLevel ? std::min (quietSteps + 1, DelayLine::size) : 0;
    return y;
}

float OutputChain::stepAndTryToRest (float x) noexcept
{
    // A step that changes no state bit maps that state to itself: the next steps with this input
    // repeat it exactly, provided nothing outside the compared state enters. The ramps enter
    // while they move (the boost's only while the boost is in the chain); the echo's
    // sample-and-hold, read positions and write positions enter only while it holds sound.
    const auto before = stateBits();
    const auto y = step (x);
    const auto rampsStill = ! (boostActive && boostRamp.isSmoothing()) && ! echo.amount.isSmoothing();

    resting = rampsStill && stateBits() == before && (echo.isOff() || echo.holdsSilence());
    restOutput = y;

    // A tail that has died away rests at silence. Its line is no longer read, so that moving
    // on the echo as if it held +0 changes nothing above quietLevel. The echo is left where the
    // full computation's would come to: a later note then meets the same line and delays.
    if (! resting && rampsStill && tailHasDiedAway())
    {
        resting = true;
        restOutput = 0.0f;

        if (! echo.isOff())
            echo.settleAt (echoInput);
    }

    restMode = floatMode();
    return y;
}

bool OutputChain::tailHasDiedAway() noexcept
{
    if (lastInput != 0)
        return false;

    const auto levels = stateLevels();

    if (! levels.isNear (tailLevels))
    {
        tailLevels = levels;
        steadyChecks = 0;
        return false;
    }

    steadyChecks = std::min (steadyChecks + 1, DelayLine::size);

    return quietSteps >= DelayLine::size
           && steadyChecks * restCheckInterval >= DelayLine::size
           && (echo.isOff() || echo.holdsSteadyLine());
}

float OutputChain::step (float x) noexcept
{
    x = applyBoost (x);
    echoInput = x;
    x = echo.process (x);

    followZeroCrossing (presenceOn, presenceActive, presencePrevPositive, x);
    if (presenceActive)
        x = presence.process (x);

    return highPass25.process (highShelf5k.process (lowPass18k.process (x)));
}

float OutputChain::applyBoost (float x) noexcept
{
    followZeroCrossing (boostAmount > 0.01f, boostActive, boostPrevPositive, x);

    if (! boostActive)
        return x;

    const auto p = boostFilter.process (x - 0.5f);
    const auto b = boostRamp.getNextValue();

    // tanh through one exponential; the argument is held where float tanh is already +-1,
    // which keeps exp() from overflowing into inf / inf.
    const auto c = std::clamp (1.2f * p, -20.0f, 20.0f);
    const auto e = std::exp (-2.0f * c);
    const auto t = (1.0f - e) / (1.0f + e);

    return t * b * 1.4f + (1.0f - b) * x;
}

template <typename Sink>
void OutputChain::collectState (Sink& sink) const noexcept
{
    const auto addSection = [&sink] (const IirSection& s)
    {
        sink.add (s.s1);
        sink.add (s.s2);
    };

    const auto addBiquad = [&sink] (const Biquad& b)
    {
        for (auto x : { b.x1, b.x2, b.y1, b.y2 })
            sink.add (x);
    };

    sink.add (boostActive);
    sink.add (boostPrevPositive);
    addSection (boostFilter);
    addBiquad (echo.lowPass);
    addBiquad (echo.highPass);
    for (auto* tap : { &echo.tap1, &echo.tap2, &echo.tap3 })
        sink.add (tap->delay);
    sink.add (presenceActive);
    sink.add (presencePrevPositive);
    for (auto* section : { &presence.peak8k, &presence.peak120, &presence.highPass40,
                           &lowPass18k, &highShelf5k, &highPass25 })
        addSection (*section);
}

OutputChain::StateBits OutputChain::stateBits() const noexcept
{
    StateBits s;
    collectState (s);
    jassert (s.count == s.words.size());
    return s;
}

OutputChain::StateLevels OutputChain::stateLevels() const noexcept
{
    StateLevels s;
    collectState (s);
    jassert (s.count == s.values.size());
    return s;
}
