// Counts the main thread's heap allocations by standing in for glibc's allocator entry
// points (malloc, calloc, realloc: everything, the GL driver's too) and for operator new
// (C++ code: ours and the standard library's), forwarding to glibc. Include in exactly one
// file of a benchmark executable; call bench::countAllocationsOnThisThread() from main,
// then read the counters around the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace bench {

namespace detail {
// Initial-exec TLS of the executable: reading it never allocates.
inline thread_local bool tCounting = false;
inline std::uint64_t gCount = 0;
inline std::uint64_t gBytes = 0;
inline std::uint64_t gNewCount = 0;
inline void note(std::size_t bytes)
{
    if (tCounting) {
        ++gCount;
        gBytes += bytes;
    }
}
}  // namespace detail

inline void countAllocationsOnThisThread() { detail::tCounting = true; }
inline std::uint64_t allocationCount() { return detail::gCount; }
inline std::uint64_t allocatedBytes() { return detail::gBytes; }
// The part made through operator new.
inline std::uint64_t newCount() { return detail::gNewCount; }

}  // namespace bench

extern "C" {
void* malloc(std::size_t size) noexcept
{
    bench::detail::note(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    bench::detail::note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept
{
    bench::detail::note(size);
    return __libc_realloc(pointer, size);
}
void free(void* pointer) noexcept
{
    __libc_free(pointer);
}
}

void* operator new(std::size_t size)
{
    if (bench::detail::tCounting) ++bench::detail::gNewCount;
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (bench::detail::tCounting) ++bench::detail::gNewCount;
    return malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
