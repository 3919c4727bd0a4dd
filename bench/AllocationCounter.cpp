/*
 * Each replaced allocator entry point first passes through a counting helper, then forwards to
 * glibc, so behaviour is unchanged whether or not a scope is open. The open-scope flag is per
 * thread, but the totals are shared by all threads and accumulate across scopes until reset.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>

// The C allocator is replaced for this executable, so that every heap allocation is seen:
// operator new, JUCE's HeapBlock (malloc / realloc) and the C library alike. The replacements
// forward to glibc's own entry points.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
    // Constant-initialised, so malloc can read it even before static constructors have run.
    thread_local bool counting = false;
    std::atomic<std::size_t> allocationCount { 0 }, freeCount { 0 };

    void countAllocation() noexcept
    {
        if (counting)
            allocationCount.fetch_add (1, std::memory_order_relaxed);
    }

    // Freeing null is a no-op, so it is not counted.
    void countFree (void* p) noexcept
    {
        if (p != nullptr && counting)
            freeCount.fetch_add (1, std::memory_order_relaxed);
    }
}

extern "C"
{
    void* malloc (std::size_t size)                     { countAllocation(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)      { countAllocation(); return __libc_calloc (n, size); }
    // Counts as one allocation and no free, even when the block moves or shrinks.
    void* realloc (void* p, std::size_t size)           { countAllocation(); return __libc_realloc (p, size); }
    void* memalign (std::size_t align, std::size_t size) { countAllocation(); return __libc_memalign (align, size); }
    void* aligned_alloc (std::size_t align, std::size_t size) { countAllocation(); return __libc_memalign (align, size); }
    void free (void* p)                                 { countFree (p); __libc_free (p); }

    int posix_memalign (void** result, std::size_t align, std::size_t size)
    {
        countAllocation();
        *result = __libc_memalign (align, size);
        // The error is the return value; a failed request has still been counted.
        return *result != nullptr ? 0 : 12 /* ENOMEM */;
    }
}

// A flag, not a depth: closing an inner scope also stops counting for the outer one.
AllocationCounter::Scope::Scope() noexcept    { counting = true; }
AllocationCounter::Scope::~Scope() noexcept   { counting = false; }

std::size_t AllocationCounter::allocations() noexcept  { return allocationCount.load(); }
std::size_t AllocationCounter::frees() noexcept        { return freeCount.load(); }
void AllocationCounter::reset() noexcept               { allocationCount = 0; freeCount = 0; }
