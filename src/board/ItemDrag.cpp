/*
 * Translates pointer events into item events: click, long click, drag start and drag end. Two
 * flags keep the gestures apart: _itemDragged marks the whole press as a drag until the next
 * pointer down, while _dragging covers only the time between an accepted begin and its end. On
 * release the merge master decides whether the drop is accepted, and a refused item is told to
 * return to its last place.
 */
#include "board/ItemDrag.h"

#include "platform/ui/Canvas.h"

#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void ItemDrag::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard).Injected(_mergeMaster); }

void ItemDrag::Awake()
{
    KeshInject::InjectMono(*this);
    _item = GetComponent<Item>();
}

void ItemDrag::OnEnable()
{
    if (Item* item = _item.Get()) _subEventDrop = item->EventDrop.Connect(this, &ItemDrag::OnDrop);
}

void ItemDrag::OnDisable()
{
    _subEventDrop.Reset();
}

// A missing board does not forbid dragging; only a locked one does. A true result also guarantees
// an item, which OnBeginDrag relies on when it uses the pointer unchecked.
bool ItemDrag::CanDrag() const
{
    const Item* item = _item.Get();
    const MergeBoard* board = _mergeBoard.Get();
    return item && item->canMove() && !(board && board->locked());
}

void ItemDrag::OnPointerDown(PointerEventData& /*aData*/)
{
    const Item* item = _item.Get();
    if (!item || item->itemState == ItemState::Locked) return;
    _itemDragged = false;
    _mouseDownTime = Time::time();
}

void ItemDrag::OnPointerUp(PointerEventData& /*aData*/)
{
    Item* item = _item.Get();
    // _itemDragged is not cleared when the drag ends, so releasing a dragged item does not also
    // count as a click.
    if (!item || item->itemState == ItemState::Locked || _itemDragged) return;
    // A press of 0.2 s is a click and one of 0.5 s a long click.
    if (Time::time() - _mouseDownTime < TIME_TO_LONG_CLICK) {
        item->CallEventClick();
    } else {
        item->CallEventLongClick();
    }
}

void ItemDrag::OnBeginDrag(PointerEventData& /*aData*/)
{
    if (!CanDrag()) return;
    Item* item = _item.Get();
    _dragging = true;
    item->CallEventDragStart();
    if (MergeBoard* board = _mergeBoard.Get()) board->CallEventDragStart();
    item->MoveToFront();
    _itemDragged = true;
}

void ItemDrag::OnDrag(PointerEventData& aData)
{
    // Checked on every move, so an item stops following the finger as soon as the board locks.
    if (!_dragging || !CanDrag()) return;
    RectTransform* rect = gameObject().rectTransform();
    if (!rect) return;
    // The finger moves in canvas units; a scaled board would make the item outrun it, so undo the scale
    // between the canvas and the item's parent.
    Vector2 delta = aData.delta;
    const Transform* parent = rect->parent();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (parent && root) {
        const float relative = parent->lossyScale().x / root->transform().lossyScale().x;
        // If the parent is drawn at twice the canvas scale, a delta of 10 becomes 5 in the
        // parent's units and shows as 10 again. A scale near zero or negative leaves the delta
        // undivided.
        if (relative > 1e-4f) delta = delta / relative;
    }
    rect->SetAnchoredPosition(rect->anchoredPosition() + delta);
}

void ItemDrag::OnEndDrag(PointerEventData& aData)
{
    if (!_dragging) return;
    _dragging = false;
    // Kept as a Ref, not a raw pointer, because CanAccept may remove the item; each use after that
    // call checks it again.
    Ref<Item> item = _item;
    if (!item) return;
    SceneObject* under = aData.pointerCurrentRaycast.Get();
    MergeMaster* master = _mergeMaster.Get();
    const bool accepted = master && master->CanAccept(under, *item);
    if (!accepted && item) item->CallEventReturnToLastPlace();
    // A merge or a sale has taken the item away by now.
    if (Item* stays = item.Get()) stays->CallEventDragEnd(under);
    if (MergeBoard* board = _mergeBoard.Get()) board->CallEventDragEnd();
}

void ItemDrag::OnDrop()
{
    if (Item* item = _item.Get()) item->MoveToDefault();
}
