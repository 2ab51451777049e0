#pragma once

#include <cstddef>

// A large block of floats that starts as +0 and takes memory only where it is written: the
// system backs its pages on first write. The echo's lines are 1.5 MB that many programs never
// touch, so an instance that never sounds an echo stays small, and a new engine needs no clearing.
class ZeroedFloats
{
public:
    // Throws std::bad_alloc when the system has no room, as new does.
    explicit ZeroedFloats (size_t count);
    ~ZeroedFloats();

    ZeroedFloats (const ZeroedFloats&) = delete;
    ZeroedFloats& operator= (const ZeroedFloats&) = delete;

    float* data() const noexcept    { return floats; }

private:
    float* floats = nullptr;
    size_t bytes = 0;
};
