#include "WeirdEcho.h"

#include "EchoTaps.h"
#include "LaneVector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    uint32_t bitsOf (float x) noexcept
    {
        uint32_t u;
        std::memcpy (&u, &x, sizeof u);
        return u;
    }
}

WeirdEcho::WeirdEcho()
{
    line.buffer = memory.data();
    lfo.setShape (Lfo::sampleAndHold);

    computeBiquad (lowPass, biquadLowPass, 3500.0, sampleRate, 0.1);
    computeBiquad (highPass, biquadHighPass, 200.0, sampleRate, 0.1);
    amount.reset ((int) std::floor (sampleRate * 0.1));
}

void WeirdEcho::prepare (float sr) noexcept
{
    sampleRate = sr;
    clear();
    computeBiquad (highPass, biquadHighPass, 200.0, sr, 0.1);
    computeBiquad (lowPass, biquadLowPass, 3500.0, sr, 0.1);
    lfo.increment = 4.0f / (std::max (sr, 22050.0f) / 5.0f);
    amount.reset ((int) std::floor (sr * 0.1));
}

void WeirdEcho::clear() noexcept
{
    silence();

    for (auto* tap : { &tap1, &tap2, &tap3 })
        tap->smoothedDelay = 0.0f;

    lfo.clearPhase();
}

void WeirdEcho::silence() noexcept
{
    // A line that holds only +0 already is left untouched: a new echo's line takes no memory
    // until it is backed or first written.
    if (! (holdsOneValue() && bitsOf (lastWrite) == 0))
        std::fill (line.buffer, line.buffer + DelayLine::size, 0.0f);

    lowPass.clearState();
    highPass.clearState();
    sameWrites = DelayLine::size;
    lastWrite = 0.0f;
    sameReads = 0;
}

void WeirdEcho::process (float* samples, int count) noexcept
{
    if (runsWide())
        runWide (samples, count);
    else
        run (samples, count);
}

bool WeirdEcho::runsWide() noexcept
{
    static const auto hasRegisters = [] { __builtin_cpu_init(); return __builtin_cpu_supports ("avx512vl") != 0; }();
    return hasRegisters && laneWidth() >= 8;
}

// Every state the run touches is a local, so that the line's writes and the output's cannot be
// taken for writes to them.
[[gnu::always_inline]] inline void WeirdEcho::run (float* samples, int count) noexcept
{
    EchoTaps taps (tap1, tap2, tap3);
    taps.setTargets (tap1.delay, tap2.delay, tap3.delay);
    auto* const b = line.buffer;
    auto writeIndex = line.writeIndex;
    auto lp = lowPass;
    auto hp = highPass;
    auto delays = Delays { tap1.delay, tap2.delay, tap3.delay };
    auto level = amount;
    auto hold = lfo;
    auto repeatedWrites = sameWrites;
    auto previousWrite = lastWrite;
    auto repeatedReads = sameReads;
    auto previousRead = lastRead;

    for (int n = 0; n < count; ++n)
    {
        const auto a = level.getNextValue();
        const auto x = samples[n];

        // Switched off: the line keeps its content and sound again when the amount rises.
        if (a <= offLevel)
            continue;

        const auto held = (double) hold.tickHold() * 12.5;
        bool moved = false;
        const auto s = taps.read (b, writeIndex, moved);
        const auto h = hp.process (lp.process (s));

        repeatedReads = repeatedWrites >= DelayLine::size && ! moved && bitsOf (s) == bitsOf (previousRead)
                            ? std::min (repeatedReads + 1, DelayLine::size) : 0;
        previousRead = s;
        const auto w = a * x - (a + 1.6f) * h;

        // The delays depend on nothing else; the held value times |h| times 2.5 is exact in
        // double precision, and so is that times five.
        delays = delaysFor (std::abs ((double) h) * held);
        taps.setTargets (delays.tap1, delays.tap2, delays.tap3);

        b[writeIndex] = w;
        writeIndex = (writeIndex + 1) & DelayLine::mask;

        if (bitsOf (w) == bitsOf (previousWrite))
        {
            repeatedWrites = std::min (repeatedWrites + 1, DelayLine::size);
        }
        else
        {
            previousWrite = w;
            repeatedWrites = 1;
        }

        samples[n] = (1.0f - a * 0.5f) * x + h * 0.6f;
    }

    taps.store (tap1, tap2, tap3);
    tap1.delay = delays.tap1;
    tap2.delay = delays.tap2;
    tap3.delay = delays.tap3;
    line.writeIndex = writeIndex;
    lowPass = lp;
    highPass = hp;
    amount = level;
    lfo = hold;
    sameWrites = repeatedWrites;
    lastWrite = previousWrite;
    sameReads = repeatedReads;
    lastRead = previousRead;
}

// The same run with twice the registers where the processor has them: every state and term
// stays in one, and nothing of the echo's chain waits for a spill.
__attribute__ ((target ("avx512f,avx512vl"))) void WeirdEcho::runWide (float* samples, int count) noexcept
{
    run (samples, count);
}

bool WeirdEcho::delaysHoldUpTo (float level) const noexcept
{
    // The motion is the held value (within +-1) times 2.5 times the filters' output, and the
    // delays never fall as it rises: where both extremes leave them as they are, so does all
    // in between. Five times the largest, as the delays take it.
    const auto largest = std::abs ((double) level * 2.5) * 5.0;
    const auto same = [this] (const Delays& d)
    {
        return d.tap1 == tap1.delay && d.tap2 == tap2.delay && d.tap3 == tap3.delay;
    };

    return same (delaysFor (largest)) && same (delaysFor (-largest));
}

float WeirdEcho::steadyRead() const noexcept
{
    if (! holdsOneValue())
        return std::numeric_limits<float>::quiet_NaN();

    // The taps' sum, the first plus the second, less the third, of what each reads anywhere.
    const auto r = DelayTap::readOfConstantLine (lastWrite);
    if ((r + r) - r == r)
        return r;

    // Where the rounding makes a read depend on where it falls, the write position has been
    // everywhere in a line's length with every tap where it stays and every read the same.
    return sameReads >= DelayLine::size ? lastRead : std::numeric_limits<float>::quiet_NaN();
}

void WeirdEcho::passSteadySample() noexcept
{
    tap1.smoothDelay();
    tap2.smoothDelay();
    tap3.smoothDelay();
    line.advance();
    lfo.tickHold();
}
