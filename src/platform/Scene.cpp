/*
 * Runs a scene's life from first root to teardown. Each frame activates the scene, runs queued
 * starts, then updates, routines, tasks, late updates and hooks, with destruction just before the
 * render hooks. Destroy only marks and queues things that are in a scene; ProcessDestroyQueue
 * later makes the callbacks and frees the memory. The component lists hold raw pointers whose
 * emptied slots stay null until compaction, so a walk in progress keeps its indices. Callbacks go
 * through CallGameCode, so one that throws does not end the frame.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Task.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/UILayout.h"
#include "platform/Text.h"

namespace {
// The pointer does not own the scene, so a scene has to take itself out before it dies; the
// destructor does this.
struct ActiveSceneState {
    Scene* scene = nullptr;
};

// Appends an object's own components before those of its children, so callbacks made in list order
// reach a parent before its descendants.
void CollectComponents(SceneObject& aObject, std::vector<Component*>& aOut)
{
    for (int i = 0; i < aObject.ComponentCount(); ++i) aOut.push_back(aObject.ComponentAt(i));
    for (int i = 0; i < aObject.childCount(); ++i) CollectComponents(*aObject.GetChild(i), aOut);
}
} // namespace

void LogGameCodeException(const char* aWhere, const EngineObject* aTarget, const char* aWhat)
{
    std::string who;
    // A null target fails this cast and the test after it, leaving who empty, so the " of " part
    // is dropped. A component Mover on Player whose Update throws reads "Exception in Update of
    // Mover on 'Player': ..." in the log.
    if (const auto* c = dynamic_cast<const Component*>(aTarget)) {
        who = (c->componentType() ? c->componentType()->name : std::string("component")) + " on '" +
              c->gameObject().GetName() + "'";
    } else if (aTarget) {
        who = "'" + aTarget->GetName() + "'";
    }
    Log::Error(Format("Exception in {0}{1}{2}: {3}", aWhere, who.empty() ? "" : " of ", who, aWhat), aTarget);
}

Scene::Scene() : _routines(std::make_unique<RoutineScheduler>())
{
    // Shared by every scene and counted from 1, so the field's default 0 is never the id of a
    // constructed scene.
    static std::uint64_t nextId = 1;
    _id = nextId++;
    // Only fills an empty slot: a scene made while another is active does not take over until
    // MakeActive or one of its frames.
    if (!Active()) MakeActive();
}

Scene::~Scene()
{
    // Does nothing if Teardown already ran. The active pointer is still checked afterwards,
    // because the scene may have been made active again since, or Teardown may have left it active
    // when no scene was active before.
    Teardown();
    auto& s = Context::Get<ActiveSceneState>();
    if (s.scene == this) s.scene = nullptr;
}

Scene* Scene::Active() { return Context::Get<ActiveSceneState>().scene; }
void Scene::MakeActive() { Context::Get<ActiveSceneState>().scene = this; }

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> aObject)
{
    // The raw pointer is taken before ownership moves into _roots. The scene must be set on the
    // whole tree before Activate, since the creation callbacks may look up their scene or queue
    // starts and destroys in it.
    SceneObject* raw = aObject.get();
    raw->_parent = nullptr;
    raw->transform().MarkMoved();
    _roots.push_back(std::move(aObject));
    raw->SetSceneRecursive(this);
    raw->transform().OnParentChanged();
    UILayout::MarkMoved(*raw);
    raw->Activate();
    return *raw;
}

void Scene::AddRoots(std::vector<std::unique_ptr<SceneObject>> aObjects)
{
    // Held as references, not raw pointers: the Awake of an early root may destroy a later one,
    // which is then skipped in the second loop.
    std::vector<Ref<SceneObject>> added;
    for (auto& o : aObjects) {
        SceneObject* raw = o.get();
        raw->_parent = nullptr;
        raw->transform().MarkMoved();
        _roots.push_back(std::move(o));
        raw->SetSceneRecursive(this);
        raw->transform().OnParentChanged();
        UILayout::MarkMoved(*raw);
        added.emplace_back(raw);
    }
    for (auto& r : added)
        if (SceneObject* o = r.Get()) o->Activate();
}

// Hands ownership to the caller and closes the gap in _roots. An object that is not a root gives
// null and changes nothing.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* aObject)
{
    for (auto it = _roots.begin(); it != _roots.end(); ++it)
        if (it->get() == aObject) {
            auto owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    return nullptr;
}

SceneObject* Scene::Find(std::string_view aPath) const
{
    const auto slash = aPath.find('/');
    // For "Root/Child/Leaf" the head is "Root" and FindPath gets "Child/Leaf"; without a slash the
    // head is the whole path. Root names may repeat: when the first match lacks the rest of the
    // path, the search goes on to the next root of that name.
    const std::string_view head = aPath.substr(0, slash);
    for (const auto& r : _roots) {
        if (r->IsDestroyed() || r->GetName() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* o = r->FindPath(aPath.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::Register(Component* aComponent)
{
    // The index is the slot the component is about to fill, which lets destruction empty it
    // without a search. Whoever moves entries must rewrite it, as compaction does.
    aComponent->_liveIndex = _live.size();
    _live.push_back(aComponent);
    const ComponentType* type = aComponent->componentType();
    // An index past the end marks a component left out of a list.
    aComponent->_updateIndex = static_cast<std::size_t>(-1);
    // Once a type is known to have only the base Update, new components of it never enter the
    // list. A component without a type is always listed, as nothing is known about it.
    if (!type || !type->updateIsNoop) {
        aComponent->_updateIndex = _updaters.size();
        _updaters.push_back(aComponent);
    }
    aComponent->_lateUpdateIndex = static_cast<std::size_t>(-1);
    if (!type || !type->lateUpdateIsNoop) {
        aComponent->_lateUpdateIndex = _lateUpdaters.size();
        _lateUpdaters.push_back(aComponent);
    }
}

void Scene::QueueStart(Component* aComponent)
{
    // Keeps a component in the queue at most once, and never again after its Start has run.
    if (aComponent->_started || aComponent->_startQueued) return;
    aComponent->_startQueued = true;
    _startQueue.emplace_back(aComponent);
}

void Scene::RunStarts()
{
    // Components enabled by a Start get theirs in the same pass, a bounded number of rounds.
    for (int round = 0; round < 16 && !_startQueue.empty(); ++round) {
        // Starts made during the walk go to _startQueue, never to the batch being walked, so its
        // iterators stay valid. If A's Start enables B, B starts in the next round, still before
        // the first Update. Whatever is left after 16 rounds waits for the next frame.
        _startBatch.clear();
        std::swap(_startBatch, _startQueue);
        for (auto& ref : _startBatch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the enabled test, so a component disabled while waiting can be queued
            // again when it is next enabled.
            c->_startQueued = false;
            if (c->_started || !c->_enableCalled) continue;
            // Set before the call, so a Start that throws is not repeated.
            c->_started = true;
            CallGameCode("Start", c, [c] { c->Start(); });
        }
    }
}

void Scene::Step(float aRealDelta)
{
    // The clocks move first so that everything in the frame sees the new time. RunFrame on its own
    // leaves them where they are.
    Time::Advance(aRealDelta);
    RunFrame();
}

void Scene::RunFrame()
{
    Scene* previous = Active();
    MakeActive();

    RunStarts();
    // The count is fixed before the walk: components registered by an Update are appended past it
    // and get their first Update next frame at the earliest. Access is by index because such an
    // append may reallocate the list.
    const std::size_t count = _updaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i];
        if (!c) continue;
        if (!c->_started || !c->_enableCalled || c->IsDestroyed()) {
            // An idle component of a type already known to do nothing is dropped here without ever
            // being called.
            if (c->_type && c->_type->updateIsNoop) DropUpdater(_updaters, i);
            continue;
        }
        CallGameCode("Update", c, [c] { c->Update(); });
        // The flag is read after the call because only the call shows whether the base Update was
        // reached. Marking the type keeps later components out at Register; those already listed
        // leave one by one as the walk meets them.
        if (c->_updateIsNoop) {
            if (c->_type) c->_type->updateIsNoop = true;
            DropUpdater(_updaters, i);
        }
    }
    _routines->RunFrameWaits();
    Tasks::RunFrame();
    RunHooks(FramePhase::AfterUpdate);
    const std::size_t lateCount = _lateUpdaters.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* c = _lateUpdaters[i];
        if (!c) continue;
        if (!c->_started || !c->_enableCalled || c->IsDestroyed()) {
            if (c->_type && c->_type->lateUpdateIsNoop) DropUpdater(_lateUpdaters, i);
            continue;
        }
        CallGameCode("LateUpdate", c, [c] { c->LateUpdate(); });
        if (c->_lateUpdateIsNoop) {
            if (c->_type) c->_type->lateUpdateIsNoop = true;
            DropUpdater(_lateUpdaters, i);
        }
    }
    RunHooks(FramePhase::LateUpdate);
    // Runs after the layout hooks and before the render hooks, so what was destroyed during this
    // frame's updates is normally gone before rendering.
    ProcessDestroyQueue();
    RunHooks(FramePhase::Render);
    _routines->RunEndOfFrame();
    Tasks::RunEndOfFrame();

    // Lets one scene run a frame while another is the active one. If none was active before, this
    // scene stays active.
    if (previous && previous != this) previous->MakeActive();
}

void Scene::DropUpdater(std::vector<Component*>& aList, std::size_t aIndex)
{
    // Leaves a hole instead of erasing, because RunFrame is walking this list and later entries
    // must keep their indices.
    aList[aIndex] = nullptr;
    _liveDirty = true;
    ++_liveHoles;
}

void Scene::RunHooks(FramePhase aPhase)
{
    auto& list = _hooks[static_cast<int>(aPhase)];
    // Counts nesting, since a hook may itself run a frame. Only the outermost run erases removed
    // hooks and takes in pending ones; an inner run doing so would move a list still being walked.
    ++_hookDepth;
    // Hooks added meanwhile wait in _pendingHooks, so the list never moves under a running hook.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) continue;
        CallGameCode("frame hook", nullptr, list[i].fn);
    }
    if (--_hookDepth == 0) {
        std::erase_if(list, [](const Hook& h) { return h.removed; });
        for (auto& [phase, hook] : _pendingHooks) _hooks[phase].push_back(std::move(hook));
        _pendingHooks.clear();
    }
}

std::uint64_t Scene::AddFrameHook(FramePhase aPhase, std::function<void()> aHook)
{
    const std::uint64_t id = _nextHookId++;
    if (_hookDepth > 0) {
        _pendingHooks.emplace_back(static_cast<int>(aPhase), Hook{id, std::move(aHook)});
    } else {
        _hooks[static_cast<int>(aPhase)].push_back(Hook{id, std::move(aHook)});
    }
    return id;
}

void Scene::RemoveFrameHook(std::uint64_t aId)
{
    // Only marks the hook, so a hook may remove itself without destroying the function it is
    // running in. A marked hook is skipped at once and erased at the end of an outermost run of
    // its phase.
    for (auto& list : _hooks)
        for (auto& h : list)
            if (h.id == aId) h.removed = true;
    for (auto& [phase, h] : _pendingHooks)
        if (h.id == aId) h.removed = true;
}

void Scene::ProcessDestroyQueue()
{
    // Member buffers, swapped with the queues: their capacity survives, so a frame that destroys allocates
    // nothing for the bookkeeping.
    auto& objects = _destroyingObjects;
    auto& components = _destroyingComponents;
    auto& roots = _destroyRoots;
    auto& doomed = _destroyComponents;
    // Callbacks may destroy more, which lands in the swapped-out queues and is handled in the next
    // round. After 64 rounds the rest stays queued for the next frame.
    for (int round = 0; round < 64 && (!_doomedObjects.empty() || !_doomedComponents.empty()); ++round) {
        objects.clear();
        components.clear();
        std::swap(objects, _doomedObjects);
        std::swap(components, _doomedComponents);

        // Roots of doomed subtrees only: a doomed child goes with its doomed ancestor.
        roots.clear();
        for (auto& r : objects) {
            SceneObject* o = r.GetEvenIfDestroyed();
            if (!o) continue;
            if (o->parent() && o->parent()->IsDestroyed()) continue;
            if (std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
        }
        doomed.clear();
        for (SceneObject* o : roots) CollectComponents(*o, doomed);
        for (auto& r : components) {
            Component* c = r.GetEvenIfDestroyed();
            // Components of a doomed object were already gathered with its subtree, and the flag
            // stops a second entry; a duplicate would get its callbacks twice.
            if (!c || c->gameObject().IsDestroyed() || c->_destroyCollected) continue;
            c->_destroyCollected = true;
            doomed.push_back(c);
        }

        // Every OnDisable of the round comes before the first OnDestroy, so components can still
        // reach each other while shutting down. _enableCalled is cleared before the call so that
        // OnDisable cannot be delivered twice.
        for (Component* c : doomed) {
            _routines->StopAll(*c);
            if (c->_enableCalled) {
                c->_enableCalled = false;
                CallGameCode("OnDisable", c, [c] { c->OnDisable(); });
            }
        }
        for (SceneObject* o : roots) o->_activeInHierarchy = false;
        for (Component* c : doomed)
            if (c->_awoken) CallGameCode("OnDestroy", c, [c] { c->OnDestroy(); });

        for (Component* c : doomed) {
            if (c->_awoken && c->_liveIndex < _live.size() && _live[c->_liveIndex] == c) {
                _live[c->_liveIndex] = nullptr;
                _liveDirty = true;
                ++_liveHoles;
            }
            // A component dropped earlier keeps its old index, which may now belong to another. If
            // B leaves [A, B, C] and the list closes up, C sits in slot 1 while B still says 1;
            // the pointer comparison keeps C from being emptied.
            if (c->_awoken && c->_updateIndex < _updaters.size() && _updaters[c->_updateIndex] == c) {
                _updaters[c->_updateIndex] = nullptr;
                ++_liveHoles;
            }
            if (c->_awoken && c->_lateUpdateIndex < _lateUpdaters.size() && _lateUpdaters[c->_lateUpdateIndex] == c) {
                _lateUpdaters[c->_lateUpdateIndex] = nullptr;
                ++_liveHoles;
            }
        }
        // Free components removed on their own, then whole subtrees. One object may lose many in a frame (a
        // sound's source each), so each list is swept once.
        auto& hosts = _destroyHosts;
        hosts.clear();
        for (auto& r : components) {
            Component* c = r.GetEvenIfDestroyed();
            if (!c || !c->_destroyCollected) continue;
            SceneObject& host = c->gameObject();
            if (host.IsDestroyed()) {
                c->_destroyCollected = false;  // goes with its object
                continue;
            }
            if (!host._losingComponents) {
                host._losingComponents = true;
                hosts.push_back(&host);
            }
        }
        for (SceneObject* host : hosts) {
            std::erase_if(host->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyCollected; });
            host->_losingComponents = false;
        }
        hosts.clear();
        for (SceneObject* o : roots) {
            // The owner, parent or scene, gives up the object first, so its destructor runs when
            // it is no longer in any child or root list.
            std::unique_ptr<SceneObject> owned = o->parent() ? o->parent()->DetachChild(o) : DetachRoot(o);
            owned.reset();
        }
    }
    objects.clear();
    components.clear();
    roots.clear();
    doomed.clear();
    // Closes the holes once they exceed an eighth of all slots. With 100 live, 40 update and 20
    // late-update slots, 20 holes give 160, not more than 160, so nothing moves; 21 give 168 and
    // all three lists are compacted.
    if (_liveDirty && _liveHoles * 8 > _live.size() + _updaters.size() + _lateUpdaters.size()) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < _live.size(); ++i) {
            if (!_live[i]) continue;
            _live[w] = _live[i];
            _live[w]->_liveIndex = w;
            ++w;
        }
        _live.resize(w);
        Compact(_updaters, &Component::_updateIndex);
        Compact(_lateUpdaters, &Component::_lateUpdateIndex);
        _liveDirty = false;
        _liveHoles = 0;
    }
}

// Slides the survivors down in order and writes each new slot into the index member given by
// aIndex, so call order is kept. It must not run while the list is being walked.
void Scene::Compact(std::vector<Component*>& aList, std::size_t Component::*aIndex)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < aList.size(); ++i) {
        if (!aList[i]) continue;
        aList[w] = aList[i];
        aList[w]->*aIndex = w;
        ++w;
    }
    aList.resize(w);
}

void Scene::SetPaused(bool aPaused)
{
    // The platform may report the same state twice (focus loss, then minimise): tell the game once.
    if (_paused == aPaused) return;
    // Stored before the calls, so handlers asking IsPaused see the new state. The call goes by
    // whether the object is active, so a disabled component on an active object hears it too.
    _paused = aPaused;
    const std::size_t n = _live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (!c || c->IsDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        CallGameCode("OnApplicationPause", c, [c, aPaused] { c->OnApplicationPause(aPaused); });
    }
}

void Scene::Quit()
{
    if (_quit) return;
    // Set first, so a handler that calls Quit again returns at once. Nothing is freed here; that
    // is left to Teardown.
    _quit = true;
    const std::size_t n = _live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (!c || c->IsDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        CallGameCode("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    }
}

void Scene::Teardown()
{
    if (_tornDown) return;
    _tornDown = true;
    Scene* previous = Active();
    MakeActive();
    _teardownBuffer.clear();
    // The components are copied into a buffer first, so the callbacks below do not walk the live
    // lists, which they may change.
    for (auto& r : _roots) CollectComponents(*r, _teardownBuffer);
    _routines->DestroyAll();
    for (Component* c : _teardownBuffer)
        if (c->_enableCalled) {
            c->_enableCalled = false;
            CallGameCode("OnDisable", c, [c] { c->OnDisable(); });
        }
    for (auto& r : _roots) r->_activeInHierarchy = false;
    for (Component* c : _teardownBuffer)
        if (c->_awoken) CallGameCode("OnDestroy", c, [c] { c->OnDestroy(); });
    for (auto& r : _roots) r->MarkDestroyedRecursive();
    // A second time, for routines started by the OnDisable and OnDestroy calls above. The lists
    // are emptied next, before the components they point to are freed.
    _routines->DestroyAll();
    _doomedObjects.clear();
    _doomedComponents.clear();
    _startQueue.clear();
    _live.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _liveHoles = 0;
    // Free one root at a time: a destructor must not see a half-cleared list.
    while (!_roots.empty()) {
        auto owned = std::move(_roots.back());
        _roots.pop_back();
        owned.reset();
    }
    _teardownBuffer.clear();
    // If another scene was active it becomes so again; if this one was, no scene is active
    // afterwards.
    if (previous != this) {
        if (previous) previous->MakeActive();
    } else {
        Context::Get<ActiveSceneState>().scene = nullptr;
    }
}

void Destroy(Component* aComponent)
{
    if (!aComponent || aComponent->IsDestroyed()) return;
    // An object's transform is its first component and the one it points at: no cast needed to tell it.
    const bool isTransform = aComponent->_object ? &aComponent->_object->transform() == aComponent
                                                  : dynamic_cast<Transform*>(aComponent) != nullptr;
    if (isTransform) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    Scene* scene = aComponent->_object ? aComponent->_object->scene() : nullptr;
    // Marked at once, so other code sees it as destroyed for the rest of the frame, while its
    // callbacks and memory wait for ProcessDestroyQueue. In a dormant object the component is
    // freed below, before Destroy returns.
    aComponent->MarkDestroyed();
    UILayout::MarkComponentChanged(*aComponent);
    if (scene) {
        scene->_doomedComponents.emplace_back(aComponent);
    } else if (aComponent->_object) {
        // Dormant objects run no lifecycle: remove at once.
        auto& list = aComponent->_object->_components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == aComponent) {
                list.erase(it);
                break;
            }
    }
}

void Destroy(SceneObject* aObject)
{
    if (!aObject || aObject->IsDestroyed()) return;
    Scene* scene = aObject->scene();
    if (!scene) {
        Log::Error("Destroy on a dormant object (a template's prototype) is ignored: " + aObject->GetName());
        return;
    }
    // Marks the whole subtree but queues only its top. A child destroyed earlier in the same frame
    // may be queued as well; ProcessDestroyQueue skips it because its parent is marked.
    aObject->MarkDestroyedRecursive();
    scene->_doomedObjects.emplace_back(aObject);
}

void Destroy(SceneObject& aObject) { Destroy(&aObject); }
