#include "board/ItemSelect.h"

#include "board/BoardFeedback.h"
#include "board/Item.h"

void ItemSelect::Awake() { _item = GetComponent<Item>(); }

void ItemSelect::OnEnable()
{
    if (Item* item = _item.Get()) item->EventClick.Add(this, &ItemSelect::OnClick);
}

void ItemSelect::OnDisable()
{
    if (Item* item = _item.Get()) item->EventClick.Remove(this, &ItemSelect::OnClick);
}

void ItemSelect::OnClick()
{
    BoardFeedback::Select(transform());
}
