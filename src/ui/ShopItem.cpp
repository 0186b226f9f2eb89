/*
 * Fills one shop row from either a weapon or a consumable and reports a press on its button with
 * that data. Each Init sets one data pointer and clears the other, and OnPress uses them to choose
 * which event to raise. The locker's active state doubles as the row's lock flag: SetLocked writes
 * it and UpdatePrice reads it. The two are therefore called in that order, since SetLocked hides
 * the button and only UpdatePrice shows it again.
 */
#include "ui/ShopItem.h"

#include "battle/WeaponData.h"
#include "economy/ConsumableData.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/IntExtension.h"
#include "platform/Text.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/MoneyText.h"

namespace {
void ShowSprite(Image* aImage, const std::string& aPath)
{
    // A path with no sprite clears the picture, so a reused row does not keep the image of its
    // former item.
    if (aImage) aImage->sprite = Sprites::Exists(aPath) ? Sprites::Get(aPath) : nullptr;
}
} // namespace

void ShopItem::DeclareFields(Fields& aFields)
{
    aFields.Authored("defaultColor", defaultColor)
        .Authored("restrictedColor", restrictedColor)
        .Authored("levelText", levelText)
        .Authored("titleText", titleText)
        .Authored("descriptionText", descriptionText)
        .Authored("priceText", priceText)
        .Authored("weaponImage", weaponImage)
        .Authored("locker", locker)
        .Authored("button", button);
}

void ShopItem::OnDestroy()
{
    if (Button* b = button.Get(); b && _hooked) _subOnClick.Reset();
}

void ShopItem::Init(WeaponData* aWeaponData, int aIndex, int aPrice)
{
    _index = aIndex;
    _weaponData = aWeaponData;
    _consumableData = nullptr;
    if (Text* t = levelText.Get()) {
        // Levels are shown counting from 1, so index 0 reads as level 1.
        LocalizedText::Set(*t, "shop.level", {ToText(aIndex + 1)});
        t->gameObject().SetActive(true);
    }
    if (Text* t = titleText.Get()) LocalizedText::Set(*t, aWeaponData ? aWeaponData->title : "");
    if (Text* t = priceText.Get()) t->SetText(MoneyText::Short(aPrice));
    if (Text* t = descriptionText.Get()) LocalizedText::Set(*t, aWeaponData ? aWeaponData->description : "");
    if (aWeaponData) ShowSprite(weaponImage.Get(), aWeaponData->weaponSpriteReference);
    Hook();
}

void ShopItem::Init(ConsumableData* aConsumableData)
{
    _consumableData = aConsumableData;
    // Cleared because OnPress checks the weapon first; a leftover pointer would make a consumable
    // row report a weapon.
    _weaponData = nullptr;
    if (Text* t = titleText.Get()) LocalizedText::Set(*t, aConsumableData ? aConsumableData->title : "");
    // A consumable has no level. The weapon Init switches this text on again.
    if (Text* t = levelText.Get()) t->gameObject().SetActive(false);
    if (Text* t = descriptionText.Get()) LocalizedText::Set(*t, aConsumableData ? aConsumableData->description : "");
    if (Text* t = priceText.Get()) t->SetText(MoneyText::Short(aConsumableData ? aConsumableData->price : 0));
    if (aConsumableData) ShowSprite(weaponImage.Get(), aConsumableData->spriteReference);
    Hook();
}

void ShopItem::Hook()
{
    // Init may run again on the same row; a single connection serves both kinds because OnPress
    // looks up the data at press time. Without a button the flag stays false, so a later Init can
    // try again.
    if (_hooked) return;
    if (Button* b = button.Get()) {
        _subOnClick = b->onClick.Connect(this, &ShopItem::OnPress);
        _hooked = true;
    }
}

void ShopItem::OnPress()
{
    if (_weaponData)
        EventSelectWeapon.Invoke(_weaponData, _index);
    else if (_consumableData)
        EventSelectConsumable.Invoke(_consumableData);
}

void ShopItem::SetLocked(bool aValue)
{
    if (SceneObject* l = locker.Get()) l->SetActive(aValue);
    // Hidden in both cases: a locked row has no button, and an open one gets it back from
    // UpdatePrice once its price is known.
    if (Button* b = button.Get()) b->gameObject().SetActive(false);
}

void ShopItem::UpdatePrice(int aPrice, bool aCanBuy)
{
    // A locked row keeps its hidden button and its earlier price text.
    if (SceneObject* l = locker.Get(); l && l->activeSelf()) return;
    if (Button* b = button.Get()) {
        b->gameObject().SetActive(true);
        // A row that is too expensive still shows its button, but disabled and with the price in
        // restrictedColor.
        b->interactable = aCanBuy;
    }
    if (Text* t = priceText.Get()) {
        t->SetText(MoneyText::Short(aPrice));
        t->color = aCanBuy ? defaultColor : restrictedColor;
    }
}
