/*
 * Passes the Item's return event on to the board feedback, which does the movement; the connection
 * lasts only while the component is enabled.
 */
#include "board/ItemReturn.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemReturn::Awake() { _item = GetComponent<Item>(); }

void ItemReturn::OnEnable()
{
    if (Item* item = _item.Get())
        _subEventReturnToLastPlace = item->EventReturnToLastPlace.Connect(this, &ItemReturn::OnReturnToLastPlace);
}

void ItemReturn::OnDisable()
{
    _subEventReturnToLastPlace.Reset();
}

void ItemReturn::OnReturnToLastPlace()
{
    if (Item* item = _item.Get()) BoardFeedback::ReturnAndDrop(*item);
}
