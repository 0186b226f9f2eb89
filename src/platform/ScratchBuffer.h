#pragma once
// Vectors lent out of a pool and returned cleared, so per-frame work reuses capacity instead of allocating.
// A pool (rather than one buffer) because the code holding a buffer may call code that borrows another.
#include <utility>
#include <vector>

template <class T>
using ScratchPool = std::vector<std::vector<T>>;

template <class T>
class ScratchBuffer {
public:
    explicit ScratchBuffer(ScratchPool<T>& aPool) : _pool(aPool)
    {
        if (!_pool.empty()) {
            _items = std::move(_pool.back());
            _pool.pop_back();
        }
    }
    ~ScratchBuffer()
    {
        _items.clear();
        _pool.push_back(std::move(_items));
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    ScratchPool<T>& _pool;
    std::vector<T> _items;
};
