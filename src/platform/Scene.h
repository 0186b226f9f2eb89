#pragma once
// Owns the root objects and runs the frame: starts, updates, routines and tasks, late updates, deferred
// destruction, rendering, end of frame. One scene is active at a time; tests make their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"

class RoutineScheduler;

enum class FramePhase {
    AfterUpdate,  // after updates, routines and tasks: tweens, input dispatch
    LateUpdate,   // after LateUpdate: layout
    Render,       // after deferred destruction
    Count,
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active();
    void MakeActive();
    // Unique for the life of the process, so systems can tell scenes apart even when one reuses an address.
    std::uint64_t id() const { return _id; }

    // Takes a dormant tree into the scene at the root and runs its creation and enable steps.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> aObject);
    // Takes several trees in at once, then runs their creation and enable steps in order: like a scene load,
    // every object exists (and can be found) before the first Awake.
    void AddRoots(std::vector<std::unique_ptr<SceneObject>> aObjects);
    int rootCount() const { return static_cast<int>(_roots.size()); }
    SceneObject* GetRoot(int aIndex) const
    {
        return aIndex >= 0 && aIndex < rootCount() ? _roots[static_cast<std::size_t>(aIndex)].get() : nullptr;
    }
    // "Root/Child/…"; skips destroyed objects.
    SceneObject* Find(std::string_view aPath) const;

    template <class T>
    T* FindObjectOfType(bool aIncludeInactive = false) const
    {
        for (const auto& r : _roots) {
            if (r->IsDestroyed() || (!aIncludeInactive && !r->activeSelf())) continue;
            if (auto* t = r->GetComponentInChildren<T>(aIncludeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& aOut, bool aIncludeInactive = false) const
    {
        for (const auto& r : _roots) {
            if (r->IsDestroyed() || (!aIncludeInactive && !r->activeSelf())) continue;
            r->GetComponentsInChildren<T>(aOut, aIncludeInactive);
        }
    }
    template <class T>
    int CountObjectsOfType(bool aIncludeInactive = false) const
    {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, aIncludeInactive);
        return static_cast<int>(found.size());
    }

    // Advances the clocks by aRealDelta seconds (game time by that times the time scale) and runs one frame.
    void Step(float aRealDelta);
    void RunFrame();

    // App pause and quit, as the platform reports them.
    void SetPaused(bool aPaused);
    void Quit();
    bool HasQuit() const { return _quit; }
    bool IsPaused() const { return _paused; }

    // Tears everything down: every disable while everything still resolves, then every destroy, then frees.
    void Teardown();

    std::uint64_t AddFrameHook(FramePhase aPhase, std::function<void()> aHook);
    void RemoveFrameHook(std::uint64_t aId);

    RoutineScheduler& routines() { return *_routines; }

    // Number of components that take part in the frame (for tests and benchmarks).
    std::size_t LiveComponentCount() const { return _live.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(Component* aComponent);
    friend void Destroy(SceneObject* aObject);

    void Register(Component* aComponent);
    void QueueStart(Component* aComponent);
    void RunStarts();
    void ProcessDestroyQueue();
    static void Compact(std::vector<Component*>& aList, std::size_t Component::*aIndex);
    // Takes a component out of the update or late-update list (a hole until the next compaction).
    void DropUpdater(std::vector<Component*>& aList, std::size_t aIndex);
    void RunHooks(FramePhase aPhase);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* aObject);

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _live;  // awake components in creation order; freed ones become null until compaction
    // The ones of them whose Update (LateUpdate) is not the base no-op as far as known, in the same order and
    // compacted with it; a component is dropped after its first call reaches the base form.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _startBatch;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<Ref<SceneObject>> _destroyingObjects;
    std::vector<Ref<Component>> _destroyingComponents;
    std::vector<SceneObject*> _destroyRoots;
    std::vector<Component*> _destroyComponents;
    // Objects that lose components of their own this round: each list is swept once.
    std::vector<SceneObject*> _destroyHosts;
    std::vector<Component*> _teardownBuffer;
    struct Hook {
        std::uint64_t id;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<int, Hook>> _pendingHooks;
    int _hookDepth = 0;
    std::uint64_t _nextHookId = 1;
    std::unique_ptr<RoutineScheduler> _routines;
    std::uint64_t _id = 0;
    bool _quit = false;
    bool _paused = false;
    bool _tornDown = false;
    bool _liveDirty = false;
    // Emptied slots across the three lists; they are closed up once they are a good share of them, not on
    // every frame that destroys something (every walk skips them).
    std::size_t _liveHoles = 0;
};

// Calls game code at an engine boundary: an exception is logged with where it happened and swallowed.
template <class F>
void CallGameCode(const char* aWhere, const EngineObject* aTarget, F&& aCall);
void LogGameCodeException(const char* aWhere, const EngineObject* aTarget, const char* aWhat);

template <class F>
void CallGameCode(const char* aWhere, const EngineObject* aTarget, F&& aCall)
{
    try {
        aCall();
    } catch (const std::exception& e) {
        LogGameCodeException(aWhere, aTarget, e.what());
    } catch (...) {
        LogGameCodeException(aWhere, aTarget, "unknown exception");
    }
}
