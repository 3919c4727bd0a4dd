#pragma once

#include <cstddef>

/** Counts heap allocations and frees made by the calling thread while a scope is open.

    The C allocator (and so operator new) is replaced in this executable; it counts only on a
    thread whose counting scope is open, so the audio-thread code under measurement can be
    wrapped precisely and everything around it stays uncounted.
*/
struct AllocationCounter
{
    struct Scope
    {
        Scope() noexcept;
        ~Scope() noexcept;
    };

    static std::size_t allocations() noexcept;
    static std::size_t frees() noexcept;
    static void reset() noexcept;
};
