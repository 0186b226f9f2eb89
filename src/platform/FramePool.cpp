/*
 * Keeps a singly linked list of freed blocks for each 64-byte size class: Free pushes a block,
 * Allocate pops the newest or asks the heap. Both find the list from the size alone, so a block
 * must be freed with the size it was requested with.
 */
#include "platform/FramePool.h"

#include <new>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB; larger ones are rare and go to the heap

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    FreeFrame* heads[CLASSES] = {};
};

Pool& ThePool()
{
    // Never destroyed: frames may be freed during static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

// 100 bytes gives 163 / 64 - 1 = 1, the 128-byte class; 0 wraps to the largest size_t and takes
// the heap path.
std::size_t ClassOf(std::size_t aSize) { return (aSize + GRANULE - 1) / GRANULE - 1; }
} // namespace

void* FramePool::Allocate(std::size_t aSize)
{
    const std::size_t c = ClassOf(aSize);
    if (!POOLED || c >= CLASSES) return ::operator new(aSize);
    FreeFrame*& head = ThePool().heads[c];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    // Rounded up to the full class size, since the block may later serve a larger request of its
    // class.
    return ::operator new((c + 1) * GRANULE);
}

void FramePool::Free(void* aFrame, std::size_t aSize) noexcept
{
    if (!aFrame) return;
    const std::size_t c = ClassOf(aSize);
    if (!POOLED || c >= CLASSES) {
        ::operator delete(aFrame);
        return;
    }
    auto* frame = static_cast<FreeFrame*>(aFrame);
    FreeFrame*& head = ThePool().heads[c];
    frame->next = head;
    head = frame;
}
