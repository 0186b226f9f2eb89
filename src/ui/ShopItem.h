#pragma once
// One row of the shop: a weapon (with its level) or a consumable, its picture, texts and buy button. A
// locked row shows the locker and no button.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class Button;
class ConsumableData;
class Image;
class SceneObject;
class Text;
class WeaponData;

class ShopItem final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void OnDestroy() override;

    void Init(WeaponData* aWeaponData, int aIndex, int aPrice);
    void Init(ConsumableData* aConsumableData);
    void SetLocked(bool aValue);
    void UpdatePrice(int aPrice, bool aCanBuy);

    WeaponData* weaponData() const { return _weaponData; }
    ConsumableData* consumableData() const { return _consumableData; }
    int index() const { return _index; }

    OwnedEvent<ShopItem, WeaponData*, int> EventSelectWeapon;
    OwnedEvent<ShopItem, ConsumableData*> EventSelectConsumable;

    Color defaultColor = Color::white;
    Color restrictedColor{1, 0, 0, 1};
    Ref<Text> levelText;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Text> priceText;
    Ref<Image> weaponImage;
    Ref<SceneObject> locker;
    Ref<Button> button;

private:
    void Hook();
    void OnPress();

    WeaponData* _weaponData = nullptr;
    ConsumableData* _consumableData = nullptr;
    int _index = 0;
    bool _hooked = false;
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
