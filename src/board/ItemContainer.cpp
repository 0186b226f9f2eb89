#include "board/ItemContainer.h"

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"

void ItemContainer::Awake()
{
    _item = GetComponent<Item>();
    _mergeBoard = MergeBoard::Instance();
}

void ItemContainer::OnEnable()
{
    if (Item* item = _item.Get()) {
        item->EventInitialize.Add(this, &ItemContainer::OnInitialize);
        item->EventClick.Add(this, &ItemContainer::OnClick);
    }
    if (!_mergeBoard) _mergeBoard = MergeBoard::Instance();
    if (MergeBoard* board = _mergeBoard.Get()) {
        board->EventSelectionChanged.Add(this, &ItemContainer::OnSelectionChanged);
        _subscribedToBoard = true;
    }
}

void ItemContainer::OnDisable()
{
    if (Item* item = _item.Get()) {
        item->EventInitialize.Remove(this, &ItemContainer::OnInitialize);
        item->EventClick.Remove(this, &ItemContainer::OnClick);
    }
    if (MergeBoard* board = _mergeBoard.Get(); board && _subscribedToBoard)
        board->EventSelectionChanged.Remove(this, &ItemContainer::OnSelectionChanged);
    _subscribedToBoard = false;
}

void ItemContainer::OnInitialize()
{
    const Item* item = _item.Get();
    if (!item || !item->isContainer()) {
        Destroy(*this);
        return;
    }
    // The theme's container overlay and spawner effect come with the visual theme.
}

void ItemContainer::OnClick()
{
    Item* item = _item.Get();
    if (!item || !item->isContainer()) return;
    if (!_selected) {
        _selected = true;
        return;
    }
    if (item->charges() <= 0) return;
    item->CallEventContainerUsed();
    if (MergeMaster* master = MergeMaster::Instance()) master->CallEventSpawn(*item);
}

void ItemContainer::OnSelectionChanged()
{
    const Item* item = _item.Get();
    const MergeBoard* board = _mergeBoard.Get();
    const Cell* selected = board ? board->selectedCell() : nullptr;
    if (!item || !selected || selected != item->cell()) _selected = false;
}
