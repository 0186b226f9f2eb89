/*
 * Holds the test and the move that the swap handlers share. SwapTarget changes nothing, and a
 * non-null result means both items have a cell, which the handlers rely on when they dereference
 * those cells. MoveInto then carries out one half of the swap.
 */
#include "board/SwapRules.h"

#include "board/BoardFeedback.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemLibrary.h"
#include "core/Settings.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

Item* SwapRules::SwapTarget(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem) return nullptr;
    Item* target = aObjectUnderItem->GetComponent<Item>();
    if (!target || target == aItem || target->itemState != ItemState::Active) return nullptr;
    if (!target->cell() || !aItem->cell()) return nullptr;
    // Two equal items that do not merge (the top of their chain) would swap to no visible end: refused.
    if (target->link() == aItem->link()) return nullptr;
    const ItemLibrary* library = Settings::GetReference<ItemLibrary>();
    // A pair that can merge is not swapped; without a library this check is skipped and the pair
    // may swap.
    if (library && library->GetMergeResult(target->link(), aItem->link()).IsValid()) return nullptr;
    return target;
}

void SwapRules::MoveInto(Item& aItem, Cell& aCell)
{
    aItem.transform().SetParent(&aCell.transform(), true);
    BoardFeedback::ReturnAndDrop(aItem);
}
