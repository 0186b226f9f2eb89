#pragma once
// The shop screen: weapon rows up to the purchasable level and consumable rows, refreshed every second
// while it is open. The purchases themselves are GameManagerShop's, on this controller's events.
#include "platform/Event.h"
#include "platform/Routine.h"
#include "ui/ShopView.h"
#include "ui/ViewController.h"

class ConsumableData;
class ConsumableLibrary;
class GameManager;
class GameSettings;
class ItemChain;
class WeaponData;
class WeaponLibrary;

class ShopController final : public ViewController<ShopView> {
public:
    static constexpr float REFRESH_INTERVAL = 1.0f;  // seconds

    void DeclareFields(Fields& aFields) override;
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;
    void Show(int aTabIndex);
    ShopController& SetChain(ItemChain* aChain);
    ItemChain* chain() const { return _chain; }
    int tabIndex() const { return _tabIndex; }

    void UpdateWeaponItems();
    void UpdateConsumableItems();

    OwnedEvent<ShopController, WeaponData*, int> EventBuyWeapon;
    OwnedEvent<ShopController, ConsumableData*> EventBuyConsumable;

private:
    void Prepare(ShopView& aView);
    void Subscribe(ShopView& aView);
    void Unsubscribe(ShopView& aView);
    void OnBuyWeapon(WeaponData* aWeapon, int aIndex);
    void OnBuyConsumable(ConsumableData* aConsumable);
    void OnClose() { Hide(false); }
    Routine Refresh();
    int Money() const;

    Inject<GameManager> _gameManager;
    ItemChain* _chain = nullptr;
    WeaponLibrary* _weaponLibrary = nullptr;
    ConsumableLibrary* _consumableLibrary = nullptr;
    const GameSettings* _gameSettings = nullptr;
    RoutineHandle _refresh;
    bool _viewPrepared = false;
    bool _subscribed = false;
    int _tabIndex = 0;
    // Each drops its connection with this component.
    Subscription _subEventBuyConsumable;
    Subscription _subEventBuyWeapon;
    Subscription _subEventClose;
};
