#include "OutputChain.h"

#include "FilterDesign.h"
#include "SectionSeries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

#if defined (__SSE__) || defined (_M_X64)
 #include <xmmintrin.h>
#endif

namespace
{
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

    // Computes in another floating-point mode while it lives, keeping the sticky flags raised.
    struct ScopedFloatMode
    {
        explicit ScopedFloatMode (uint32_t mode) noexcept
        {
           #if defined (__SSE__) || defined (_M_X64)
            _mm_setcsr (mode | (saved & 0x3fu));
           #else
            juce::ignoreUnused (mode);
           #endif
        }

        ~ScopedFloatMode()
        {
           #if defined (__SSE__) || defined (_M_X64)
            _mm_setcsr (saved | (_mm_getcsr() & 0x3fu));
           #endif
        }

       #if defined (__SSE__) || defined (_M_X64)
        const uint32_t saved = _mm_getcsr();
       #endif
    };
}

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

void OutputChain::setBoost (float amount) noexcept
{
    wake();
    boostRamp.setTargetValue (amount);
    boostAmount = amount;
}

void OutputChain::setEchoAmount (float amount) noexcept
{
    wake();
    echo.setAmount (amount);
}

void OutputChain::setPresence (bool on) noexcept
{
    wake();
    presenceOn = on;
}

void OutputChain::clearEcho() noexcept
{
    wake();
    echo.clear();
}

void OutputChain::wake() noexcept
{
    // Whatever changes next is judged afresh, from the states the full computation holds now.
    if (resting)
        catchUp();

    resting = false;
    looking = false;
    quietSteps = 0;
    fadedSteps = 0;
}

void OutputChain::catchUp() noexcept
{
    // The parts' states are where the rest began, a whole number of cycles plus the remainder
    // behind; the remainder's steps, in the mode they would have been computed in, bring them
    // to where the full computation is.
    const ScopedFloatMode mode (restMode);

    if (! echo.isOff())
    {
        const auto read = echo.steadyRead();
        for (auto n = restSteps % echoCycle.period(); n > 0; --n)
            echo.filterRead (read);
    }

    for (auto n = restSteps % filterCycle.period(); n > 0; --n)
    {
        auto y = echoOutput;
        finish (&y, 1);
    }
}

float OutputChain::process (float x) noexcept
{
    const auto input = bitsOf (x);

    if (resting)
    {
        if (input == lastInput && floatMode() == restMode)
        {
            if (! echo.isOff())
                echo.passSteadySample();

            ++restSteps;
            return restOutput;
        }

        wake();
    }

    if (input != 0)
        silenced = false;
    else if (silenced && presenceOn != presenceActive)
        switchSilencedPresence();

    const auto y = step (x);
    quietSteps = input == 0 && std::abs (y) < quietLevel ? std::min (quietSteps + 1, decltype (filterCycle)::longest) : 0;

    if (quietSteps > 0 && restingAllowed)
        followFading (y);
    else
        fadedSteps = 0;

    if (input == lastInput && restingAllowed)
        lookForRest (y);
    else
        looking = false;

    lastInput = input;
    return y;
}

void OutputChain::process (float* samples, int count) noexcept
{
    // A sample that repeats the one before may begin a rest, and one at rest may end it: those
    // go one at a time. The samples between go through each stage in turn, the echo's run
    // with its state in registers.
    for (int n = 0; n < count;)
    {
        if (resting || (restingAllowed && bitsOf (samples[n]) == lastInput))
        {
            samples[n] = process (samples[n]);
            ++n;
            continue;
        }

        auto end = n + 1;
        while (end < count && end - n < stageRun && (! restingAllowed || bitsOf (samples[end]) != bitsOf (samples[end - 1])))
            ++end;

        stepStages (samples + n, end - n);
        n = end;
    }
}

void OutputChain::stepStages (float* samples, int count) noexcept
{
    bool silentInput[stageRun];
    for (int n = 0; n < count; ++n)
        silentInput[n] = bitsOf (samples[n]) == 0;

    lastInput = bitsOf (samples[count - 1]);
    boost (samples, count);
    echoInput = samples[count - 1];
    echo.process (samples, count);
    echoOutput = samples[count - 1];
    finish (samples, count);

    for (int n = 0; n < count; ++n)
        quietSteps = silentInput[n] && std::abs (samples[n]) < quietLevel ? std::min (quietSteps + 1, decltype (filterCycle)::longest) : 0;

    looking = false;
    fadedSteps = 0;
    silenced = false;
}

