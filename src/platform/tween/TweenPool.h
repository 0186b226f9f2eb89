#pragma once
// The class-wide home of every tween: a pool of records with checked slots, the list the frame drives, the
// frame hook that drives it. Lives in the Context.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ScratchBuffer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenRecord.h"

class Scene;

class TweenPool {
public:
    static TweenPool& Get();

    // A blank record, already driven by the frame (from the next frame on).
    TweenRecord& Create(bool aSequence);
    TweenRecord* Resolve(std::uint32_t aSlot, std::uint32_t aGeneration) const;
    TweenRecord* At(std::uint32_t aSlot) const;
    // Marks dead at once (handles test false); the record is recycled when no tween code is running.
    void Kill(TweenRecord& aRecord, bool aCallOnKill);
    // The object a tween belongs to (null: none). Kills and queries by target look only at its own tweens.
    void SetTarget(TweenRecord& aRecord, const EngineObject* aTarget);

    struct Found {
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    // The live top-level tweens of aTarget, in the order they were made (the frame's order).
    void ListTweensOf(const EngineObject& aTarget, std::vector<Found>& aOut) const;
    ScratchPool<Found> foundScratch;
    void RunFrame();
    void Attach(Scene& aScene);

    // A shake's pattern, drawn from the engine's generator so a seeded run repeats.
    static std::uint32_t NextSeed();
    // Makes a new record a shake, whatever it moves: linear, randomness within 0 to 180, a fresh pattern.
    static void SetUpShake(TweenRecord& aRecord, TweenValue aStrength, float aVibrato, float aRandomness, bool aSnapping,
                           bool aFadeOut);

    // Tween code calls game code inside these brackets, so nothing is recycled under a running callback.
    void EnterCallback() { ++_callDepth; }
    void LeaveCallback() { --_callDepth; }

    // Top-level tweens in creation order (killed and nested ones included until they are recycled). Index
    // by position: game code run from a tween may append to the list.
    std::size_t ActiveCount() const { return _active.size(); }
    TweenRecord* LiveAt(std::size_t aIndex) const
    {
        TweenRecord* r = _slots[_active[aIndex]].get();
        return r->inUse && !r->killed && !r->nested ? r : nullptr;
    }
    int PooledCount() const { return _slots.empty() ? 0 : static_cast<int>(_slots.size()) - 1; }
    int LiveCount() const;

    Ease defaultEase = Ease::OutQuad;

private:
    void EnsureAttached();
    void Recycle();
    void Unlist(TweenRecord& aRecord);
    static void OnHook(const void* aToken);

    std::vector<std::unique_ptr<TweenRecord>> _slots;  // slot 0 is the null handle
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level tweens in creation order
    std::vector<std::uint32_t> _doomed;
    // By a target's handle index: the newest tween listed under it (0: none); the rest follow nextOfTarget.
    std::vector<std::uint32_t> _byTarget;
    std::uint64_t _made = 0;
    int _callDepth = 0;
    bool _running = false;
    Scene* _scene = nullptr;
    std::uint64_t _hookId = 0;
    std::weak_ptr<char> _hookToken;
};
