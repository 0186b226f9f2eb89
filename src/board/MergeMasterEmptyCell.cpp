/*
 * Accepts a drop on a cell that holds no item and moves the dropped item into it.
 */
#include "board/MergeMasterEmptyCell.h"

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/SwapRules.h"
#include "platform/SceneObject.h"

bool MergeMasterEmptyCell::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem) return false;
    Cell* cell = aObjectUnderItem->GetComponent<Cell>();
    if (!cell || cell->hasItem()) return false;
    ActionCommit commit;
    // Both cells are registered before the move, while aItem->cell() still names the old one.
    commit.Touch(aItem->cell()).Touch(cell);
    SwapRules::MoveInto(*aItem, *cell);
    return true;
}
