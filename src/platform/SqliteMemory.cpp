/*
 * Supplies SQLite with an allocator that keeps freed small blocks on free lists by size class and
 * hands them out again. Install registers the function table, and one mutex guards all the lists.
 * The capacity in each block's header tells Free, Size and Reallocate what they were given.
 */
#include "platform/SqliteMemory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer sees blocks only when they really go back to the heap, so pooling is off under
// it.
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// Each block starts with a header that records its usable size; classes are powers of two from 32 bytes
// to 64 KiB, larger blocks go straight to the heap.
constexpr std::size_t HEADER = 16;
constexpr int CLASSES = 12;
constexpr std::size_t SMALLEST = 32;

// The link is written over the start of the freed block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* heads[CLASSES] = {};
};
Pool& ThePool()
{
    // Never destroyed: SQLite may free during static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

// Picks the smallest class that fits: 100 bytes passes 32 and 64 and lands in class 2, which holds
// 128. Above 64 KiB the answer is -1.
int ClassOf(std::size_t aSize)
{
    std::size_t capacity = SMALLEST;
    for (int c = 0; c < CLASSES; ++c, capacity *= 2)
        if (aSize <= capacity) return c;
    return -1;
}
std::size_t CapacityOf(int aClass) { return SMALLEST << aClass; }
std::size_t& SizeField(void* aBlock) { return *static_cast<std::size_t*>(static_cast<void*>(static_cast<char*>(aBlock) - HEADER)); }

void* Allocate(int aSize)
{
    if (aSize <= 0) return nullptr;
    const std::size_t size = static_cast<std::size_t>(aSize);
    const int c = ClassOf(size);
    const std::size_t capacity = c < 0 ? size : CapacityOf(c);
    char* raw = nullptr;
    if (c >= 0) {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> guard(pool.lock);
        if (FreeBlock* block = pool.heads[c]) {
            pool.heads[c] = block->next;
            raw = reinterpret_cast<char*>(block);
        }
    }
    if (!raw) raw = static_cast<char*>(std::malloc(HEADER + capacity));
    if (!raw) return nullptr;
    void* user = raw + HEADER;
    // Written for reused blocks too, since the free list link overwrote the header.
    SizeField(user) = capacity;
    return user;
}

void Free(void* aBlock)
{
    if (!aBlock) return;
    const std::size_t capacity = SizeField(aBlock);
    char* raw = static_cast<char*>(aBlock) - HEADER;
    const int c = ClassOf(capacity);
    if (c < 0 || CapacityOf(c) != capacity) {
        std::free(raw);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = pool.heads[c];
    pool.heads[c] = block;
}

int Size(void* aBlock) { return aBlock ? static_cast<int>(SizeField(aBlock)) : 0; }

void* Reallocate(void* aBlock, int aSize)
{
    if (!aBlock) return Allocate(aSize);
    const std::size_t old = SizeField(aBlock);
    // Growth within the capacity keeps the block: 100 bytes got 128, so 120 needs no move.
    // Shrinking never moves it.
    if (aSize > 0 && static_cast<std::size_t>(aSize) <= old) return aBlock;
    void* grown = Allocate(aSize);
    // On failure the old block stays valid and still belongs to the caller.
    if (!grown) return nullptr;
    std::memcpy(grown, aBlock, old);
    Free(aBlock);
    return grown;
}

int Roundup(int aSize)
{
    if (aSize <= 0) return 0;
    const int c = ClassOf(static_cast<std::size_t>(aSize));
    // Sizes beyond the classes round up to a multiple of 8, so 65537 gives 65544.
    return c < 0 ? (aSize + 7) & ~7 : static_cast<int>(CapacityOf(c));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}
} // namespace

bool SqliteMemory::Install()
{
    // Runs once, and later calls repeat the first answer. SQLite refuses this setting once it is
    // initialized, so Install has to come before its first use.
    static const bool installed = [] {
        if (!POOLED) return false;
        static const sqlite3_mem_methods methods{Allocate, Free, Reallocate, Size, Roundup, Init, Shutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}
