/*
 * Look builds a fresh snapshot from the live scene objects, and the bot decides from that value
 * alone. It first gathers the objects everything else depends on and returns with ready still
 * false if one is missing; after that, each missing part just leaves its fields at their defaults.
 * Buttons and cells are turned into reference points that pointer events can use directly. BotEyes
 * is the one thing carried from look to look: it holds the references found earlier, and Look
 * refills those that are empty or gone.
 */
#include "bot/BotSight.h"

#include <algorithm>

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterEnergy.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "board/PlayerCell.h"
#include "board/RecycleCell.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "economy/GameManagerMoney.h"
#include "economy/chests/GameManagerChests.h"
#include "economy/consumables/ConsumableCooldown.h"
#include "economy/consumables/ConsumableHeal.h"
#include "economy/consumables/ConsumableMaster.h"
#include "economy/consumables/ConsumableMissileStrike.h"
#include "persistence/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "ui/ArsenalController.h"
#include "ui/ArsenalView.h"
#include "ui/AttackButton.h"
#include "ui/DebriefingController.h"
#include "ui/DebriefingView.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/GameOverController.h"
#include "ui/GameOverView.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"
#include "ui/SettingsView.h"
#include "ui/ShopController.h"
#include "ui/ShopView.h"
#include "ui/TutorialController.h"
#include "ui/TutorialView.h"

namespace {
// A missing or hidden button comes back as the default, not live and at no useful place. One that
// is shown but not interactable does get its position, so callers must check live before they tap.
BotButton See(const Button* aButton)
{
    BotButton b;
    if (!aButton || !aButton->gameObject().activeInHierarchy()) return b;
    b.live = aButton->IsInteractable();
    b.at = PointerInput::ReferencePointOf(aButton->gameObject());
    return b;
}

// For objects without a Button of their own: being active in the hierarchy is enough to be live,
// and callers add their own conditions.
BotButton See(const SceneObject* aObject)
{
    BotButton b;
    if (!aObject || !aObject->activeInHierarchy()) return b;
    b.live = true;
    b.at = PointerInput::ReferencePointOf(*aObject);
    return b;
}

// Searches the scene only while the reference is empty or its object has gone. An object that does
// not exist is therefore searched for again on each call, and the result is null.
template <class T>
T* Found(Scene& aScene, Ref<T>& aRef)
{
    if (!aRef)
        if (T* found = aScene.FindObjectOfType<T>()) aRef = Ref<T>(found);
    return aRef.Get();
}

template <class V>
bool Visible(const V* aView)
{
    return aView && aView->IsVisible();
}
} // namespace

int BotSight::BestWeaponOnBoard() const
{
    // Levels on the board count from 1, so 0 stands for no weapon there.
    int best = 0;
    for (const BotCell& c : cells)
        if (c.hasItem && c.weapon && c.level > best) best = c.level;
    return best;
}

int BotSight::EmptyCells() const
{
    int n = 0;
    for (const BotCell& c : cells) n += c.hasItem ? 0 : 1;
    return n;
}

// Gives three numbers for each cell, in cell order: level, chain and state. An empty cell has
// level -1; a cell whose item can be dragged and merged onto has state 1 + 2 = 3, and one that can
// only be merged onto has 2. The chain number comes from a pointer, so signatures can be compared
// within one run but mean nothing in another.
std::vector<int> BotSight::BoardSignature() const
{
    std::vector<int> s;
    s.reserve(cells.size() * 3);
    for (const BotCell& c : cells) {
        s.push_back(c.hasItem ? c.level : -1);
        s.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(c.chain) & 0xffff));
        s.push_back((c.movable ? 1 : 0) + (c.mergeTarget ? 2 : 0));
    }
    return s;
}

