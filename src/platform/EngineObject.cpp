#include "platform/EngineObject.h"

// The table outlives test resets on purpose: objects may be freed after a reset, and a stale handle must
// still resolve to nothing rather than to a recycled slot of a new test.
HandleTable::State& HandleTable::Get()
{
    // Never destroyed: objects held by other statics may be freed at exit after this would have been.
    if (!s_state) s_state = new State;
    return *s_state;
}

std::uint32_t HandleTable::Acquire(EngineObject* aObject, std::uint32_t& aGeneration)
{
    auto& s = Get();
    std::uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.push_back(Slot{});
    }
    s.slots[index].object = aObject;
    aGeneration = s.slots[index].generation;
    ++s.live;
    return index;
}

void HandleTable::Release(std::uint32_t aIndex)
{
    auto& s = Get();
    if (aIndex == 0 || aIndex >= s.slots.size()) return;
    s.slots[aIndex].object = nullptr;
    ++s.slots[aIndex].generation;
    if (s.slots[aIndex].generation == 0) s.slots[aIndex].generation = 1;
    s.free.push_back(aIndex);
    --s.live;
}

std::size_t HandleTable::LiveCount() { return Get().live; }

EngineObject::EngineObject() { _handleIndex = HandleTable::Acquire(this, _handleGeneration); }

EngineObject::~EngineObject() { HandleTable::Release(_handleIndex); }

void EngineObject::RenewHandle()
{
    HandleTable::Release(_handleIndex);
    _handleIndex = HandleTable::Acquire(this, _handleGeneration);
}
