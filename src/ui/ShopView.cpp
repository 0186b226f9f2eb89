/*
 * Shows the shop's rows under two tabs and forwards their presses as events of the view. Spawned
 * rows are kept in one list per kind, and the tab handlers switch whole lists on and off instead
 * of rebuilding them. Show connects the widgets and the existing rows before it selects a tab, and
 * Hide disconnects them. The _handlers flag records that state, and the spawn methods read it to
 * decide whether a new row must be connected straight away.
 */
#include "ui/ShopView.h"

#include "platform/Instantiate.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/ShopItem.h"

void ShopView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("weaponsToggle", weaponsToggle)
        .Authored("consumablesToggle", consumablesToggle)
        .Authored("closeButton", closeButton)
        .Authored("shopItemTemplate", shopItemTemplate)
        .Authored("itemsContainer", itemsContainer);
}

ShopView& ShopView::Show(bool aInstant, int aTabIndex)
{
    // Connected before the toggles are set below, so that their value changes reach OnWeapons and
    // OnConsumables.
    AddHandlers();
    if (RectTransform* c = itemsContainer.Get()) {
        c->gameObject().SetActive(false);
        c->gameObject().SetActive(true);
    }
    ShowView(aInstant);
    // The requested tab is switched on last, so it is the one that ends up on.
    Toggle* weapons = weaponsToggle.Get();
    Toggle* consumables = consumablesToggle.Get();
    // Index 0 means weapons and any other value consumables. For index 0 the consumables toggle is
    // set first and the weapons toggle second.
    Toggle* first = aTabIndex != 0 ? weapons : consumables;
    Toggle* last = aTabIndex != 0 ? consumables : weapons;
    if (first) first->SetIsOn(true);
    if (last) last->SetIsOn(true);
    return *this;
}

ShopView& ShopView::Hide(bool aInstant)
{
    // Disconnected before the hiding starts, so a press during the animation no longer causes a
    // purchase.
    RemoveHandlers();
    HideView(aInstant);
    return *this;
}

void ShopView::AddHandlers()
{
    // A second pass would connect each row again, and one press would then buy twice.
    if (_handlers) return;
    _handlers = true;
    if (Button* b = closeButton.Get()) _subOnClick = b->onClick.Connect(this, &ShopView::OnClose);
    if (Toggle* t = weaponsToggle.Get())
        _subOnValueChangedOnWeapons = t->onValueChanged.Connect(this, &ShopView::OnWeapons);
    if (Toggle* t = consumablesToggle.Get())
        _subOnValueChangedOnConsumables = t->onValueChanged.Connect(this, &ShopView::OnConsumables);
    // Covers the rows spawned while the view was not connected; later ones are connected by the
    // spawn methods, so no row is connected twice.
    for (const Ref<ShopItem>& r : weaponItems)
        if (ShopItem* item = r.Get())
            _itemSubs += item->EventSelectWeapon.Connect(this, &ShopView::OnWeapon);
    for (const Ref<ShopItem>& r : consumablesItems)
        if (ShopItem* item = r.Get())
            _itemSubs += item->EventSelectConsumable.Connect(this, &ShopView::OnConsumable);
}

void ShopView::RemoveHandlers()
{
    if (!_handlers) return;
    _handlers = false;
    _subOnClick.Reset();
    _subOnValueChangedOnWeapons.Reset();
    _subOnValueChangedOnConsumables.Reset();
    // Drops the connections of all rows together; the rows themselves stay in their lists for the
    // next Show.
    _itemSubs.Clear();
}

void ShopView::OnWeapons(bool aOn)
{
    // The toggle being switched off has nothing to do, since the handler of the one switched on
    // sets both lists.
    if (!aOn) return;
    for (const Ref<ShopItem>& r : weaponItems)
        if (ShopItem* item = r.Get()) item->gameObject().SetActive(true);
    for (const Ref<ShopItem>& r : consumablesItems)
        if (ShopItem* item = r.Get()) item->gameObject().SetActive(false);
}

void ShopView::OnConsumables(bool aOn)
{
    if (!aOn) return;
    for (const Ref<ShopItem>& r : weaponItems)
        if (ShopItem* item = r.Get()) item->gameObject().SetActive(false);
    for (const Ref<ShopItem>& r : consumablesItems)
        if (ShopItem* item = r.Get()) item->gameObject().SetActive(true);
}

ShopItem* ShopView::Spawn()
{
    const ShopItem* prototype = shopItemTemplate.Get();
    RectTransform* container = itemsContainer.Get();
    // Without a template or a container no row is made, and the spawn methods pass the null on
    // without touching their lists.
    if (!prototype || !container) return nullptr;
    ShopItem& item = Instantiate(*prototype, &container->gameObject());
    // The copy is activated explicitly, so the template itself may be kept inactive.
    item.gameObject().SetActive(true);
    return &item;
}

ShopItem* ShopView::SpawnWeaponItem(WeaponData* aWeaponData, int aIndex, int aPrice)
{
    ShopItem* item = Spawn();
    if (!item) return nullptr;
    // The row is filled before it is listed and connected, so its first press already carries the
    // right data.
    item->Init(aWeaponData, aIndex, aPrice);
    weaponItems.emplace_back(item);
    // A row made while shown joins the forwarding at once.
    if (_handlers) _itemSubs += item->EventSelectWeapon.Connect(this, &ShopView::OnWeapon);
    return item;
}

ShopItem* ShopView::SpawnConsumableItem(ConsumableData* aConsumableData)
{
    ShopItem* item = Spawn();
    if (!item) return nullptr;
    item->Init(aConsumableData);
    consumablesItems.emplace_back(item);
    // While the view is disconnected nothing is done here, because the next AddHandlers goes
    // through the whole list.
    if (_handlers) _itemSubs += item->EventSelectConsumable.Connect(this, &ShopView::OnConsumable);
    return item;
}
