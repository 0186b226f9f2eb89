/*
 * Answers each merge on the board with feedback, then looks at the cells around the merged one and
 * unlocks the items held there. The three steps are independent in their needs: a missing sound
 * manager or library costs only the sound, and a missing board only the unlocking.
 */
#include "board/MergeBoardUnlockNearItems.h"

#include "audio/SoundManager.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemLibrary.h"
#include "board/MergeBoard.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "services/SimpleHaptic.h"

void MergeBoardUnlockNearItems::DeclareFields(Fields& aFields) { aFields.Injected(_soundManager); }

void MergeBoardUnlockNearItems::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
}

void MergeBoardUnlockNearItems::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get())
        _subEventItemMerged = board->EventItemMerged.Connect(this, &MergeBoardUnlockNearItems::OnItemMerged);
}

void MergeBoardUnlockNearItems::OnDisable()
{
    _subEventItemMerged.Reset();
}

void MergeBoardUnlockNearItems::OnItemMerged(Cell& aCell)
{
    SimpleHaptic::Vibrate(VibrateType::Soft);
    const ItemLibrary* library = Settings::GetReference<ItemLibrary>();
    if (SoundManager* sound = _soundManager.Get(); sound && library) sound->PlayAudioClip(library->mergeSoundName, 1.0f, false);
    MergeBoard* board = _mergeBoard.Get();
    if (!board) return;
    board->GetNearCells(aCell.position, false, _nearCells);
    // Empty neighbours are skipped, and so are items in a state other than Locked, so Unlock runs
    // only on items that need it.
    for (Cell* near : _nearCells)
        if (Item* item = near->item(); item && item->itemState == ItemState::Locked) item->Unlock();
}
