#include "WeirdEcho.h"

#include <algorithm>
#include <cmath>

WeirdEcho::WeirdEcho()
{
    line1.buffer = lines.data();
    line2.buffer = lines.data() + DelayLine::size;
    line3.buffer = lines.data() + 2 * DelayLine::size;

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
    lfo.setShape (Lfo::sampleAndHold);
    amount.reset ((int) std::floor (sr * 0.1));
}

void WeirdEcho::clear() noexcept
{
    // Lines that hold only +0 already are left untouched: a new echo's lines take no memory
    // until the echo first sounds.
    if (zeroWrites < DelayLine::size)
        std::fill (lines.data(), lines.data() + 3 * DelayLine::size, 0.0f);

    for (auto* line : { &line1, &line2, &line3 })
        line->smoothedDelay = 0.0f;

    lowPass.clearState();
    highPass.clearState();
    lfo.clearPhase();
    zeroWrites = DelayLine::size;
    steadyWrites = DelayLine::size;
    steadyWrite = 0.0f;
}

float WeirdEcho::process (float x) noexcept
{
    const auto a = amount.getNextValue();

    // Switched off: the lines keep their content and sound again when the amount rises.
    if (a <= offLevel)
        return x;

    const auto s = line1.read() + line2.read() - line3.read();
    const auto h = highPass.process (lowPass.process (s));
    const auto w = a * x - (a + 1.6f) * h;

    const auto m = lfo.tick();
    const auto step = ((double) m * std::abs ((double) h * 2.5) * 5.0 + 20.0) * (double) sampleRate * 0.001;
    line1.delay = std::clamp (7.0 * step, 4.0, 131071.0);
    line2.delay = std::clamp (5.0 * step, 4.0, 131071.0);
    line3.delay = std::clamp (3.0 * step, 4.0, 131071.0);

    line1.write (w);
    line2.write (w);
    line3.write (w);

    if (w == 0.0f && ! std::signbit (w))
        zeroWrites = std::min (zeroWrites + 1, DelayLine::size);
    else
        zeroWrites = 0;

    if (std::abs (w - steadyWrite) < quietLevel)
    {
        steadyWrites = std::min (steadyWrites + 1, DelayLine::size);
    }
    else
    {
        steadyWrite = w;
        steadyWrites = 1;
    }

    return (1.0f - a * 0.5f) * x + h * 0.6f;
}

void WeirdEcho::passSilentSample() noexcept
{
    line1.passSilentSample();
    line2.passSilentSample();
    line3.passSilentSample();
    lfo.tick();
}
