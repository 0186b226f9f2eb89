/*
 * Connects the shop screen and the control panel to the two purchase methods, and carries those
 * purchases out. Start makes the connections, and OnDestroy drops them. Each purchase checks the
 * balance first, then plays the sound, opens a commit and sends the price as a negative money
 * change. A weapon then goes to the board through the spawn event, while a consumable only raises
 * its count.
 */
#include "economy/GameManagerShop.h"

#include "audio/SoundManager.h"
#include "board/ActionCommit.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/ConsumableData.h"
#include "persistence/IntVariable.h"
#include "platform/SceneObject.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "ui/widgets/Refusal.h"
#include "platform/ui/Button.h"

void GameManagerShop::DeclareFields(Fields& aFields)
{
    aFields.Authored("chain", chain)
        .Injected(_game)
        .Injected(_soundManager)
        .Injected(_mergeBoard)
        .Injected(_mergeMaster);
}

void GameManagerShop::Awake()
{
    KeshInject::InjectMono(*this);
    _gameManager = GetComponent<GameManager>();
    // This item is not on the board: it is the description that BuyWeapon fills in and hands to
    // the spawn event, reused for each purchase.
    Item* item = GetComponent<Item>();
    if (!item) item = &gameObject().AddComponent<Item>();
    item->chain = chain;
    _item = item;
}

ShopController* GameManagerShop::Shop() const
{
    Game* game = _game.Get();
    return FindUi<ShopController>(game);
}

// The screens exist once the game has started.
void GameManagerShop::Start()
{
    Game* game = _game.Get();
    // Without the menu, the shop or the panel nothing is connected, so purchases from the screens
    // do not reach this component.
    if (!game || !game->hasMenu()) return;
    ShopController* shop = Shop();
    GameControlPanelController* panel = FindUi<GameControlPanelController>(game);
    if (!shop || !panel) return;
    shop->SetChain(chain);
    _subOnShopClick = panel->onShopClick.Connect(this, &GameManagerShop::OnShopClick);
    _subEventBuyWeapon = shop->EventBuyWeapon.Connect(this, &GameManagerShop::BuyWeapon);
    _subEventBuyConsumable = shop->EventBuyConsumable.Connect(this, &GameManagerShop::BuyConsumable);
    _subscribed = true;
}

void GameManagerShop::OnDestroy()
{
    _subOnShopClick.Reset();
    _subEventBuyWeapon.Reset();
    _subEventBuyConsumable.Reset();
}

void GameManagerShop::OnShopClick()
{
    if (ShopController* shop = Shop()) shop->Show(false);
}

void GameManagerShop::BuyWeapon(WeaponData* /*aWeaponData*/, int aItemIndex)
{
    GameManager* gm = _gameManager.Get();
    MergeBoard* board = _mergeBoard.Get();
    // Missing pieces or a row without a price end quietly; only a lack of money or of board space
    // gets the refusal below.
    if (!gm || !gm->money || !chain || !chain->HasPrice(aItemIndex)) return;
    // Read before IncreaseSpawnCount, so the amount charged is the one checked against the
    // balance.
    const int price = chain->GetPrice(aItemIndex);
    // Having exactly the price is enough. A missing board counts as a full one.
    if (gm->money->Value() < price || !board || board->IsFull()) {
        RefuseWeapon(aItemIndex);
        return;
    }
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (SoundManager* sound = _soundManager.Get(); sound && settings) sound->PlayAudioClip(settings->buySoundName, 1.0f, false);
    // Lives to the end of the method, so the spawn count, the payment and the spawn event all
    // happen within it.
    ActionCommit commit;
    chain->IncreaseSpawnCount(aItemIndex);
    gm->CallEventMoneyChange(-price);
    if (Item* item = _item.Get()) {
        item->chain = chain;
        // Rows count from 0 and levels from 1: row 0 spawns a level 1 item.
        item->level = aItemIndex + 1;
        if (MergeMaster* master = _mergeMaster.Get()) master->CallEventSpawn(*item);
    }
}

void GameManagerShop::RefuseWeapon(int aItemIndex)
{
    ShopController* shop = Shop();
    ShopView* view = shop ? shop->view() : nullptr;
    if (!view) return;
    // Rows are matched by their own index, not by their place in the list, and empty references
    // are skipped.
    for (const Ref<ShopItem>& row : view->weaponItems)
        if (ShopItem* item = row.Get(); item && item->index() == aItemIndex)
            if (Button* button = item->button.Get()) Refusal::Deny(button->transform(), _soundManager.Get());
}

void GameManagerShop::BuyConsumable(ConsumableData* aConsumableData)
{
    GameManager* gm = _gameManager.Get();
    // Too little money ends here without the deny feedback that a weapon row gives.
    if (!aConsumableData || !gm || !gm->money || gm->money->Value() < aConsumableData->price) return;
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (SoundManager* sound = _soundManager.Get(); sound && settings) sound->PlayAudioClip(settings->buySoundName, 1.0f, false);
    ActionCommit commit;
    // The balance was checked above because the money change itself has no lower bound; a price of
    // 50 is sent as -50.
    gm->CallEventMoneyChange(-aConsumableData->price);
    aConsumableData->SetCount(aConsumableData->Count() + 1);
}
