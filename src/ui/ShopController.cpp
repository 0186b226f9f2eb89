/*
 * Drives the shop window: builds its rows, keeps their locks and prices in step with the player's
 * money, and passes purchases on as events of its own. A press travels from ShopItem through
 * ShopView to OnBuyWeapon or OnBuyConsumable, and the listeners of this controller's events do the
 * buying. The first effective Show calls Prepare, which makes weapon rows only if a chain is set,
 * so SetChain has to come before it. While the window is open, the Refresh routine recomputes the
 * rows that belong to the stored tab index.
 */
#include "ui/ShopController.h"

#include <algorithm>

#include "battle/WeaponLibrary.h"
#include "board/ItemChain.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/ConsumableLibrary.h"
#include "persistence/IntVariable.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ShopItem.h"

void ShopController::Init()
{
    CreateView(*this, "UI/ShopView/ShopView");
    // Show acts only on a hidden view, so the new view has to start out hidden.
    if (ShopView* v = view()) v->HideView(true);
}

ShopController& ShopController::SetChain(ItemChain* aChain)
{
    _chain = aChain;
    return *this;
}

void ShopController::DeclareFields(Fields& aFields)
{
    ViewController::DeclareFields(aFields);
    aFields.Injected(_gameManager);
}

void ShopController::Show(int aTabIndex)
{
    // Stored first because Show(bool) hands _tabIndex to the view. The argument false selects that
    // overload, so this method does not call itself.
    _tabIndex = aTabIndex;
    Show(false);
}

int ShopController::Money() const
{
    const GameManager* gm = _gameManager.Get();
    // Without a game manager or its money variable the balance reads 0, and then only rows priced
    // 0 count as affordable.
    return gm && gm->money ? gm->money->Value() : 0;
}

void ShopController::Prepare(ShopView& aView)
{
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
    _consumableLibrary = AssetRegistry::FindFirstOfExactType<ConsumableLibrary>();
    _gameSettings = Settings::GetReference<GameSettings>();
    if (RectTransform* container = aView.itemsContainer.Get()) {
        SceneObject& c = container->gameObject();
        // Counting down keeps the remaining indexes valid even if a destroyed child leaves the
        // list at once.
        for (int i = c.childCount() - 1; i >= 0; --i) ::Destroy(c.GetChild(i));
    }
    aView.weaponItems.clear();
    aView.consumablesItems.clear();
    // A weapon's position in the library is also its index in the chain, in its row and in
    // EventBuyWeapon. A weapon for which the chain has no price gets 0.
    if (_weaponLibrary && _chain)
        for (int i = 0; i < static_cast<int>(_weaponLibrary->weapons.size()); ++i)
            aView.SpawnWeaponItem(_weaponLibrary->weapons[static_cast<std::size_t>(i)], i,
                                  _chain->HasPrice(i) ? _chain->GetPrice(i) : 0);
    if (_consumableLibrary)
        for (ConsumableData* consumable : _consumableLibrary->consumables) aView.SpawnConsumableItem(consumable);
    _viewPrepared = true;
}

void ShopController::Show(bool aInstant)
{
    ShopView* v = view();
    // A view that is not hidden is left as it is, so a repeated call neither moves the list back
    // nor restarts the routine.
    if (!v || !v->IsHidden()) return;
    if (!_viewPrepared) Prepare(*v);
    // Money may have changed since the last visit, so locks and prices are recomputed before the
    // view appears.
    UpdateWeaponItems();
    UpdateConsumableItems();
    v->Show(aInstant, _tabIndex);
    if (RectTransform* container = v->itemsContainer.Get()) {
        Vector2 at = container->anchoredPosition();
        at.y = 0;
        container->SetAnchoredPosition(at);
    }
    Subscribe(*v);
    // A quick close and reopen must not leave two refreshes running.
    if (_refresh) v->StopRoutine(_refresh);
    _refresh = v->StartRoutine(Refresh());
}

void ShopController::Hide(bool aInstant)
{
    ShopView* v = view();
    if (!v || !v->IsVisible()) return;
    // Back to 0, so that a later Show(bool) without a chosen tab opens on the weapons.
    _tabIndex = 0;
    v->Hide(aInstant);
    Unsubscribe(*v);
}

void ShopController::Subscribe(ShopView& aView)
{
    if (_subscribed) return;
    _subscribed = true;
    _subEventBuyWeapon = aView.EventBuyWeapon.Connect(this, &ShopController::OnBuyWeapon);
    _subEventBuyConsumable = aView.EventBuyConsumable.Connect(this, &ShopController::OnBuyConsumable);
    _subEventClose = aView.EventClose.Connect(this, &ShopController::OnClose);
}

void ShopController::Unsubscribe(ShopView&)
{
    if (!_subscribed) return;
    _subscribed = false;
    _subEventBuyWeapon.Reset();
    _subEventBuyConsumable.Reset();
    _subEventClose.Reset();
}

void ShopController::UpdateWeaponItems()
{
    ShopView* v = view();
    if (!v || !_chain) return;
    const int last = _weaponLibrary ? _weaponLibrary->LastWeaponLevel() : 0;
    const int offset = _gameSettings ? _gameSettings->spawnLevelOffset : 1;
    // Highest row index that is open for purchase. With a last weapon level of 10 and an offset of
    // 3 it is 7: rows 0 to 7 are open and row 8 onwards is locked. The lower bound of 0 keeps the
    // first row open even when the offset exceeds the level.
    const int open = std::max(0, last - offset);
    const int money = Money();
    for (int i = 0; i < static_cast<int>(v->weaponItems.size()); ++i) {
        ShopItem* item = v->weaponItems[static_cast<std::size_t>(i)].Get();
        if (!item) continue;
        // The lock is set before the price because UpdatePrice ignores a locked row and brings
        // back the button of an open one.
        item->SetLocked(i > open);
        const int price = _chain->HasPrice(i) ? _chain->GetPrice(i) : 0;
        item->UpdatePrice(price, money >= price);
    }
}

void ShopController::UpdateConsumableItems()
{
    ShopView* v = view();
    if (!v) return;
    const int money = Money();
    for (const Ref<ShopItem>& r : v->consumablesItems) {
        ShopItem* item = r.Get();
        if (!item || !item->consumableData()) continue;
        // Consumables have no level limit. The call also hides the button, which UpdatePrice then
        // shows again.
        item->SetLocked(false);
        const int price = item->consumableData()->price;
        item->UpdatePrice(price, money >= price);
    }
}

void ShopController::OnBuyWeapon(WeaponData* aWeapon, int aIndex)
{
    // Listeners run first, so the rows are recomputed from the balance they leave behind. Both
    // lists are updated because one purchase can make rows of either kind too expensive.
    EventBuyWeapon.Invoke(aWeapon, aIndex);
    UpdateWeaponItems();
    UpdateConsumableItems();
}

void ShopController::OnBuyConsumable(ConsumableData* aConsumable)
{
    EventBuyConsumable.Invoke(aConsumable);
    UpdateWeaponItems();
    UpdateConsumableItems();
}

Routine ShopController::Refresh()
{
    for (;;) {
        ShopView* v = view();
        if (!v || v->IsHidden()) co_return;
        co_yield WaitSeconds{REFRESH_INTERVAL};
        // The shop can be closed or its view destroyed during the wait, so the pointer from before
        // the yield is fetched and tested again.
        v = view();
        if (!v || v->IsHidden()) co_return;
        Log::Info("UpdateItemsWhileShow");
        if (_tabIndex == 0)
            UpdateWeaponItems();
        else
            UpdateConsumableItems();
    }
}
