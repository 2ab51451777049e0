#pragma once

// Counts the heap allocations (malloc, calloc and realloc, and so operator new and the
// framework's heap blocks) that the calling thread makes while an instance lives. Only in a
// test executable that links tests/support/CountedAllocations.cpp, which takes over the C
// allocator's entry points of the whole program.
class CountedAllocations
{
public:
    CountedAllocations();
    ~CountedAllocations();

    int count() const;

    CountedAllocations (const CountedAllocations&) = delete;
    CountedAllocations& operator= (const CountedAllocations&) = delete;
};
