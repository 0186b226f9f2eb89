#pragma once
// Grows a dragged item to the move scale and shrinks it back when it lands.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/tween/Tweener.h"

class Item;
class SceneObject;

class ItemMoveAnimations final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDragStart();
    void OnDragEnd(SceneObject* aObjectUnder);

    Ref<Item> _item;
    Vector3 _moveScale{1, 1, 1};
    float _moveScaleDuration = 0.2f;
    Vector3 _originScale{1, 1, 1};
    Tweener _tween;
    // Each drops its connection with this component.
    Subscription _subEventDragEnd;
    Subscription _subEventDragStart;
};
