#pragma once
// Recycles coroutine frames: routines start and end all the time (waits, drops, hints), and a frame taken
// from the pool costs no heap allocation. Frames are kept by size class and never given back; the engine
// runs on one thread. Sanitizer builds use the heap directly, so a frame used after its end is still caught.
#include <cstddef>

class FramePool {
public:
    static void* Allocate(std::size_t aSize);
    static void Free(void* aFrame, std::size_t aSize) noexcept;
};

// An allocator over the frame pool for what is made and dropped all the time: task cores, the nodes of
// tables that gain and lose an entry per sound.
template <class T>
struct FramePoolAllocator {
    using value_type = T;
    FramePoolAllocator() = default;
    template <class U>
    FramePoolAllocator(const FramePoolAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t aCount) { return static_cast<T*>(FramePool::Allocate(aCount * sizeof(T))); }
    void deallocate(T* aPtr, std::size_t aCount) noexcept { FramePool::Free(aPtr, aCount * sizeof(T)); }
    template <class U>
    bool operator==(const FramePoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Gives a class whose instances come and go in steady play (a sound's source and voice) its storage from
// the frame pool: put FB_FRAME_POOLED inside the class.
#define FB_FRAME_POOLED                                                                             \
    static void* operator new(std::size_t aSize) { return FramePool::Allocate(aSize); }            \
    static void operator delete(void* aPtr, std::size_t aSize) noexcept { FramePool::Free(aPtr, aSize); }
