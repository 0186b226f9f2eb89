/*
 * Ties the timer logic to the scene. One component is registered in a state object held by the
 * Context, and the static calls go through it to that component's own core. Awake joins the core's
 * events to those in the shared state and then loads the saved list; Update drives the core each
 * frame, after dropping unowned timers once. Listeners connect to the shared events, so they stay
 * connected when the component is replaced.
 */
#include "persistence/SaveableTimer.h"

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
struct TimerState {
    Ref<SaveableTimer> instance;
    bool initialized = false;
    OwnedEvent<SaveableTimer, const std::string&> onComplete;
    OwnedEvent<SaveableTimer, const std::string&, float> onUpdate;
    std::function<bool(std::string_view)> isOwned;
};
TimerState& GetTimerState() { return Context::Get<TimerState>(); }
} // namespace

// The first component to wake becomes the instance. A later one still loads the list into its own
// core, but its Update returns at once.
void SaveableTimer::Awake()
{
    auto& s = GetTimerState();
    if (!s.instance) s.instance = Ref<SaveableTimer>(this);
    _subCoreComplete = _core.OnComplete.Connect([](const std::string& aName) { GetTimerState().onComplete.Invoke(aName); });
    _subCoreUpdate = _core.OnUpdate.Connect([](const std::string& aName, float aRemaining) { GetTimerState().onUpdate.Invoke(aName, aRemaining); });
    _core.LoadTimers();
    Init();
}

void SaveableTimer::Update()
{
    if (GetTimerState().instance.Get() != this) return;
    // Once, on the first frame's walk and before it: every Start of that frame has run, so the board has
    // placed its containers, and a forged backlog never fires.
    if (!_ownersChecked) {
        // Set even when there is no owner check, so a check given after the first frame is not
        // used by this component.
        _ownersChecked = true;
        if (const auto& isOwned = GetTimerState().isOwned)
            if (const std::size_t dropped = _core.DropUnowned(isOwned))
                Log::Info(Format("Dropped {0} saved timer(s) that nothing in the game owns", dropped));
    }
    _core.Update();
}

void SaveableTimer::SetOwnerCheck(std::function<bool(std::string_view)> aIsOwned) { GetTimerState().isOwned = std::move(aIsOwned); }

void SaveableTimer::OnDestroy()
{
    auto& s = GetTimerState();
    // Only the registered component clears the state; a duplicate that is destroyed leaves the
    // instance in place.
    if (s.instance.GetEvenIfDestroyed() == this) {
        s.instance = nullptr;
        s.initialized = false;
    }
}

void SaveableTimer::InitTimerManager()
{
    auto& s = GetTimerState();
    if (s.instance) return;
    if (Scene* scene = Scene::Active()) {
        if (auto* found = scene->FindObjectOfType<SaveableTimer>(true)) {
            s.instance = Ref<SaveableTimer>(found);
            return;
        }
        // Its Awake registers it and loads the saved timers.
        SceneObject::Create("SaveableTimer").AddComponent<SaveableTimer>();
    }
}

// Awake calls this after registering itself, so InitTimerManager returns at once there and does
// not create a second component.
void SaveableTimer::Init()
{
    InitTimerManager();
    GetTimerState().initialized = GetTimerState().instance.Get() != nullptr;
}

bool SaveableTimer::Initialized() { return GetTimerState().initialized && GetTimerState().instance; }
SaveableTimer* SaveableTimer::instance() { return GetTimerState().instance.Get(); }

bool SaveableTimer::IsActiveTimer(std::string_view aTimerName)
{
    SaveableTimer* t = instance();
    return t && t->_core.IsActiveTimer(aTimerName);
}

void SaveableTimer::StartTimer(std::string_view aTimerName, float aDuration, bool aIsLooped)
{
    // Starting creates the service when it is missing; without an instance, IsActiveTimer answers
    // false and StopTimer does nothing.
    if (!instance()) Init();
    if (SaveableTimer* t = instance()) t->_core.StartTimer(aTimerName, aDuration, aIsLooped);
}

void SaveableTimer::StopTimer(std::string_view aTimerName)
{
    if (SaveableTimer* t = instance()) t->_core.StopTimer(aTimerName);
}

Event<const std::string&>& SaveableTimer::OnComplete() { return GetTimerState().onComplete; }
Event<const std::string&, float>& SaveableTimer::OnUpdate() { return GetTimerState().onUpdate; }
