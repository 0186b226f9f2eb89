/*
 * Puts the dragged item into the target's cell and sends the target to the empty cell the board
 * picks. SwapRules decides whether a swap applies, and a drop it refuses returns false with
 * nothing moved.
 */
#include "board/MergeMasterSwapPush.h"

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/SwapRules.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"

void MergeMasterSwapPush::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard); }

void MergeMasterSwapPush::Awake()
{
    KeshInject::InjectMono(*this);
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    // Missing settings remove this handler, while the direct one stays in that case, so a board
    // does not keep both.
    if (!settings || settings->swapType != SwapType::Push) Destroy(*this);
}

bool MergeMasterSwapPush::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    Item* target = SwapRules::SwapTarget(aObjectUnderItem, aItem);
    if (!target) return false;
    Cell* draggedCell = aItem->cell();
    Cell* targetCell = target->cell();
    const MergeBoard* board = _mergeBoard.Get();
    // Asked before anything moves, so the dragged item's own cell still counts as taken.
    Cell* empty = board ? board->GetOrderedEmptyCell(targetCell) : nullptr;
    ActionCommit commit;
    commit.Touch(draggedCell).Touch(targetCell).Touch(empty);
    SwapRules::MoveInto(*aItem, *targetCell);
    // With the dragged item in A, the target in B and C empty, they end in B and C; with no empty
    // cell the target goes to A, as in a direct swap.
    SwapRules::MoveInto(*target, empty ? *empty : *draggedCell);
    return true;
}