void OutputChain::lookForRest (float y) noexcept
{
    // The ramps enter the map while they move (the boost's only while the boost is in the
    // chain); the echo's reads are one value, whatever its delays, only while its line holds one.
    const auto mode = floatMode();
    const auto echoOn = ! echo.isOff();

    if (! (! (boostActive && boostRamp.isSmoothing()) && ! echo.amount.isSmoothing()
           && (! echoOn || echo.holdsOneValue())))
    {
        looking = false;
        return;
    }

    if (! looking || mode != lookMode || bitsOf (echoInput) != lookEchoInput || bitsOf (echoOutput) != lookEchoOutput)
    {
        looking = true;
        lookMode = mode;
        lookEchoInput = bitsOf (echoInput);
        lookEchoOutput = bitsOf (echoOutput);
        boostCycle.restart();
        echoCycle.restart();
        filterCycle.restart();
    }

    const auto boostFound = boostCycle.next (boostState());
    const auto echoFound = echoCycle.next (echoState());
    const auto filtersFound = filterCycle.next (filterState());

    // The echo filters' largest output along the cycle: since the snapshot, or now where it stands still.
    const auto h = std::abs (echo.highPass.y1);
    const auto still = echoFound && echoCycle.period() == 1;
    echoPeak = echoCycle.justTookSnapshot() || still ? h : std::max (echoPeak, h);

    if (! (boostFound && echoFound && filtersFound) || boostCycle.period() != 1)
        return;

    // Along the echo's cycle its filters' output must leave the delays where they are; the
    // writes and the output stayed the same all along it, or the watch would have begun again.
    if (echoOn && (std::isnan (echo.steadyRead()) || ! echo.delaysHoldUpTo (echoPeak)))
        return;

    // An output that goes round a cycle too is returned as +0, where the tail is silence.
    const auto outputStill = filterCycle.period() == 1;
    if (! outputStill && quietSteps < filterCycle.period())
        return;

    resting = true;
    restOutput = outputStill ? y : 0.0f;
    restMode = mode;
    restSteps = 0;
}

void OutputChain::followFading (float y) noexcept
{
    // With the echo's input +0 each write to its line is its filters' output times at most 2.6:
    // a line's length of writes under a quarter of fadedLevel leaves the whole line under it.
    // An echo switched off is left as it is: it sounds its line again when switched on.
    const auto echoOn = ! echo.isOff();
    const auto fading = ! boostActive && bitsOf (echoInput) == 0 && std::abs (y) < fadedLevel
                        && (! echoOn || std::abs (echo.highPass.y1) < fadedLevel * 0.25f);

    fadedSteps = fading ? std::min (fadedSteps + 1, DelayLine::size) : 0;

    if (fadedSteps >= DelayLine::size && statesBelow (fadedLevel))
    {
        silenceTail();
        fadedSteps = 0;
        looking = false;
    }
}

bool OutputChain::statesBelow (float level) const noexcept
{
    auto below = [level] (std::initializer_list<float> states)
    {
        for (auto s : states)
            if (! (std::abs (s) < level))
                return false;
        return true;
    };

    const auto& l = echo.lowPass;
    const auto& h = echo.highPass;
    const auto& p = presence;
    return (echo.isOff() || below ({ l.x1, l.x2, l.y1, l.y2, h.x1, h.x2, h.y1, h.y2 }))
        && (! presenceActive || below ({ p.peak8k.s1, p.peak8k.s2, p.peak120.s1, p.peak120.s2, p.highPass40.s1, p.highPass40.s2 }))
        && below ({ lowPass18k.s1, lowPass18k.s2, highShelf5k.s1, highShelf5k.s2, highPass25.s1, highPass25.s2 });
}

void OutputChain::silenceTail() noexcept
{
    // A stage out of the chain keeps its states, as the full computation does.
    if (! echo.isOff())
        echo.silence();

    if (presenceActive)
        for (auto* f : { &presence.peak8k, &presence.peak120, &presence.highPass40 })
            f->s1 = f->s2 = 0.0f;

    for (auto* f : { &lowPass18k, &highShelf5k, &highPass25 })
        f->s1 = f->s2 = 0.0f;

    silenced = true;
}

