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
