#pragma once
// The finger on a board item: a short press is a tap, a press of TIME_TO_LONG_CLICK or more a long press,
// and a drag lifts the item, follows the finger and asks the merge master what the drop does.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

class Item;
class MergeBoard;
class MergeMaster;

class ItemDrag final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    static constexpr float TIME_TO_LONG_CLICK = 0.3f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& aData) override;
    void OnPointerUp(PointerEventData& aData) override;
    void OnBeginDrag(PointerEventData& aData) override;
    void OnDrag(PointerEventData& aData) override;
    void OnEndDrag(PointerEventData& aData) override;

    bool isDragged() const { return _itemDragged; }

private:
    bool CanDrag() const;
    void OnDrop();

    Ref<Item> _item;
    Inject<MergeBoard> _mergeBoard;
    Inject<MergeMaster> _mergeMaster;
    bool _itemDragged = false;
    // Only a drag that began here ends here: a board locked mid-drag still lets the item land.
    bool _dragging = false;
    float _mouseDownTime = 0.0f;
    // Each drops its connection with this component.
    Subscription _subEventDrop;
};
