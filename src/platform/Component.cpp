/*
 * Carries out the enabled switch, passes routine requests to the scene that holds the object, and
 * ties suspended tasks to the component's life. Without an object or a scene, routine requests do
 * nothing.
 */
#include "platform/Component.h"

#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/Transform.h"
#include "platform/ui/UILayout.h"

Component::~Component()
{
    // Suspended tasks that belong to this component die with it, unresumed.
    if (auto core = _ownedTask.lock()) core->Abandon();
    for (auto& w : _ownedTasks)
        if (auto core = w.lock()) core->Abandon();
}

void Component::AdoptTask(const std::shared_ptr<TaskCoreBase>& aCore)
{
    // A task counts as finished once its core is freed or its frame is gone.
    const auto finished = [](const std::weak_ptr<TaskCoreBase>& w) {
        auto c = w.lock();
        return !c || !c->frame;
    };
    // Sweeping on each adoption keeps finished tasks from piling up in the list.
    std::erase_if(_ownedTasks, finished);
    if (finished(_ownedTask)) {
        _ownedTask = aCore;
        return;
    }
    _ownedTasks.push_back(aCore);
}

Transform& Component::transform() const { return _object->transform(); }

void Component::SetEnabled(bool aEnabled)
{
    if (_enabledSelf == aEnabled) return;
    _enabledSelf = aEnabled;
    UILayout::MarkComponentChanged(*this);
    // The flag is already stored, so a component that is not awake or sits on an inactive object
    // changes state without callbacks.
    if (!_object || !_awoken || IsDestroyed() || !_object->activeInHierarchy()) return;
    Scene* scene = _object->scene();
    if (aEnabled && !_enableCalled) {
        // Set before the call, so a SetEnabled(false) made inside OnEnable is still paired with
        // OnDisable.
        _enableCalled = true;
        CallGameCode("OnEnable", this, [this] { OnEnable(); });
        if (scene) scene->QueueStart(this);
    } else if (!aEnabled && _enableCalled) {
        _enableCalled = false;
        CallGameCode("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const
{
    return _object && _enabledSelf && _object->activeInHierarchy() && !IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine aRoutine)
{
    Scene* scene = _object ? _object->scene() : nullptr;
    // The empty handle has id 0 and tests false.
    if (!scene) return {};
    return RoutineHandle{scene->routines().Start(*this, std::move(aRoutine))};
}

void Component::StopRoutine(RoutineHandle aHandle)
{
    Scene* scene = _object ? _object->scene() : nullptr;
    if (scene) scene->routines().Stop(aHandle.id);
}

void Component::StopAllRoutines()
{
    Scene* scene = _object ? _object->scene() : nullptr;
    if (scene) scene->routines().StopAll(*this);
}
