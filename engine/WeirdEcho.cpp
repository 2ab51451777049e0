#include "WeirdEcho.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
    // tap1 + tap2 - tap3, each line's tap as DelayLine::read computes it. The three run side by
    // side, one line per lane, each lane doing that read's operations in its order.
    float readTaps (DelayLine& line1, DelayLine& line2, DelayLine& line3) noexcept
    {
       #if defined (__SSE2__)
        DelayLine* lines[] = { &line1, &line2, &line3 };

        const auto target = _mm_setr_ps ((float) line1.delay, (float) line2.delay, (float) line3.delay, 0.0f);
        auto smoothed = _mm_setr_ps (line1.smoothedDelay, line2.smoothedDelay, line3.smoothedDelay, 0.0f);
        smoothed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (target, smoothed), _mm_set1_ps (2.5e-05f)), smoothed);

        // Adding +0 where the position is not negative leaves it as it is: it is never -0.
        auto r = _mm_sub_ps (_mm_setr_ps ((float) line1.writeIndex, (float) line2.writeIndex, (float) line3.writeIndex, 0.0f),
                             smoothed);
        r = _mm_add_ps (r, _mm_and_ps (_mm_cmplt_ps (r, _mm_setzero_ps()), _mm_set1_ps ((float) DelayLine::size)));

        const auto index = _mm_cvttps_epi32 (r);
        const auto f = _mm_sub_ps (r, _mm_cvtepi32_ps (index));

        alignas (16) float delays[4];
        alignas (16) int32_t i[4];
        alignas (16) float p[4] {}, q0[4] {}, q1[4] {}, q2[4] {};
        _mm_store_ps (delays, smoothed);
        _mm_store_si128 (reinterpret_cast<__m128i*> (i), index);

        for (int k = 0; k < 3; ++k)
        {
            const auto* b = lines[k]->buffer;
            lines[k]->smoothedDelay = delays[k];
            p[k]  = b[(i[k] - 1) & DelayLine::mask];
            q0[k] = b[i[k] & DelayLine::mask];
            q1[k] = b[(i[k] + 1) & DelayLine::mask];
            q2[k] = b[(i[k] + 2) & DelayLine::mask];
        }

        const auto vp = _mm_load_ps (p), v0 = _mm_load_ps (q0), v1 = _mm_load_ps (q1), v2 = _mm_load_ps (q2);
        const auto half = _mm_set1_ps (0.5f);

        const auto a = _mm_add_ps (_mm_add_ps (v1, v1), vp);
        const auto c = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (5.0f), v0), v2), half);
        const auto d = _mm_mul_ps (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_sub_ps (v0, v1), _mm_set1_ps (3.0f)), vp), v2), half);
        auto t = _mm_add_ps (_mm_sub_ps (a, c), _mm_mul_ps (d, f));
        t = _mm_add_ps (_mm_mul_ps (t, f), _mm_mul_ps (_mm_sub_ps (v1, vp), half));
        t = _mm_add_ps (_mm_mul_ps (t, f), v0);

        alignas (16) float taps[4];
        _mm_store_ps (taps, t);
        return taps[0] + taps[1] - taps[2];
       #else
        return line1.read() + line2.read() - line3.read();
       #endif
    }
}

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
    lastMotion = std::numeric_limits<double>::quiet_NaN();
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

    const auto s = readTaps (line1, line2, line3);
    const auto h = highPass.process (lowPass.process (s));
    const auto w = a * x - (a + 1.6f) * h;

    // The delays depend on nothing else: where this product is what it was, so are they.
    const auto motion = (double) lfo.tick() * std::abs ((double) h * 2.5);
    if (! (motion == lastMotion))
    {
        lastMotion = motion;
        const auto step = (motion * 5.0 + 20.0) * (double) sampleRate * 0.001;
        line1.delay = std::clamp (7.0 * step, 4.0, 131071.0);
        line2.delay = std::clamp (5.0 * step, 4.0, 131071.0);
        line3.delay = std::clamp (3.0 * step, 4.0, 131071.0);
    }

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
