/*
 * Merges a dropped item with the one under it. The pair is checked against the library first; then
 * the result is created in the target's cell, the two old items are destroyed, and the feedback's
 * callback announces the merge on the board. The new item's drop event follows separately at the
 * end of the frame.
 */
#include "board/MergeMasterMerge.h"

#include "board/ActionCommit.h"
#include "board/BoardFeedback.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemLibrary.h"
#include "board/ItemSpawner.h"
#include "board/MergeBoard.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace {
// Takes a Ref because the item may be destroyed before the frame ends.
Routine DropAtEndOfFrame(Ref<Item> aItem)
{
    co_yield WaitEndOfFrame{};
    if (Item* item = aItem.Get()) item->CallEventDrop();
}
} // namespace

void MergeMasterMerge::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard); }

void MergeMasterMerge::Awake() { KeshInject::InjectMono(*this); }

bool MergeMasterMerge::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem) return false;
    Item* target = aObjectUnderItem->GetComponent<Item>();
    // An item is no partner for itself, though its link would match.
    if (!target || target == aItem) return false;
    const ItemLibrary* library = Settings::GetReference<ItemLibrary>();
    if (!library) return false;
    const MergeResult result = library->GetMergeResult(target->link(), aItem->link());
    if (!result.IsValid()) return false;
    SceneObject* cellObject = target->gameObject().parent();
    if (!cellObject) return false;

    // Nothing has changed up to here, so each refusal above leaves both items untouched.
    ActionCommit commit;
    commit.Touch(cellObject->GetComponent<Cell>()).Touch(aItem->cell());
    Item* made = ItemSpawner::Create(*cellObject, result.items.front(), ItemState::Active);
    if (!made) return false;
    Ref<Item> newItem(made);
    // Both transforms are fetched while the items still exist. Destroying the Item component, and
    // not its gameObject(), leaves the scene objects for the feedback to use.
    Transform& targetTransform = target->transform();
    Transform& draggedTransform = aItem->transform();
    // The merged items stop being items before anyone hears of the merge, so the cell's item is the new one.
    Destroy(*target);
    Destroy(*aItem);
    Ref<MergeBoard> boardRef(_mergeBoard.Get());
    BoardFeedback::Merge(result, targetTransform, draggedTransform, made->transform(), [newItem, boardRef] {
        Item* item = newItem.Get();
        Cell* cell = item ? item->cell() : nullptr;
        // What the merge opens (a weapon, the hero's new arms) is one commit of its own.
        ActionCommit opened;
        if (MergeBoard* board = boardRef.Get(); board && cell) board->CallEventItemMerged(*cell);
    });
    StartRoutine(DropAtEndOfFrame(newItem));
    return true;
}
