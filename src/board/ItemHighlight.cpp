/*
 * Passes an item's highlight event on to BoardFeedback with this object's transform, listening
 * only while the component is enabled.
 */
#include "board/ItemHighlight.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemHighlight::Awake() { _item = GetComponent<Item>(); }

void ItemHighlight::OnEnable()
{
    if (Item* item = _item.Get()) _subEventHighlight = item->EventHighlight.Connect(this, &ItemHighlight::OnHighlight);
}

void ItemHighlight::OnDisable()
{
    _subEventHighlight.Reset();
}

void ItemHighlight::OnHighlight() { BoardFeedback::Highlight(transform()); }
