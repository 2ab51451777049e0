#include "ZeroedFloats.h"

#include <new>

#include <sys/mman.h>

ZeroedFloats::ZeroedFloats (size_t count)
    : bytes (count * sizeof (float))
{
    // Anonymous pages read as zero and are backed only once written; a heap block of this size
    // may be one used before, which would have to be cleared (and so made resident) by hand.
    auto* p = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();

    floats = static_cast<float*> (p);
}

ZeroedFloats::~ZeroedFloats()
{
    munmap (floats, bytes);
}
