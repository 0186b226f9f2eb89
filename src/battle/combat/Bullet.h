#pragma once
// One flying bullet: chases a point on its target and reports where it got to. It goes back to the pool on
// arrival, and also when its target is gone, so no bullet is left hanging in the air.
#include "platform/Component.h"
#include "platform/InplaceFunction.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class IPoolObject;
class Transform;

class Bullet final : public Component {
public:
    // Held inside the bullet: a shot made every few frames allocates nothing for its arrival.
    using ReachedCallback = InplaceFunction<void(Vector3)>;

    void DeclareFields(Fields& aFields) override;
    void OnDisable() override;
    void Update() override;

    // Only stores the flight; the bullet moves from its next frame on.
    void Shoot(Transform* aTarget, Vector2 aOffset, float aSpeed, ReachedCallback aTargetReachedCallback);
    bool IsFlying() const { return _hasFlight; }

private:
    void Dispose();

    Ref<Transform> _target;
    Vector3 _offset;
    float _speed = 0;
    ReachedCallback _targetReachedCallback;
    bool _hasFlight = false;
    // The object's pool component, while it lives (null handle: not looked up yet, or none).
    Ref<Component> _pooledHost;
    IPoolObject* _pooled = nullptr;
};
