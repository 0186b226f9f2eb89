/*
 * Prices items and sells them, for a drop on the recycle cell and for other callers through the
 * static Sell. SellPrice only reads, so it can also serve to display a price; Sell computes the
 * same price, then removes the item and pays.
 */
#include "board/MergeMasterRecycleCell.h"

#include "battle/WeaponLibrary.h"
#include "board/ActionCommit.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "board/RecycleCell.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "platform/SceneObject.h"
#include "util/MoneyMath.h"

void MergeMasterRecycleCell::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager).Injected(_mergeBoard); }

void MergeMasterRecycleCell::Awake() { KeshInject::InjectMono(*this); }

int MergeMasterRecycleCell::SellPrice(const Item& aItem, int aSellPercent)
{
    ItemChain* chain = aItem.chain;
    if (!chain) return 0;
    const ItemData* data = aItem.itemData();
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    // -1 marks an item without data or a library. The fallback then counts from zero: a crate of
    // level 1 takes price index 0, one of level 3 index 2.
    int index = data && weapons ? weapons->GetWeaponLevel(data->weaponData) : -1;
    // Crates and other chains without weapons are priced by their own level.
    if (index < 0) index = aItem.level - 1;
    // Also catches an index the chain has no price for, such as -1 from level 0.
    if (!chain->HasPrice(index)) return 0;
    return MoneyMath::Percent(chain->GetPrice(index), aSellPercent);
}

void MergeMasterRecycleCell::Sell(Item& aItem, GameManager* aGameManager, MergeBoard* aBoard)
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    // Price and cell are both read before Destroy, since they come from the item.
    const int paid = SellPrice(aItem, settings ? settings->itemSellPricePercent : 50);
    // The emptied cell and the money commit together: neither a free item nor a lost sale after a kill.
    ActionCommit commit;
    commit.Touch(aItem.cell());
    Destroy(aItem.gameObject());
    if (aGameManager) aGameManager->CallEventMoneyChange(paid);
    if (aBoard) aBoard->CallEventItemRemoved();
}

bool MergeMasterRecycleCell::CanAccept(SceneObject* aObjectUnderItem, Item* aItem)
{
    if (!aItem || !aObjectUnderItem || !aObjectUnderItem->GetComponent<RecycleCell>()) return false;
    // By now the drop is certain to be accepted; an item priced at 0 is still removed.
    Sell(*aItem, _gameManager.Get(), _mergeBoard.Get());
    return true;
}
