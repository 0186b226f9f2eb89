#pragma once
// Counts heap allocations in a benchmark program by replacing the C allocator's entry points, so a block
// from malloc, calloc, realloc or the aligned forms counts as well as one from operator new (which ends in
// malloc). Include it in exactly one source file of a program; read AllocationCount() before and after the
// measured loop. Glibc only: the replacements forward to its __libc_ functions.
#include <atomic>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

inline std::atomic<std::size_t>& AllocationCounter()
{
    static std::atomic<std::size_t> count{0};
    return count;
}
inline std::size_t AllocationCount() { return AllocationCounter().load(std::memory_order_relaxed); }

namespace allocation_counter_detail {
inline void Count() { AllocationCounter().fetch_add(1, std::memory_order_relaxed); }
} // namespace allocation_counter_detail

extern "C" {
void* malloc(std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    return __libc_malloc(aSize);
}
void* calloc(std::size_t aCount, std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    return __libc_calloc(aCount, aSize);
}
void* realloc(void* aPtr, std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    return __libc_realloc(aPtr, aSize);
}
void* memalign(std::size_t aAlignment, std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    return __libc_memalign(aAlignment, aSize);
}
void* aligned_alloc(std::size_t aAlignment, std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    return __libc_memalign(aAlignment, aSize);
}
int posix_memalign(void** aOut, std::size_t aAlignment, std::size_t aSize) noexcept
{
    allocation_counter_detail::Count();
    void* p = __libc_memalign(aAlignment, aSize);
    if (!p) return 12;  // ENOMEM
    *aOut = p;
    return 0;
}
void free(void* aPtr) noexcept { __libc_free(aPtr); }
}
