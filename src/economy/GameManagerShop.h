#pragma once
// Performs the shop's purchases: a weapon row places a new item on the board (paid and counted first, like
// the Forge button), a consumable row adds a unit. A weapon bought onto a full board is refused, and felt. Opens the shop from the control panel's shop button.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class ConsumableData;
class Game;
class GameManager;
class Item;
class ItemChain;
class MergeBoard;
class MergeMaster;
class ShopController;
class SoundManager;
class WeaponData;

class GameManagerShop final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BuyWeapon(WeaponData* aWeaponData, int aItemIndex);
    void BuyConsumable(ConsumableData* aConsumableData);

    ItemChain* chain = nullptr;

private:
    void OnShopClick();
    ShopController* Shop() const;
    // The row's buy button says no: the deny sound and a shake.
    void RefuseWeapon(int aItemIndex);

    Inject<Game> _game;
    Inject<SoundManager> _soundManager;
    Inject<MergeBoard> _mergeBoard;
    Inject<MergeMaster> _mergeMaster;
    Ref<GameManager> _gameManager;
    Ref<Item> _item;
    bool _subscribed = false;
    // Each drops its connection with this component.
    Subscription _subEventBuyConsumable;
    Subscription _subEventBuyWeapon;
    Subscription _subOnShopClick;
};
