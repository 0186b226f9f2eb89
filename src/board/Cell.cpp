/*
 * Keeps one board square's item and its saved record in step with the board's save and load
 * events. While enabled, the cell listens to both events of the board found in Awake; Save writes
 * the item's chain id and level under two keys, and Load feeds them back through SpawnItem. The
 * cell stores no pointer to its item but looks for it among its children.
 */
#include "board/Cell.h"

#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemLibrary.h"
#include "board/ItemSpawner.h"
#include "board/MergeBoard.h"
#include "core/Settings.h"
#include "persistence/PrefsHelper.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/Text.h"

void Cell::DeclareFields(Fields& aFields) { aFields.Authored("position", position); }

void Cell::Awake()
{
    // A cell belongs to the board it sits in.
    _mergeBoard = GetComponentInParent<MergeBoard>(true);
    _itemLibrary = Settings::GetReference<ItemLibrary>();
}

void Cell::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get()) {
        _subEventSave = board->EventSave.Connect(this, &Cell::Save);
        _subEventLoad = board->EventLoad.Connect(this, &Cell::Load);
    }
}

void Cell::OnDisable()
{
    _subEventSave.Reset();
    _subEventLoad.Reset();
}

Item* Cell::item() const { return GetComponentInChildren<Item>(true); }

// Looks at direct children of whatever kind and skips destroyed ones, so a cell can count as taken
// while item() finds nothing.
bool Cell::hasItem() const
{
    const SceneObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i)
        if (!self.GetChild(i)->IsDestroyed()) return true;
    return false;
}

RectTransform* Cell::rectTransform() const { return gameObject().rectTransform(); }

// A cell named "3_1" saves under "cell_3_1_chain" and "cell_3_1_level". Renaming the object cuts
// it off from its record, and two cells of one name would share a record.
std::string Cell::prefName() const { return Format(PREF_NAME, gameObject().GetName()); }

Item* Cell::SpawnItem(const std::string& aChainId, int aLevel)
{
    if (!_itemLibrary) _itemLibrary = Settings::GetReference<ItemLibrary>();
    if (!_itemLibrary) return nullptr;
    ItemChain* chain = _itemLibrary->GetChain(aChainId);
    if (!chain) return nullptr;
    // A record from an older build, or one reset by its integrity check, reads as level 0.
    if (!chain->GetItemData(aLevel)) {
        if (aLevel != 0) Log::Warning(Format("{0}: chain {1} has no level {2}; the cell stays empty", prefName(), aChainId, aLevel));
        return nullptr;
    }
    return ItemSpawner::Create(gameObject(), ItemLink(chain, aLevel), ItemState::Active);
}

void Cell::Save()
{
    const std::string name = prefName();
    Item* current = item();
    if (!current || !current->chain) {
        // Both keys go, or the next Load would bring back an item that has left the cell.
        PrefsHelper::Delete(name + "_chain");
        PrefsHelper::Delete(name + "_level");
        return;
    }
    PrefsHelper::Save(name + "_chain", current->chain->id);
    PrefsHelper::Save(name + "_level", current->level);
}

void Cell::Load()
{
    const std::string name = prefName();
    SpawnItem(PrefsHelper::GetString(name + "_chain", ""), PrefsHelper::GetInt(name + "_level", 0));
}
