#pragma once
// Reads the finger on a consumable button: a short tap is a click, a press held for TIME_TO_LONG_CLICK or
// more a long click, and, where the button may be dragged, a drag moves it.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

class ConsumableMaster;
class RectTransform;

class ConsumableDrag final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    static constexpr float TIME_TO_LONG_CLICK = 0.3f;  // seconds of game time

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& aData) override;
    void OnPointerUp(PointerEventData& aData) override;
    void OnBeginDrag(PointerEventData& aData) override;
    void OnDrag(PointerEventData& aData) override;
    void OnEndDrag(PointerEventData& aData) override;

private:
    void OnDrop();

    Ref<ConsumableMaster> _master;
    Ref<RectTransform> _rect;
    bool _itemDragged = false;
    float _mouseDownTime = 0.0f;
    // Each drops its connection with this component.
    Subscription _subEventDrop;
};
