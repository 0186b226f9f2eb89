#pragma once
// An enemy's walk: heads for its target at its kind's speed and starts attacking when it gets close, or as
// soon as a stage border stands in its way.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class CharacterMaster;
class Transform;

class CharacterMove final : public Component {
public:
    static constexpr int BORDER_LAYER = 6;
    static constexpr int BORDER_LAYER_MASK = 1 << BORDER_LAYER;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Transform* MoveTarget() const { return _moveTarget.Get(); }
    float Speed() const { return _speed; }

    float stopDistance = 0;
    float borderStopDistance = 2;
    Ref<Transform> raycastPoint;

private:
    void OnSetLevel(int aLevel);
    void OnMoveTo(Transform* aTarget);

    Ref<CharacterMaster> _master;
    float _speed = 0;
    Ref<Transform> _moveTarget;
    // Each drops its connection with this component.
    Subscription _subEventMoveTo;
    Subscription _subEventSetLevel;
};
