#include "ExplicitMath.h"
#include "WaveShapes.h"

namespace zk::waves
{
namespace
{

// The oscillator loops a 733-sample window anywhere along the table, so the period is exactly
// 733 samples: a window then always holds one clean cycle.
constexpr long period = 733;
constexpr double edgeWidth = 14.0;     // samples per edge: soft enough not to alias when played fast
constexpr double halfEdge = edgeWidth / 2.0;
constexpr double droopTime = 13000.0;  // time constant of the flat parts' sag towards the middle

// The recording's slow trends, linear over the table: duty cycle, the step from bottom to top,
// and the middle level. Top = middle + (1 - duty) x step and bottom = middle - duty x step give
// peaks 22457 / -22298 at the start and 3952 / -29185 at the end. The duty places the edge
// centres; late in the table the zero crossings sit high up the edges, so the share of each
// period above zero ends near 0.91 although the nominal duty ends at 0.918.
constexpr double dutyStart = 0.50, dutyEnd = 0.918;
constexpr double stepStart = 22457.0 + 22298.0, stepEnd = 3952.0 + 29185.0;
constexpr double middleStart = 22457.0 - (1.0 - dutyStart) * stepStart;
constexpr double middleEnd = 3952.0 - (1.0 - dutyEnd) * stepEnd;

double along (long n) { return static_cast<double> (n) / (pulseLength - 1); }
double lerp (double a, double b, double u) { return a + (b - a) * u; }

// Each cycle starts at the middle of its falling edge (so the table starts near zero and its
// last samples, high in the final cycle, sit close to that start); the rising edge follows
// after the low part, whose length is (1 - duty) of a period.
double fallCentre (long cycle) { return static_cast<double> (cycle * period); }
double riseCentre (long cycle)
{
    const double duty = lerp (dutyStart, dutyEnd, along (cycle * period + period / 2));
    return fallCentre (cycle) + (1.0 - duty) * period;
}

double pulseAt (long n)
{
    const double t = static_cast<double> (n);
    const long cycle = n / period;
    const double fall = fallCentre (cycle), rise = riseCentre (cycle), nextFall = fallCentre (cycle + 1);

    // high = 1 on the top, 0 on the bottom. Each flat part sags from the end of the edge that
    // began it; the reference switches at the start of an edge, where that part's weight is 0.
    double high, lowSince = fall + halfEdge, highSince = riseCentre (cycle - 1) + halfEdge;
    if (t < fall + halfEdge)
        high = 1.0 - smootherStep ((t - fall + halfEdge) / edgeWidth);
    else if (t < rise - halfEdge)
        high = 0.0;
    else if (t < nextFall - halfEdge)
    {
        high = smootherStep ((t - rise + halfEdge) / edgeWidth);
        highSince = rise + halfEdge;
    }
    else
    {
        high = 1.0 - smootherStep ((t - nextFall + halfEdge) / edgeWidth);
        highSince = rise + halfEdge;
        lowSince = nextFall + halfEdge;
    }

    const double u = along (n);
    const double duty = lerp (dutyStart, dutyEnd, u);
    const double step = lerp (stepStart, stepEnd, u);
    const double middle = lerp (middleStart, middleEnd, u);
    const double highSag = explicitExp (-(t - highSince) / droopTime);
    const double lowSag = explicitExp (-(t - lowSince) / droopTime);
    return middle + step * ((1.0 - duty) * high * highSag - duty * (1.0 - high) * lowSag);
}

} // namespace

std::vector<int16_t> makePulse()
{
    std::vector<int16_t> out (pulseLength);
    for (long n = 0; n < pulseLength; ++n)
        out[(std::size_t) n] = static_cast<int16_t> (toSample16 (pulseAt (n)));
    return out;
}

} // namespace zk::waves
