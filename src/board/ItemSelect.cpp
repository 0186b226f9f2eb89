/*
 * Passes the Item's click event to the board feedback with this transform, listening only while
 * the component is enabled.
 */
#include "board/ItemSelect.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemSelect::Awake() { _item = GetComponent<Item>(); }

void ItemSelect::OnEnable()
{
    if (Item* item = _item.Get()) _subEventClick = item->EventClick.Connect(this, &ItemSelect::OnClick);
}

void ItemSelect::OnDisable()
{
    _subEventClick.Reset();
}

void ItemSelect::OnClick()
{
    BoardFeedback::Select(transform());
}
