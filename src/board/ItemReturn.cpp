#include "board/ItemReturn.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemReturn::Awake() { _item = GetComponent<Item>(); }

void ItemReturn::OnEnable()
{
    if (Item* item = _item.Get()) item->EventReturnToLastPlace.Add(this, &ItemReturn::OnReturnToLastPlace);
}

void ItemReturn::OnDisable()
{
    if (Item* item = _item.Get()) item->EventReturnToLastPlace.Remove(this, &ItemReturn::OnReturnToLastPlace);
}

void ItemReturn::OnReturnToLastPlace()
{
    if (Item* item = _item.Get()) BoardFeedback::ReturnAndDrop(*item);
}
