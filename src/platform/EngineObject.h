#pragma once
// Base of everything a checked handle can point at (scene objects and components): a slot in the handle
// table, a name, and the destroyed mark that makes every handle test false at once.
#include <cstdint>
#include <string>
#include <vector>

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }

    // Marked for destruction (or already torn down): the game treats it as gone.
    bool IsDestroyed() const { return _destroyed; }

    std::uint32_t HandleIndex() const { return _handleIndex; }
    std::uint32_t HandleGeneration() const { return _handleGeneration; }

    // Engine use: the first step of destruction.
    void MarkDestroyed() { _destroyed = true; }

protected:
    std::string _name;

private:
    friend class Scene;
    friend class SceneObject;
    std::uint32_t _handleIndex = 0;
    std::uint32_t _handleGeneration = 0;
    bool _destroyed = false;
};

// The table behind every Ref<T>: index plus generation, so a freed slot never resolves to its next tenant.
class HandleTable {
public:
    static std::uint32_t Acquire(EngineObject* aObject, std::uint32_t& aGeneration);
    static void Release(std::uint32_t aIndex);
    // Inline and through a plain pointer: every Ref<T>::Get comes here, thousands of times a battle frame.
    static EngineObject* Resolve(std::uint32_t aIndex, std::uint32_t aGeneration)
    {
        if (aIndex == 0 || aIndex >= s_slotCount) return nullptr;
        const Slot& slot = s_slots[aIndex];
        return slot.generation == aGeneration ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct State {
        std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
        std::vector<std::uint32_t> free;
        std::size_t live = 0;
    };
    static State& Get();
    // The table's slots as Acquire last left them (constant-initialised: no order of start-up to mind).
    static inline const Slot* s_slots = nullptr;
    static inline std::size_t s_slotCount = 0;
};
