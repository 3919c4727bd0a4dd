#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    thread_local bool counting = false;
    std::atomic<std::size_t> allocationCount { 0 }, freeCount { 0 };

    void* allocate (std::size_t size)
    {
        if (counting)
            allocationCount.fetch_add (1, std::memory_order_relaxed);

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        if (p != nullptr && counting)
            freeCount.fetch_add (1, std::memory_order_relaxed);

        std::free (p);
    }
}

AllocationCounter::Scope::Scope() noexcept    { counting = true; }
AllocationCounter::Scope::~Scope() noexcept   { counting = false; }

std::size_t AllocationCounter::allocations() noexcept  { return allocationCount.load(); }
std::size_t AllocationCounter::frees() noexcept        { return freeCount.load(); }
void AllocationCounter::reset() noexcept               { allocationCount = 0; freeCount = 0; }

void* operator new (std::size_t size)                   { return allocate (size); }
void* operator new[] (std::size_t size)                 { return allocate (size); }
void operator delete (void* p) noexcept                 { release (p); }
void operator delete[] (void* p) noexcept               { release (p); }
void operator delete (void* p, std::size_t) noexcept    { release (p); }
void operator delete[] (void* p, std::size_t) noexcept  { release (p); }
