#include "ExplicitMath.h"
#include "WaveShapes.h"

#include <cstdint>

namespace zk::waves
{
namespace
{

constexpr double targetMean = -11.0;
constexpr double targetDeviation = 11736.0;
constexpr double targetLowest = -26028.0;
constexpr double targetHighest = 25508.0;
constexpr double kneeInDeviations = 1.0;   // where the soft limiting starts, in units of sigma

// SplitMix64: a small, fully specified generator, so the noise never depends on a library.
struct SplitMix64
{
    uint64_t state;

    uint64_t next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    double uniform() { return static_cast<double> (next() >> 11) * (1.0 / 9007199254740992.0); }
};

// Sum of twelve uniforms minus six: mean 0, deviation 1, close to Gaussian and free of any
// transcendental function.
std::vector<double> unitNoise()
{
    SplitMix64 rng { 0x5a4e5448u };
    std::vector<double> v ((std::size_t) noiseLength);
    for (auto& x : v)
    {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i)
            sum += rng.uniform();
        x = sum - 6.0;
    }
    return v;
}

// Identity up to the knee, then a rational curve with slope 1 at the knee that bends towards a
// ceiling; the ceiling is chosen so that the largest input lands exactly on `reach`.
struct SoftLimit
{
    double knee;
    double room;   // ceiling - knee

    static SoftLimit through (double knee, double largest, double reach)
    {
        const double b = largest - knee, c = reach - knee;
        return { knee, b > c ? c * b / (b - c) : 1.0e300 };
    }

    double operator() (double x) const { return x <= knee ? x : knee + (x - knee) * room / (room + x - knee); }
};

struct Shaped
{
    std::vector<double> values;
    double mean = 0.0, deviation = 0.0;
};

// Scales the unit noise to `sigma`, limits each side softly so that the extremes land on the
// target range, and finds the offset that gives the target mean.
Shaped shape (const std::vector<double>& unit, double sigma)
{
    double lo = 0.0, hi = 0.0;
    for (double x : unit)
    {
        if (x < lo) lo = x;
        if (x > hi) hi = x;
    }

    Shaped s;
    s.values.resize (unit.size());
    double offset = targetMean;
    for (int pass = 0; pass < 8; ++pass)
    {
        const double knee = kneeInDeviations * sigma;
        const SoftLimit upper = SoftLimit::through (knee, hi * sigma, targetHighest - offset);
        const SoftLimit lower = SoftLimit::through (knee, -lo * sigma, offset - targetLowest);

        double sum = 0.0;
        for (std::size_t i = 0; i < unit.size(); ++i)
        {
            const double x = unit[i] * sigma;
            s.values[i] = offset + (x >= 0.0 ? upper (x) : -lower (-x));
            sum += s.values[i];
        }
        s.mean = sum / static_cast<double> (unit.size());
        offset += targetMean - s.mean;
    }

    double squares = 0.0;
    for (double v : s.values)
        squares += (v - s.mean) * (v - s.mean);
    const double variance = squares / static_cast<double> (unit.size());

    // Square root by Newton's method, to stay off the maths library.
    double root = variance > 1.0 ? variance : 1.0;
    for (int i = 0; i < 100; ++i)
        root = 0.5 * (root + variance / root);
    s.deviation = root;
    return s;
}

} // namespace

std::vector<int16_t> makeNoise()
{
    const auto unit = unitNoise();

    // The soft limiting narrows the spread, so search the raw deviation that ends on the target.
    double lo = targetDeviation, hi = 3.0 * targetDeviation;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        if (shape (unit, mid).deviation < targetDeviation)
            lo = mid;
        else
            hi = mid;
    }

    const Shaped s = shape (unit, 0.5 * (lo + hi));
    std::vector<int16_t> out ((std::size_t) noiseLength);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t> (toSample16 (s.values[i]));
    return out;
}

} // namespace zk::waves
