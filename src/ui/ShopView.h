#pragma once
// The shop screen: a weapons tab and a consumables tab of rows in a scrolling list, and a close button. The
// rows' presses are forwarded only while the screen is shown.
#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;
class ConsumableData;
class RectTransform;
class ShopItem;
class Toggle;
class WeaponData;

class ShopView final : public UIView {
public:
    void DeclareFields(Fields& aFields) override;

    ShopView& Show(bool aInstant, int aTabIndex);
    ShopView& Hide(bool aInstant);
    ShopItem* SpawnWeaponItem(WeaponData* aWeaponData, int aIndex, int aPrice);
    ShopItem* SpawnConsumableItem(ConsumableData* aConsumableData);

    OwnedEvent<ShopView, WeaponData*, int> EventBuyWeapon;
    OwnedEvent<ShopView, ConsumableData*> EventBuyConsumable;
    OwnedEvent<ShopView> EventClose;

    Ref<Toggle> weaponsToggle;
    Ref<Toggle> consumablesToggle;
    Ref<Button> closeButton;
    Ref<ShopItem> shopItemTemplate;
    Ref<RectTransform> itemsContainer;
    std::vector<Ref<ShopItem>> weaponItems;
    std::vector<Ref<ShopItem>> consumablesItems;

private:
    void AddHandlers();
    void RemoveHandlers();
    void OnWeapons(bool aOn);
    void OnConsumables(bool aOn);
    void OnClose() { EventClose.Invoke(); }
    void OnWeapon(WeaponData* aWeapon, int aIndex) { EventBuyWeapon.Invoke(aWeapon, aIndex); }
    void OnConsumable(ConsumableData* aConsumable) { EventBuyConsumable.Invoke(aConsumable); }
    ShopItem* Spawn();

    bool _handlers = false;
    // Each drops its connection with this component.
    Subscriptions _itemSubs;  // one per item row
    Subscription _subOnClick;
    Subscription _subOnValueChangedOnConsumables;
    Subscription _subOnValueChangedOnWeapons;
};
