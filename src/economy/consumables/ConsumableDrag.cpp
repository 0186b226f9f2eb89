/*
 * Turns pointer callbacks into the master's click, long-click and drag events. Pointer-down starts
 * the clock and clears the dragged flag, a begun drag sets it, and pointer-up raises a click only
 * while it is still clear. During a drag the rectangle follows the pointer, and the master's drop
 * event gives the button its usual layering back.
 */
#include "economy/consumables/ConsumableDrag.h"

#include "economy/consumables/ConsumableMaster.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void ConsumableDrag::DeclareFields(Fields& aFields)
{
    aFields.RunTime("_itemDragged", _itemDragged).RunTime("_mouseDownTime", _mouseDownTime);
}

void ConsumableDrag::Awake()
{
    _master = GetComponent<ConsumableMaster>();
    _rect = gameObject().rectTransform();
}

void ConsumableDrag::OnEnable()
{
    if (ConsumableMaster* master = _master.Get())
        _subEventDrop = master->EventDrop.Connect(this, &ConsumableDrag::OnDrop);
}

void ConsumableDrag::OnDisable()
{
    _subEventDrop.Reset();
}

void ConsumableDrag::OnPointerDown(PointerEventData& /*aData*/)
{
    _itemDragged = false;
    _mouseDownTime = Time::time();
}

void ConsumableDrag::OnPointerUp(PointerEventData& /*aData*/)
{
    ConsumableMaster* master = _master.Get();
    if (!master || _itemDragged) return;
    // Pressed at 10.0, a release at 10.2 is a click and one at 10.4 a long click.
    if (Time::time() >= _mouseDownTime + TIME_TO_LONG_CLICK)
        master->CallEventLongClick();
    else
        master->CallEventClick();
}

void ConsumableDrag::OnBeginDrag(PointerEventData& /*aData*/)
{
    // A finger that slides off the button takes the press back, whether or not the button can move.
    _itemDragged = true;
    ConsumableMaster* master = _master.Get();
    if (!master || !master->canDrag) return;
    master->CallEventDragStart();
    master->MoveToFront();
}

void ConsumableDrag::OnDrag(PointerEventData& aData)
{
    ConsumableMaster* master = _master.Get();
    RectTransform* rect = _rect.Get();
    if (!master || !master->canDrag || !rect) return;
    rect->SetAnchoredPosition(rect->anchoredPosition() + aData.delta);
}

void ConsumableDrag::OnEndDrag(PointerEventData& aData)
{
    ConsumableMaster* master = _master.Get();
    if (!master || !master->canDrag) return;
    master->CallEventDragEnd(aData.pointerCurrentRaycast.Get());
}

// Restores the canvas sorting and the raycaster only; the anchored position stays where the drag
// left it.
void ConsumableDrag::OnDrop()
{
    if (ConsumableMaster* master = _master.Get()) master->MoveToDefault();
}
