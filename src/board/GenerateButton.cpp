/*
 * Sells one item per click and keeps the shown price, its colour and the picture up to date. What
 * is on sale follows from SpawnItemIndex, which is worked out afresh on each call, while
 * _currentPrice holds the last computed price for the display and the charge. Board changes
 * recompute that price; money changes only redraw. References and subscriptions are tried in
 * Awake, OnEnable and Start, since the game's objects may not be there at first.
 */
#include "board/GenerateButton.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "battle/WeaponLibrary.h"
#include "board/ActionCommit.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/Refusal.h"
#include "util/IntExtension.h"

void GenerateButton::DeclareFields(Fields& aFields)
{
    aFields.Authored("chain", chain)
        .Authored("priceText", priceText)
        .Authored("weaponIcon", weaponIcon)
        .Authored("notEnoughMoneyColor", notEnoughMoneyColor)
        .Injected(_gameManager)
        .Injected(_mergeBoard)
        .Injected(_mergeMaster)
        .Injected(_soundManager);
}

void GenerateButton::Awake()
{
    KeshInject::InjectMono(*this);
    ResolveReferences();
    _currentPrice = ComputePrice();
    // Remembered before the first UpdateDisplay, which overwrites text->color; read later, the
    // shortage colour could be taken for the normal one.
    if (Text* text = priceText.Get()) _originPriceColor = text->color;
    if (Button* button = GetComponent<Button>()) _subOnClick = button->onClick.Connect(this, &GenerateButton::GenerateItem);
    Item* item = GetComponent<Item>();
    if (!item) item = &gameObject().AddComponent<Item>();
    // This Item is the order slip for the spawn handler: GenerateItem writes the chain and level
    // into it and passes it to CallEventSpawn.
    item->chain = chain;
    _item = item;
    UpdateDisplay();
}

void GenerateButton::ResolveReferences()
{
    if (!_gameManager || !_mergeBoard || !_mergeMaster || !_soundManager) KeshInject::InjectMono(*this);
}

void GenerateButton::OnEnable() { Subscribe(); }

// A button made before the game's objects woke finds them on its first frame.
void GenerateButton::Start()
{
    ResolveReferences();
    Subscribe();
    _currentPrice = ComputePrice();
    UpdateDisplay();
}

void GenerateButton::Subscribe()
{
    ResolveReferences();
    // The remembered board makes Subscribe repeatable: OnEnable and Start both call it, and a
    // connection already made is left alone.
    if (MergeBoard* board = _mergeBoard.Get(); board && !_subscribedBoard) {
        _subEventBoardChanged = board->EventBoardChanged.Connect(this, &GenerateButton::OnBoardChanged);
        _subscribedBoard = board;
    }
    if (GameManager* gameManager = _gameManager.Get(); gameManager && !_subscribedGameManager) {
        _subEventMoneyChanged = gameManager->EventMoneyChanged.Connect(this, &GenerateButton::UpdateDisplay);
        _subscribedGameManager = gameManager;
    }
}

void GenerateButton::OnDisable()
{
    _subEventBoardChanged.Reset();
    _subEventMoneyChanged.Reset();
    // Cleared together with the subscriptions; otherwise Subscribe would take the button for
    // connected after it is enabled again, and it would hear nothing.
    _subscribedBoard = nullptr;
    _subscribedGameManager = nullptr;
}

int GenerateButton::SpawnItemIndex() const
{
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    const int last = weapons ? weapons->LastWeaponLevel() : 0;
    const int offset = settings ? settings->spawnLevelOffset : 1;
    // With last level 7 and offset 2 the index is 5; with last level 1 and offset 1 it is 0.
    // Without a weapon library the last level counts as 0, and without settings the offset is 1.
    return std::max(0, last - offset);
}

int GenerateButton::ComputePrice() const
{
    // Zero stands for "no price", so a caller that must tell this from a free item has to ask
    // HasPrice too.
    if (!chain || !chain->HasPrice(SpawnItemIndex())) return 0;
    return chain->GetPrice(SpawnItemIndex());
}

bool GenerateButton::CanBuy() const
{
    const GameManager* gameManager = _gameManager.Get();
    const MergeBoard* board = _mergeBoard.Get();
    if (!gameManager || !chain || !gameManager->money) return false;
    if (gameManager->money->Value() < ComputePrice()) return false;
    if (!board || board->IsFull()) return false;
    // Needed besides the money check: a missing price computes as 0, which an empty purse can
    // cover, so this is where an index without a price is refused.
    return chain->HasPrice(SpawnItemIndex());
}

void GenerateButton::GenerateItem()
{
    ResolveReferences();
    GameManager* gameManager = _gameManager.Get();
    _currentPrice = ComputePrice();
    if (!CanBuy()) {
        Refusal::Deny(transform(), _soundManager.Get());
        return;
    }
    const int index = SpawnItemIndex();
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (SoundManager* sound = _soundManager.Get(); sound && settings) sound->PlayAudioClip(settings->buySoundName, 1.0f, false);
    // The counter, the money and the cell the item lands in (written by the spawn) commit as one.
    ActionCommit commit;
    chain->IncreaseSpawnCount(index);
    // Charges the price computed before IncreaseSpawnCount; computing it again here could charge
    // the price of the next purchase.
    gameManager->CallEventMoneyChange(-_currentPrice);
    if (Item* item = _item.Get()) {
        item->chain = chain;
        // Prices are indexed from 0 but item levels here start one higher: index 5 is sold as
        // level 6.
        item->level = index + 1;
        if (MergeMaster* master = _mergeMaster.Get()) master->CallEventSpawn(*item);
    }
    _currentPrice = ComputePrice();
    UpdateDisplay();
}

void GenerateButton::OnBoardChanged()
{
    const int price = ComputePrice();
    // An unchanged price leaves the text and picture as they are.
    if (price == _currentPrice) return;
    _currentPrice = price;
    UpdateDisplay();
}

void GenerateButton::UpdateDisplay()
{
    const GameManager* gameManager = _gameManager.Get();
    // Compares with the stored _currentPrice, so whoever changes what is on sale must refresh it
    // before calling. With no game manager or money variable the price shows as out of reach.
    const bool shortOfMoney = !gameManager || !gameManager->money || gameManager->money->Value() < _currentPrice;
    if (Text* text = priceText.Get()) {
        text->SetText(IntExtension::Round(_currentPrice));
        text->color = shortOfMoney ? notEnoughMoneyColor : _originPriceColor;
    }
    if (Image* icon = weaponIcon.Get()) {
        // The picture comes from the first spawn chain, or from chain itself when it has none; a
        // level without data or sprite name clears the icon.
        const ItemChain* sold = chain && !chain->spawnChains.empty() ? chain->spawnChains[0] : chain;
        const ItemData* data = sold ? sold->GetItemData(SpawnItemIndex() + 1) : nullptr;
        icon->sprite = data && !data->sprite.empty() ? Sprites::Get(data->sprite) : nullptr;
    }
}
