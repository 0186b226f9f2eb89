#pragma once
// The purchase button: shows the price and picture of the next weapon for sale, takes the money and asks the
// spawn handler to place the item in the first empty cell. Every purchase at a level makes the next one at
// that level 12 % dearer. A refused purchase (short of money, a full board) charges nothing and is felt.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class GameManager;
class Image;
class Item;
class ItemChain;
class MergeBoard;
class MergeMaster;
class SoundManager;
class Text;

class GenerateButton final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void GenerateItem();
    // Enough money for the price, a free cell and a level on sale: what a purchase needs.
    bool CanBuy() const;
    // max(0, last opened weapon level − spawnLevelOffset): the sold item has this index in the spawn chain.
    int SpawnItemIndex() const;
    int currentPrice() const { return _currentPrice; }

    ItemChain* chain = nullptr;
    Ref<Text> priceText;
    Ref<Image> weaponIcon;
    Color notEnoughMoneyColor{1, 0, 0, 1};

private:
    void ResolveReferences();
    void Subscribe();
    void OnBoardChanged();
    void UpdateDisplay();
    int ComputePrice() const;

    Inject<GameManager> _gameManager;
    Inject<MergeBoard> _mergeBoard;
    Inject<MergeMaster> _mergeMaster;
    Inject<SoundManager> _soundManager;
    Ref<Item> _item;
    int _currentPrice = 0;
    Color _originPriceColor = Color::white;
    Ref<MergeBoard> _subscribedBoard;
    Ref<GameManager> _subscribedGameManager;
    // Each drops its connection with this component.
    Subscription _subEventBoardChanged;
    Subscription _subEventMoneyChanged;
    Subscription _subOnClick;
};
