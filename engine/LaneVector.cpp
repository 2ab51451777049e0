/*
 * Detects the processor's widest step once at startup. limitLaneWidth clamps a requested width
 * between 2 and that width.
 */
#include "LaneVector.h"

#include <algorithm>

namespace
{
    int processorWidth() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx512f") ? 8 : (__builtin_cpu_supports ("avx") ? 4 : 2);
    }

    int widest = processorWidth();
}

int laneWidth() noexcept
{
    return widest;
}

void limitLaneWidth (int lanes) noexcept
{
    widest = std::min (std::max (lanes, 2), processorWidth());
}
