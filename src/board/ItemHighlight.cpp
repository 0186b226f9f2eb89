#include "board/ItemHighlight.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemHighlight::Awake() { _item = GetComponent<Item>(); }

void ItemHighlight::OnEnable()
{
    if (Item* item = _item.Get()) item->EventHighlight.Add(this, &ItemHighlight::OnHighlight);
}

void ItemHighlight::OnDisable()
{
    if (Item* item = _item.Get()) item->EventHighlight.Remove(this, &ItemHighlight::OnHighlight);
}

void ItemHighlight::OnHighlight() { BoardFeedback::Highlight(transform()); }
