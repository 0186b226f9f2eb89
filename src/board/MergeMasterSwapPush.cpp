#include "board/MergeMasterSwapPush.h"

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/SwapRules.h"
#include "core/GameSettings.h"
#include "core/Settings.h"

void MergeMasterSwapPush::Awake()
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (!settings || settings->swapType != SwapType::Push) Destroy(*this);
}

bool MergeMasterSwapPush::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    Item* target = SwapRules::SwapTarget(aObjectUnderItem, aItem);
    if (!target) return false;
    Cell* draggedCell = aItem->cell();
    Cell* targetCell = target->cell();
    const MergeBoard* board = MergeBoard::Instance();
    // Asked before anything moves, so the dragged item's own cell still counts as taken.
    Cell* empty = board ? board->GetOrderedEmptyCell(targetCell) : nullptr;
    ActionCommit commit;
    commit.Touch(draggedCell).Touch(targetCell).Touch(empty);
    SwapRules::MoveInto(*aItem, *targetCell);
    SwapRules::MoveInto(*target, empty ? *empty : *draggedCell);
    return true;
}
