/*
 * Trades the cells of two items when SwapRules names a target, and removes itself in Awake if the
 * settings choose another swap type. Without a settings object it stays, which makes it the
 * fallback rule.
 */
#include "board/MergeMasterSwapDirect.h"

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/SwapRules.h"
#include "core/GameSettings.h"
#include "core/Settings.h"

void MergeMasterSwapDirect::Awake()
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (settings && settings->swapType != SwapType::Direct) Destroy(*this);
}

bool MergeMasterSwapDirect::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    Item* target = SwapRules::SwapTarget(aObjectUnderItem, aItem);
    if (!target) return false;
    // Both cells are read before either MoveInto re-parents an item, so each move aims at the
    // other item's starting cell.
    Cell* draggedCell = aItem->cell();
    Cell* targetCell = target->cell();
    ActionCommit commit;
    commit.Touch(draggedCell).Touch(targetCell);
    SwapRules::MoveInto(*target, *draggedCell);
    SwapRules::MoveInto(*aItem, *targetCell);
    return true;
}