BotSight BotSight::Look(Scene& aScene, BotEyes& aEyes)
{
    BotSight s;
    s.time = Time::time();
    Game* game = Found(aScene, aEyes.game);
    BattleMaster* battle = Found(aScene, aEyes.battle);
    MergeBoard* board = Found(aScene, aEyes.board);
    GameManager* gm = Found(aScene, aEyes.gameManager);
    // Time is already set at this point, but a caller must not read the rest of the snapshot
    // unless ready is true.
    if (!game || !game->hasMenu() || !battle || !board || !gm || !gm->money) return s;
    Menu& menu = game->menu();
    GameControlPanelController* panelController = menu.Get<GameControlPanelController>();
    GameControlPanelView* panel = panelController ? panelController->view() : nullptr;
    if (!panel) return s;
    s.ready = true;

    s.battleState = battle->BattleState();
    s.stage = battle->Stage();
    s.displayStage = battle->DisplayStage();
    s.heroDown = battle->IsHeroDown();
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    // The first player character is taken as the hero. Without one, health, energy and weapon stay
    // 0.
    if (!battle->PlayerCharacters().empty()) {
        if (CharacterMaster* hero = battle->PlayerCharacters().front().Get()) {
            if (const CharacterHealth* health = hero->GetComponent<CharacterHealth>()) {
                s.heroHealth = health->Health();
                s.heroMaxHealth = health->MaxHealth();
            }
            s.heroEnergy = hero->energy;
            if (const CharacterEnergy* energy = hero->GetComponent<CharacterEnergy>())
                if (const Image* bar = energy->progressBar.Get()) s.energyFill = bar->fillAmount;
            // The first weapon of the library has index 0 and is reported as level 1, which leaves
            // 0 free for no weapon and puts the number on the same scale as BestWeaponOnBoard.
            if (weapons && hero->ActiveWeaponData()) s.equippedWeapon = weapons->GetWeaponLevel(hero->ActiveWeaponData()) + 1;  // weapons[i] is level i + 1
        }
    }
    // Enemies that are gone, dead or not yet open to attack are left out, so the count covers
    // those a strike or a shot could hit now.
    for (const Ref<CharacterMaster>& e : battle->Enemies())
        if (const CharacterMaster* enemy = e.Get(); enemy && !enemy->IsDead() && enemy->CanBeAttacked()) ++s.enemiesOnScreen;

    s.money = gm->money->Value();
    if (const GameManagerMoney* income = Found(aScene, aEyes.income)) s.income = income->moneyPerSeconds();
    if (const GameManagerChests* chests = Found(aScene, aEyes.chests)) s.chests = chests->Count();

    // While the panel is hidden its buttons stay not live and the price stays 0, so a price of 0
    // does not mean that the Forge is free.
    const bool panelShown = panel->gameObject().activeInHierarchy();
    if (panelShown) {
        s.forge = See(panel->generateButton.Get());
        if (const Button* forge = panel->generateButton.Get())
            if (const GenerateButton* generate = forge->GetComponent<GenerateButton>()) s.price = generate->currentPrice();
        s.battle = See(panel->battleButton.Get());
        s.chest = See(panel->chestButton.Get());
        // The lock overrides what the button itself reports: even an interactable chest button is
        // not live while it is locked. chestCooling lets the bot tell this from a hidden button.
        if (panel->chestLocked()) {
            s.chest.live = false;
            s.chestCooling = true;
        }
        if (const AttackButton* shoot = panel->shootButton.Get()) {
            s.shoot = See(&shoot->gameObject());
            // Being shown is not enough here; the attack button must also be active itself.
            // shootHeld is read separately and can be true whatever live says.
            s.shoot.live = s.shoot.live && shoot->IsActive();
            s.shootHeld = shoot->isDown();
        }
    }
    // One lost reference renews the whole list. An empty list is searched for again on each look,
    // so consumables that appear later are still found.
    if (aEyes.consumables.empty() ||
        std::any_of(aEyes.consumables.begin(), aEyes.consumables.end(), [](const Ref<ConsumableMaster>& c) { return !c; })) {
        std::vector<ConsumableMaster*> found;
        aScene.FindObjectsOfType<ConsumableMaster>(found);
        aEyes.consumables.assign(found.begin(), found.end());
    }
    for (const Ref<ConsumableMaster>& ref : aEyes.consumables) {
        ConsumableMaster* c = ref.Get();
        if (!c) continue;
        // The kind is told by the component the object carries, with heal tested first. A
        // consumable with neither component has no slot and is skipped.
        BotConsumable* slot = c->GetComponent<ConsumableHeal>()            ? &s.heal
                              : c->GetComponent<ConsumableMissileStrike>() ? &s.strike
                                                                           : nullptr;
        if (!slot) continue;
        slot->button = See(&c->gameObject());
        slot->count = c->count();
        if (const ConsumableCooldown* cooldown = c->GetComponent<ConsumableCooldown>()) slot->coolingDown = cooldown->coolingDown();
    }

    if (GameOverController* over = menu.Get<GameOverController>(); over && Visible(over->view())) {
        s.gameOver = true;
        s.restart = See(over->view()->restartButton.Get());
    }
    if (DebriefingController* debrief = menu.Get<DebriefingController>(); debrief && Visible(debrief->view())) {
        s.debriefing = true;
        s.claim = See(debrief->view()->claimButton.Get());
    }
    // A screen the bot did not mean to open (a tap that landed on the hero or a supply) is closed again.
    if (ShopController* shop = menu.Get<ShopController>(); shop && Visible(shop->view()))
        s.closeOverlay = See(shop->view()->closeButton.Get());
    else if (ArsenalController* arsenal = menu.Get<ArsenalController>(); arsenal && Visible(arsenal->view()))
        s.closeOverlay = See(arsenal->view()->closeButton.Get());
    else if (SettingsController* settings = menu.Get<SettingsController>(); settings && Visible(settings->view()))
        s.closeOverlay = See(settings->view()->closeButton.Get());

    if (TutorialController* tutorial = menu.Get<TutorialController>(); tutorial && tutorial->view()) {
        const TutorialView* view = tutorial->view();
        if (view->handShown() && game->canvas) {
            auto finger = [&](Vector3 aWorld) {
                // Turns a world point into the units of the input queue. Canvas coordinates count
                // from the centre, so half the reference size is added to count from the bottom
                // left: local (0, 0) becomes half of REFERENCE_WIDTH and half of REFERENCE_HEIGHT.
                const Vector3 local = game->canvas->transform().InverseTransformPoint(aWorld);
                return Vector2(local.x + Screen::REFERENCE_WIDTH * 0.5f, local.y + Screen::REFERENCE_HEIGHT * 0.5f);
            };
            s.tutorialHand = true;
            s.handFrom = finger(view->pointFrom());
            s.handTo = finger(view->pointTo());
        }
    }

    // Both conditions matter: a locked board is still drawn and its cells are still listed below,
    // but it should not be played on.
    s.boardLive = board->shown() && !board->locked();
    s.cells.reserve(board->cells().size());
    for (const Ref<Cell>& ref : board->cells()) {
        const Cell* cell = ref.Get();
        // Skipping a cell shifts those after it, so an index into s.cells need not be the same
        // index in board->cells().
        if (!cell) continue;
        BotCell c;
        c.at = PointerInput::ReferencePointOf(cell->gameObject());
        // A cell may still point to an item that is already destroyed; such a cell is seen as
        // empty.
        if (Item* item = cell->item(); item && !item->gameObject().IsDestroyed()) {
            c.hasItem = true;
            c.chain = item->chain;
            c.level = item->level;
            c.levelCount = item->chain ? item->chain->levelCount() : 0;
            c.movable = item->canMove();
            // Wider than movable: a frozen item can receive an equal one though it may not be
            // draggable itself.
            c.mergeTarget = item->itemState == ItemState::Active || item->itemState == ItemState::Frozen;
            const ItemData* data = item->itemData();
            c.weapon = data && data->weaponData;
            c.container = item->isContainer();
            // Charges are asked for only on containers; for other items they stay 0.
            if (c.container) c.charges = item->charges();
        }
        s.cells.push_back(c);
    }
    if (const PlayerCell* hero = Found(aScene, aEyes.playerCell)) s.playerCell = PointerInput::ReferencePointOf(hero->gameObject());
    if (const RecycleCell* recycle = Found(aScene, aEyes.recycleCell))
        s.recycleCell = PointerInput::ReferencePointOf(recycle->gameObject());
    return s;
}
