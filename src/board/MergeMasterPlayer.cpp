#include "board/MergeMasterPlayer.h"

#include "board/ActionCommit.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "board/PlayerCell.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"

void MergeMasterPlayer::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard); }

void MergeMasterPlayer::Awake() { KeshInject::InjectMono(*this); }

bool MergeMasterPlayer::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem) return false;
    PlayerCell* playerCell = aObjectUnderItem->GetComponent<PlayerCell>();
    if (!playerCell) return false;
    const ItemData* data = aItem->itemData();
    if (!data || !data->weaponData) return false;
    // The hero's saved weapon and the emptied cell commit together.
    ActionCommit commit;
    commit.Touch(aItem->cell());
    if (!playerCell->Equip(data->weaponData)) return false;
    Destroy(aItem->gameObject());
    // The item has left the board: the income and the panel follow.
    if (MergeBoard* board = _mergeBoard.Get()) board->CallEventItemRemoved();
    return true;
}
