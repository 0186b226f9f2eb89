#include "pools/BasePoolObject.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"

void BasePoolObject::OnObjectSpawn(const std::string& aElementID, const AfterInit& aActionAfterInit)
{
    _elementID = aElementID;
    _sceneObject = Ref<SceneObject>(&gameObject());
    if (aActionAfterInit) aActionAfterInit(gameObject());
}

void BasePoolObject::OnObjectDestroy() { OnObjectReset(); }

void BasePoolObject::OnObjectReset()
{
    if (_resetRoutine) {
        StopRoutine(_resetRoutine);
        _resetRoutine = {};
        // Reset before its hidden frame was over: the instance must not stay invisible for its next use.
        transform().SetLocalScale(_hiddenScale);
    }
    gameObject().SetActive(false);
}

void BasePoolObject::OnPrewarmAndReset()
{
    // A routine cannot run on an inactive object; such an instance is idle already and goes back at once.
    if (!gameObject().activeInHierarchy()) {
        OnObjectReset();
        return;
    }
    _resetRoutine = StartRoutine(ResetOnNextFrame());
}

Routine BasePoolObject::ResetOnNextFrame()
{
    _hiddenScale = transform().localScale();
    transform().SetLocalScale(Vector3::zero);
    co_yield WaitEndOfFrame{};
    _resetRoutine = {};
    transform().SetLocalScale(_hiddenScale);
    OnObjectReset();
}