void OutputChain::switchSilencedPresence() noexcept
{
    // The presence stage waits for a fall to zero or below after a positive sample, and a tail
    // set to +0 has none. The full computation's faded tail still changes sign every few dozen
    // samples, and the stage switches there: here it switches on the first silent sample, as it
    // then does in the full computation unless a note comes within those samples.
    presenceActive = presenceOn;
    presencePrevPositive = false;
}

float OutputChain::step (float x) noexcept
{
    boost (&x, 1);
    echoInput = x;
    echoOutput = echo.process (x);
    x = echoOutput;
    finish (&x, 1);
    return x;
}

// Each stage's states are copied in and out, so that they stay in registers across the run.
void OutputChain::boost (float* __restrict samples, int count) noexcept
{
    auto filter = boostFilter;
    auto ramp = boostRamp;
    auto active = boostActive, prevPositive = boostPrevPositive;
    const auto wanted = boostAmount > 0.01f;

    for (int n = 0; n < count; ++n)
    {
        const auto x = samples[n];
        followZeroCrossing (wanted, active, prevPositive, x);

        if (! active)
            continue;

        const auto p = filter.process (x - 0.5f);
        const auto b = ramp.getNextValue();

        // tanh through one exponential; the argument is held where float tanh is already +-1,
        // which keeps exp() from overflowing into inf / inf.
        const auto c = std::clamp (1.2f * p, -20.0f, 20.0f);
        const auto e = std::exp (-2.0f * c);
        const auto t = (1.0f - e) / (1.0f + e);

        samples[n] = t * b * 1.4f + (1.0f - b) * x;
    }

    boostFilter = filter;
    boostRamp = ramp;
    boostActive = active;
    boostPrevPositive = prevPositive;
}

void OutputChain::finish (float* __restrict samples, int count) noexcept
{
    // While presence neither enters nor leaves, its sections and the fixed ones form one series.
    if (presenceOn == presenceActive && count >= SectionSeries::most)
    {
        IirSection* const sections[] { &presence.peak8k, &presence.peak120, &presence.highPass40,
                                       &lowPass18k, &highShelf5k, &highPass25 };
        const auto first = presenceActive ? 0 : 3;
        SectionSeries series (sections + first, 6 - first);
        series.run (samples, count);
        series.store();
        return;
    }

    auto eq = presence;
    auto active = presenceActive, prevPositive = presencePrevPositive;
    auto shelf = highShelf5k;
    auto lowPass = lowPass18k;
    auto highPass = highPass25;

    for (int n = 0; n < count; ++n)
    {
        auto x = samples[n];
        followZeroCrossing (presenceOn, active, prevPositive, x);
        if (active)
            x = eq.process (x);

        samples[n] = highPass.process (shelf.process (lowPass.process (x)));
    }

    presence = eq;
    presenceActive = active;
    presencePrevPositive = prevPositive;
    highShelf5k = shelf;
    lowPass18k = lowPass;
    highPass25 = highPass;
}

CycleFinder<4>::State OutputChain::boostState() const noexcept
{
    return { bitsOf (boostFilter.s1), bitsOf (boostFilter.s2), boostActive, boostPrevPositive };
}

CycleFinder<8>::State OutputChain::echoState() const noexcept
{
    const auto& l = echo.lowPass;
    const auto& h = echo.highPass;
    return { bitsOf (l.x1), bitsOf (l.x2), bitsOf (l.y1), bitsOf (l.y2),
             bitsOf (h.x1), bitsOf (h.x2), bitsOf (h.y1), bitsOf (h.y2) };
}

CycleFinder<14>::State OutputChain::filterState() const noexcept
{
    const auto& p = presence;
    return { bitsOf (p.peak8k.s1), bitsOf (p.peak8k.s2), bitsOf (p.peak120.s1), bitsOf (p.peak120.s2),
             bitsOf (p.highPass40.s1), bitsOf (p.highPass40.s2), bitsOf (lowPass18k.s1), bitsOf (lowPass18k.s2),
             bitsOf (highShelf5k.s1), bitsOf (highShelf5k.s2), bitsOf (highPass25.s1), bitsOf (highPass25.s2),
             presenceActive, presencePrevPositive };
}
