#include "board/MergeBoardSave.h"

#include "board/Cell.h"
#include "board/MergeBoard.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/PrefsHelper.h"
#include "platform/PrefsBatch.h"

void MergeBoardSave::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager); }

void MergeBoardSave::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
}

void MergeBoardSave::OnEnable()
{
    if (GameManager* gameManager = _gameManager.Get())
        _subEventPrepareLevel = gameManager->EventPrepareLevel.Connect(this, &MergeBoardSave::Load);
}

void MergeBoardSave::OnDisable()
{
    _subEventPrepareLevel.Reset();
}

void MergeBoardSave::OnApplicationPause(bool aPaused)
{
    if (aPaused) Save();
}

void MergeBoardSave::Load()
{
    MergeBoard* board = _mergeBoard.Get();
    if (!board) return;
    board->CallEventLoad();
    for (const Ref<Cell>& cell : board->cells())
        if (cell && cell->hasItem()) return;
    if (PrefsHelper::GetBool(FIRST_ITEM_PREF_NAME, false)) return;
    // The mark and the first item commit together: a kill in between would either lose the item for good or
    // hand it out twice.
    PrefsBatch batch;
    PrefsHelper::Set(FIRST_ITEM_PREF_NAME, true);
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    Cell* first = board->cells().empty() ? nullptr : board->cells().front().Get();
    if (settings && first) first->SpawnItem(settings->firstChainId, 1);
    Save();
}

void MergeBoardSave::Save()
{
    MergeBoard* board = _mergeBoard.Get();
    if (!board) return;
    PrefsBatch batch;
    board->CallEventSave();
    // Deletions alone ask for no flush; the board is written either way.
    PrefsHelper::Save();
}
