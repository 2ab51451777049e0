#include "WaveTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr std::size_t period = 733;

int steepestStep (const std::vector<int16_t>& v, std::size_t from, std::size_t to)
{
    int steepest = 0;
    for (std::size_t i = from; i + 1 < to; ++i)
        steepest = std::max (steepest, std::abs (v[i + 1] - v[i]));
    return steepest;
}

struct Cycle
{
    int top, bottom;
    double duty;   // share of the samples above zero
};

Cycle measureCycle (const std::vector<int16_t>& v, std::size_t index)
{
    const auto first = v.begin() + (std::ptrdiff_t) (index * period);
    const auto last = first + (std::ptrdiff_t) period;
    const auto above = std::count_if (first, last, [] (int16_t x) { return x > 0; });
    return { *std::max_element (first, last), *std::min_element (first, last), (double) above / period };
}

} // namespace

TEST (SawTable, IsOneRoundedAnalogueCycle)
{
    const auto saw = loadWaveTable ("saw");
    ASSERT_EQ (saw.size(), 734u);

    EXPECT_EQ (saw[0], 130);
    EXPECT_EQ (std::max_element (saw.begin(), saw.end()) - saw.begin(), 442);
    EXPECT_EQ (saw[442], 14510);
    EXPECT_EQ (std::min_element (saw.begin(), saw.end()) - saw.begin(), 467);
    EXPECT_EQ (saw[467], -32768);

    for (std::size_t i = 442; i < 467; ++i)
        EXPECT_LT (saw[i + 1], saw[i]) << "the fall runs without a pause, index " << i;
    for (std::size_t i = 467; i < 733; ++i)
        EXPECT_GE (saw[i + 1], saw[i]) << "the ramp rises from the trough, index " << i;
    for (std::size_t i = 0; i < 442; ++i)
        EXPECT_GE (saw[i + 1], saw[i]) << "the ramp rises to the peak, index " << i;

    // Soft fall, rounded corners: the steepest step is a small share of the swing, and the
    // steps next to the peak and the trough are much smaller than the steepest.
    const int steepest = steepestStep (saw, 0, saw.size());
    EXPECT_LT (steepest, (14510 + 32768) / 12);
    EXPECT_LT (saw[442] - saw[443], steepest / 4);
    EXPECT_LT (saw[468] - saw[467], steepest / 4);

    EXPECT_LT (std::abs (saw[733] - saw[0]), 100) << "the extra sample continues the cycle";
}

TEST (PulseTable, StartsAndEndsWithTheRecordedLevelsAndDuty)
{
    const auto pulse = loadWaveTable ("pulse");
    ASSERT_EQ (pulse.size(), 188347u);

    struct Case { std::size_t cycle; int top, bottom; double duty; };
    const Case cases[] = { { 0, 22457, -22298, 0.50 }, { 255, 3952, -29185, 0.91 } };
    for (const auto& c : cases)
    {
        const auto m = measureCycle (pulse, c.cycle);
        EXPECT_NEAR (m.top, c.top, 0.03 * c.top) << "cycle " << c.cycle;
        EXPECT_NEAR (m.bottom, c.bottom, 0.015 * -c.bottom) << "cycle " << c.cycle;
        EXPECT_NEAR (m.duty, c.duty, 0.01) << "cycle " << c.cycle;
    }
}

TEST (PulseTable, DutyWidensAndLevelsShiftSteadily)
{
    const auto pulse = loadWaveTable ("pulse");
    const std::size_t cycles = pulse.size() / period;
    ASSERT_EQ (cycles, 256u);

    // Over every 16 cycles the duty grows by about 0.41 / 16 while the top falls and the bottom
    // sinks; a jump or a reversal anywhere breaks the steady sweep that pulse width relies on.
    Cycle previous = measureCycle (pulse, 0);
    for (std::size_t c = 16; c < cycles; c += 16)
    {
        const Cycle now = measureCycle (pulse, c);
        EXPECT_NEAR (now.duty - previous.duty, 0.41 * 16 / 256, 0.01) << "cycle " << c;
        EXPECT_LT (now.top, previous.top) << "cycle " << c;
        EXPECT_LT (now.bottom, previous.bottom) << "cycle " << c;
        previous = now;
    }
}

TEST (PulseTable, AnyWindowOfOnePeriodLoopsCleanlyAndEdgesAreSoft)
{
    const auto pulse = loadWaveTable ("pulse");
    const int swing = 22457 + 22298;

    // The oscillator loops 733 samples from wherever pulse width puts its window: a sample and
    // the one a period later may differ only as much as the slow sweep moves an edge.
    int worstLoop = 0;
    for (std::size_t i = 0; i + period < pulse.size(); ++i)
        worstLoop = std::max (worstLoop, std::abs (pulse[i + period] - pulse[i]));
    EXPECT_LT (worstLoop, swing / 5);

    EXPECT_LT (steepestStep (pulse, 0, pulse.size()), swing / 6) << "a step this large aliases";
}

TEST (NoiseTable, IsWhiteNoiseOfTheRecordedLevel)
{
    const auto noise = loadWaveTable ("noise");
    ASSERT_EQ (noise.size(), 87650u);

    double sum = 0.0;
    for (auto x : noise)
        sum += x;
    const double mean = sum / (double) noise.size();
    double squares = 0.0;
    for (auto x : noise)
        squares += (x - mean) * (x - mean);
    const double deviation = std::sqrt (squares / (double) noise.size());

    EXPECT_NEAR (mean, -11.0, 4.0);
    EXPECT_NEAR (deviation, 11736.0, 0.005 * 11736.0);
    EXPECT_EQ (*std::min_element (noise.begin(), noise.end()), -26028);
    EXPECT_EQ (*std::max_element (noise.begin(), noise.end()), 25508);

    // Neighbouring samples are unrelated (a coloured or repeating noise correlates).
    for (std::size_t lag = 1; lag <= 16; ++lag)
    {
        double products = 0.0;
        for (std::size_t i = 0; i + lag < noise.size(); ++i)
            products += (noise[i] - mean) * (noise[i + lag] - mean);
        EXPECT_LT (std::abs (products / squares), 0.02) << "lag " << lag;
    }

    // The range is reached softly, not by clipping: only a handful of samples sit near either end.
    const auto nearEnds = std::count_if (noise.begin(), noise.end(), [] (int16_t x) { return x < -25000 || x > 24500; });
    EXPECT_LT (nearEnds, (std::ptrdiff_t) noise.size() / 1000);
}
