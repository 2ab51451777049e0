#include "WeirdEcho.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined (__SSE2__)
 #include <emmintrin.h>
 #include <xmmintrin.h>
#endif

namespace
{
    uint32_t bitsOf (float x) noexcept
    {
        uint32_t u;
        std::memcpy (&u, &x, sizeof u);
        return u;
    }

    // tap1 + tap2 - tap3, each as DelayTap::read computes it. The three run side by side, one tap
    // per lane, each lane doing that read's operations in its order. Sets `moved` where a tap's
    // smoothed delay changed.
    float readTaps (const DelayLine& line, DelayTap& tap1, DelayTap& tap2, DelayTap& tap3, bool& moved) noexcept
    {
       #if defined (__SSE2__)
        const auto target = _mm_setr_ps ((float) tap1.delay, (float) tap2.delay, (float) tap3.delay, 0.0f);
        const auto before = _mm_setr_ps (tap1.smoothedDelay, tap2.smoothedDelay, tap3.smoothedDelay, 0.0f);
        const auto smoothed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (target, before), _mm_set1_ps (2.5e-05f)), before);

        // Adding +0 where the position is not negative leaves it as it is: it is never -0.
        auto r = _mm_sub_ps (_mm_set1_ps ((float) line.writeIndex), smoothed);
        r = _mm_add_ps (r, _mm_and_ps (_mm_cmplt_ps (r, _mm_setzero_ps()), _mm_set1_ps ((float) DelayLine::size)));

        const auto index = _mm_cvttps_epi32 (r);
        const auto f = _mm_sub_ps (r, _mm_cvtepi32_ps (index));

        alignas (16) float delays[4];
        _mm_store_ps (delays, smoothed);
        tap1.smoothedDelay = delays[0];
        tap2.smoothedDelay = delays[1];
        tap3.smoothedDelay = delays[2];
        moved = _mm_movemask_ps (_mm_cmpneq_ps (smoothed, before)) != 0;

        // Each tap's four points, one tap per register (one load where they do not wrap round
        // the line), then turned so that each register holds one point of every tap.
        const auto* b = line.buffer;
        const auto points = [b] (int i)
        {
            if (i >= 1 && i <= DelayLine::mask - 2)
                return _mm_loadu_ps (b + i - 1);

            return _mm_setr_ps (b[(i - 1) & DelayLine::mask], b[i & DelayLine::mask],
                                b[(i + 1) & DelayLine::mask], b[(i + 2) & DelayLine::mask]);
        };

        auto vp = points (_mm_cvtsi128_si32 (index));
        auto v0 = points (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1)));
        auto v1 = points (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 2)));
        auto v2 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS (vp, v0, v1, v2);

        const auto half = _mm_set1_ps (0.5f);

        const auto a = _mm_add_ps (_mm_add_ps (v1, v1), vp);
        const auto c = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (5.0f), v0), v2), half);
        const auto d = _mm_mul_ps (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_sub_ps (v0, v1), _mm_set1_ps (3.0f)), vp), v2), half);
        auto t = _mm_add_ps (_mm_sub_ps (a, c), _mm_mul_ps (d, f));
        t = _mm_add_ps (_mm_mul_ps (t, f), _mm_mul_ps (_mm_sub_ps (v1, vp), half));
        t = _mm_add_ps (_mm_mul_ps (t, f), v0);

        const auto sum = _mm_add_ss (t, _mm_shuffle_ps (t, t, 1));
        return _mm_cvtss_f32 (_mm_sub_ss (sum, _mm_movehl_ps (t, t)));
       #else
        const float before[] { tap1.smoothedDelay, tap2.smoothedDelay, tap3.smoothedDelay };
        const auto s = tap1.read (line) + tap2.read (line) - tap3.read (line);
        moved = before[0] != tap1.smoothedDelay || before[1] != tap2.smoothedDelay || before[2] != tap3.smoothedDelay;
        return s;
       #endif
    }
}

WeirdEcho::WeirdEcho()
{
    line.buffer = memory.data();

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
    // A line that holds only +0 already is left untouched: a new echo's line takes no memory
    // until it is backed or first written.
    if (! (holdsOneValue() && bitsOf (lastWrite) == 0))
        std::fill (line.buffer, line.buffer + DelayLine::size, 0.0f);

    for (auto* tap : { &tap1, &tap2, &tap3 })
        tap->smoothedDelay = 0.0f;

    lowPass.clearState();
    highPass.clearState();
    lfo.clearPhase();
    sameWrites = DelayLine::size;
    lastWrite = 0.0f;
    sameReads = 0;
}

float WeirdEcho::process (float x) noexcept
{
    const auto a = amount.getNextValue();

    // Switched off: the line keeps its content and sound again when the amount rises.
    if (a <= offLevel)
        return x;

    bool moved = false;
    const auto s = readTaps (line, tap1, tap2, tap3, moved);
    const auto h = filterRead (s);

    sameReads = holdsOneValue() && ! moved && bitsOf (s) == bitsOf (lastRead) ? std::min (sameReads + 1, DelayLine::size) : 0;
    lastRead = s;
    const auto w = a * x - (a + 1.6f) * h;

    // The delays depend on nothing else: where this product is what it was, so are they.
    const auto motion = (double) lfo.tick() * std::abs ((double) h * 2.5);
    if (! (motion == lastMotion))
        followMotion (motion);

    line.write (w);

    if (bitsOf (w) == bitsOf (lastWrite))
    {
        sameWrites = std::min (sameWrites + 1, DelayLine::size);
    }
    else
    {
        lastWrite = w;
        sameWrites = 1;
    }

    return (1.0f - a * 0.5f) * x + h * 0.6f;
}

void WeirdEcho::followMotion (double motion) noexcept
{
    lastMotion = motion;
    const auto d = delaysFor (motion);
    tap1.delay = d.tap1;
    tap2.delay = d.tap2;
    tap3.delay = d.tap3;
}

bool WeirdEcho::delaysHoldUpTo (float level) const noexcept
{
    // The motion is the held value (within +-1) times 2.5 times the filters' output, and the
    // delays never fall as it rises: where both extremes leave them as they are, so does all
    // in between.
    const auto largest = std::abs ((double) level * 2.5);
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
    lfo.tick();
}
