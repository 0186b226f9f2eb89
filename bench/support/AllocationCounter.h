#pragma once
// Counts heap allocations in a benchmark program by replacing the global allocator. Include it in exactly
// one source file of a program; read AllocationCount() before and after the measured loop.
#include <cstddef>
#include <cstdlib>
#include <new>

inline std::size_t& AllocationCount()
{
    static std::size_t count = 0;
    return count;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t aSize)
{
    ++AllocationCount();
    if (void* p = std::malloc(aSize ? aSize : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* aPtr) noexcept { std::free(aPtr); }
void operator delete(void* aPtr, std::size_t) noexcept { std::free(aPtr); }
#pragma GCC diagnostic pop
