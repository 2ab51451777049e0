#include "ZeroedArray.h"

#include <new>

#include <sys/mman.h>
#include <unistd.h>

ZeroedPages::ZeroedPages (size_t bytes)
    : size (bytes)
{
    // Anonymous pages read as zero and are backed only once written; a heap block of this size
    // may be one used before, which would have to be cleared (and so made resident) by hand.
    auto* p = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();

    block = p;
}

ZeroedPages::~ZeroedPages()
{
    munmap (block, size);
}

void ZeroedPages::back() noexcept
{
   #ifdef MADV_POPULATE_WRITE
    // Faults every page in as a write would, in one call.
    if (madvise (block, size, MADV_POPULATE_WRITE) == 0)
        return;
   #endif

    // Systems before Linux 5.14: each page's first byte written back as it is.
    const auto page = (size_t) sysconf (_SC_PAGESIZE);
    auto* bytes = static_cast<volatile unsigned char*> (block);

    for (size_t i = 0; i < size; i += page)
        bytes[i] = bytes[i];
}
