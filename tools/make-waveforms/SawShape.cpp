#include "ExplicitMath.h"
#include "WaveShapes.h"

namespace zk::waves
{
namespace
{

constexpr double period = 733.0;
constexpr double peakIndex = 442.0;
constexpr double troughIndex = 467.0;
constexpr double peakValue = 14510.0;
constexpr double troughValue = -32768.0;
constexpr double startValue = 130.0;          // the sample at index 0, just above the zero crossing
constexpr double riseLength = period - (troughIndex - peakIndex);   // trough to next peak: 708
constexpr double troughRounding = 8.0;        // samples over which the ramp leaves the trough
constexpr double peakRounding = 20.0;         // samples over which the ramp flattens into the peak

// The ramp from the trough: E(t) = top + (trough - top) e^(-t / tau), bent flat at both ends.
struct Ramp
{
    double top;
    double tau;

    double charge (double t) const { return top + (troughValue - top) * explicitExp (-t / tau); }
    double chargeSlope (double t) const { return (top - troughValue) / tau * explicitExp (-t / tau); }

    double valueAt (double t) const
    {
        double y = charge (t);
        if (t < troughRounding)
            y = troughValue + (y - troughValue) * smoothStep (t / troughRounding);

        // Subtracting slope x k x^3 / 3 over the last k samples brings the slope to zero exactly
        // at the peak while keeping the ramp rising up to it.
        const double bendStart = riseLength - peakRounding;
        if (t > bendStart)
        {
            const double x = (t - bendStart) / peakRounding;
            y -= chargeSlope (riseLength) * peakRounding * x * x * x / 3.0;
        }
        return y;
    }
};

// For a given time constant the peak condition is linear in the ramp's top, so solve it directly.
Ramp rampReachingPeak (double tau)
{
    const double e = explicitExp (-riseLength / tau);
    const double bend = e * peakRounding / (3.0 * tau);
    return { (peakValue - troughValue * (e + bend)) / (1.0 - e - bend), tau };
}

// The time constant that puts the wrap point (index 0, i.e. 266 samples after the trough) at the
// start value; a longer time constant gives a straighter, lower ramp there.
Ramp solveRamp()
{
    const double wrapTime = period - troughIndex;
    double lo = 20.0, hi = 5000.0;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        if (rampReachingPeak (mid).valueAt (wrapTime) > startValue)
            lo = mid;
        else
            hi = mid;
    }
    return rampReachingPeak (0.5 * (lo + hi));
}

} // namespace

std::vector<int16_t> makeSaw()
{
    const Ramp ramp = solveRamp();
    std::vector<int16_t> out (sawLength);
    for (int i = 0; i < sawLength; ++i)
    {
        double t = i;
        if (t >= period) t -= period;

        double y;
        if (t >= peakIndex && t <= troughIndex)
            y = peakValue + (troughValue - peakValue) * smoothStep ((t - peakIndex) / (troughIndex - peakIndex));
        else
            y = ramp.valueAt (t > troughIndex ? t - troughIndex : t + period - troughIndex);

        out[(std::size_t) i] = static_cast<int16_t> (toSample16 (y));
    }
    return out;
}

} // namespace zk::waves
