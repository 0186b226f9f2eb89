#pragma once
// Drop on the recycle cell: the item is sold for itemSellPricePercent of its purchase price.
#include "board/ICanAccept.h"
#include "platform/Component.h"

class GameManager;
class ItemChain;
class MergeBoard;
struct ItemData;

class MergeMasterRecycleCell final : public Component, public ICanAccept {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;

    // What the item brings: the price at its weapon's level, or at level − 1 for an item without a listed
    // weapon; 0 when the chain prices nothing there. Never outside the int range.
    static int SellPrice(const Item& aItem, int aSellPercent);
    // Pays the item's price, takes it off the board and raises EventItemRemoved.
    static void Sell(Item& aItem, GameManager* aGameManager, MergeBoard* aBoard);

private:
    Inject<GameManager> _gameManager;
    Inject<MergeBoard> _mergeBoard;
};
