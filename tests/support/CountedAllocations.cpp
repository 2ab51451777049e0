#include "CountedAllocations.h"

#include <cstddef>

// glibc's own allocator under its internal names: the entry points below count and pass on to
// it, so memory from either side may be freed by the other and free itself needs no counterpart.
extern "C" void* __libc_malloc (std::size_t size);
extern "C" void* __libc_calloc (std::size_t count, std::size_t size);
extern "C" void* __libc_realloc (void* block, std::size_t size);

namespace
{
    thread_local bool counting = false;
    thread_local int allocations = 0;

    void noteAllocation() noexcept
    {
        if (counting)
            ++allocations;
    }
}

CountedAllocations::CountedAllocations()
{
    allocations = 0;
    counting = true;
}

CountedAllocations::~CountedAllocations()    { counting = false; }

int CountedAllocations::count() const        { return allocations; }

extern "C" void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* block, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_realloc (block, size);
}
