#pragma once

#include <cstddef>
#include <type_traits>

// A large block that starts as all zero bytes and takes memory only where it is written or once
// it is backed: the system backs its pages on first write. A new engine's echo line (512 KB) so
// needs no clearing, and an engine replaced before it plays never takes that memory.
class ZeroedPages
{
public:
    // Throws std::bad_alloc when the system has no room, as new does.
    explicit ZeroedPages (size_t bytes);
    ~ZeroedPages();

    ZeroedPages (const ZeroedPages&) = delete;
    ZeroedPages& operator= (const ZeroedPages&) = delete;

    void* data() const noexcept    { return block; }

    // Backs every page now, leaving the content as it is: later first writes then take no page
    // fault. For a time when no other thread uses the block.
    void back() noexcept;

private:
    void* block = nullptr;
    size_t size = 0;
};

// count values of T, each all zero bytes until written, in ZeroedPages.
template <typename T>
class ZeroedArray
{
    static_assert (std::is_trivially_copyable_v<T>, "all zero bytes must be a value of T");

public:
    explicit ZeroedArray (size_t count) : pages (count * sizeof (T)) {}

    T* data() const noexcept                       { return static_cast<T*> (pages.data()); }
    T& operator[] (size_t i) const noexcept        { return data()[i]; }
    void back() noexcept                           { pages.back(); }

private:
    ZeroedPages pages;
};
