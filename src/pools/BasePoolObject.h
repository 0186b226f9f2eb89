#pragma once
// Common ground of pooled objects: remembers the GUID it was spawned under, lets the pool place it, and
// hides an instance made ahead of time for one frame before it goes idle.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "pools/IPoolObject.h"

class BasePoolObject : public Component, public IPoolObject {
public:
    SceneObject* sceneObject() const override { return _sceneObject.Get(); }
    const std::string& ElementID() const override { return _elementID; }

    void OnObjectSpawn(const std::string& aElementID, const AfterInit& aActionAfterInit) override;
    void OnObjectDestroy() override;
    void OnObjectReset() override;
    void OnPrewarmAndReset() override;

    bool IsWaitingForPrewarmReset() const { return static_cast<bool>(_resetRoutine); }

private:
    Routine ResetOnNextFrame();

    std::string _elementID;
    Ref<SceneObject> _sceneObject;
    RoutineHandle _resetRoutine;
    Vector3 _hiddenScale = Vector3::one;
};
