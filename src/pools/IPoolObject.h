#pragma once
// What the object pool needs from every pooled instance: it is told when it was spawned (and lets the pool
// place it), and it decides when its use is over and hands itself back.
#include <string>

#include "platform/FunctionRef.h"

class SceneObject;

class IPoolObject {
public:
    // Runs inside OnObjectSpawn only, so it refers to the caller's callable rather than copying it.
    using AfterInit = FunctionRef<void(SceneObject&)>;

    virtual ~IPoolObject() = default;

    // The instance's object; null until its first spawn.
    virtual SceneObject* sceneObject() const = 0;
    // The asset GUID the pool spawned it under; empty until its first spawn.
    virtual const std::string& ElementID() const = 0;
    // Called on every spawn, after activation; aActionAfterInit (when given) places the object.
    virtual void OnObjectSpawn(const std::string& aElementID, const AfterInit& aActionAfterInit) = 0;
    virtual void OnObjectDestroy() = 0;
    // Deactivates and hands the instance back.
    virtual void OnObjectReset() = 0;
    // For instances made ahead of time: invisible for one frame, then reset.
    virtual void OnPrewarmAndReset() = 0;
};
