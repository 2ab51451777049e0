#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// Finds where the states of a deterministic map come round again: each state is compared with a
// snapshot that is taken afresh at doubling distances (Brent's method), the distance held at
// `longest`. Once a state equals the snapshot `period()` steps after it was taken, the states go
// round that cycle for as long as the map stays the same. A period up to `longest` is found
// within about twice that many steps of the states entering their cycle; a state that stands
// still, the step after it does.
template <size_t N>
class CycleFinder
{
public:
    using State = std::array<uint32_t, N>;

    static constexpr int32_t longest = 65536;

    void restart() noexcept
    {
        found = 0;
        distance = 0;
        interval = 0;
    }

    // Takes the state after a step; true once the states repeat.
    bool next (const State& s) noexcept
    {
        if (found > 0)
            return true;

        tookSnapshot = false;
        if (interval > 0)
        {
            ++distance;
            if (s == snapshot || s == previous)
            {
                found = s == previous ? 1 : distance;
                return true;
            }

            previous = s;

            if (distance < interval)
                return false;
        }

        snapshot = s;
        previous = s;
        distance = 0;
        interval = interval == 0 ? 1 : std::min (2 * interval, longest);
        tookSnapshot = true;
        return false;
    }

    int32_t period() const noexcept          { return found; }

    // The last state given became the snapshot: a cycle found later starts after it.
    bool justTookSnapshot() const noexcept   { return tookSnapshot; }

private:
    State snapshot {}, previous {};
    int32_t found = 0;
    int32_t distance = 0;
    int32_t interval = 0;
    bool tookSnapshot = false;
};
