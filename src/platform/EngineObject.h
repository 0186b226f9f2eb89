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
    // Engine use: every handle taken so far tests false, as after a destruction, while the object lives on
    // under a new one (a pooled component handed out again).
    void RenewHandle();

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
    // Inline: every Ref<T> use comes through here.
    static EngineObject* Resolve(std::uint32_t aIndex, std::uint32_t aGeneration)
    {
        const State* s = s_state;
        if (!s || aIndex >= s->slots.size()) return nullptr;
        const Slot& slot = s->slots[aIndex];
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
    // Made at the first handle and never destroyed (see Get).
    static inline State* s_state = nullptr;
};
