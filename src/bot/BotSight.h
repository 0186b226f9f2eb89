#pragma once
// What the autoplay bot sees of the game on one frame, as a player sees it on the screen: where the buttons
// and items are (from the live layout), which buttons take a finger, the money, the prices, the hero's health
// and energy, the battle's state and the screens that are open. It only reads; it never calls a game rule.
#include <vector>

#include "battle/BattleState.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

class BattleMaster;
class ConsumableMaster;
class Game;
class GameManager;
class GameManagerChests;
class GameManagerMoney;
class ItemChain;
class MergeBoard;
class PlayerCell;
class RecycleCell;
class Scene;

// The objects the bot looks at, found once and found again only when they have gone: a scene-wide search on
// every look would cost more than the rest of the look.
struct BotEyes {
    Ref<Game> game;
    Ref<BattleMaster> battle;
    Ref<MergeBoard> board;
    Ref<GameManager> gameManager;
    Ref<GameManagerMoney> income;
    Ref<GameManagerChests> chests;
    Ref<PlayerCell> playerCell;
    Ref<RecycleCell> recycleCell;
    std::vector<Ref<ConsumableMaster>> consumables;
};

struct BotButton {
    bool live = false;  // shown and taking a finger
    Vector2 at;         // reference units, origin bottom left (as the input queue takes them)
};

struct BotCell {
    Vector2 at;
    bool hasItem = false;
    const ItemChain* chain = nullptr;
    int level = 0;
    int levelCount = 0;        // the chain's last level: nothing merges past it
    bool movable = false;      // an active item: it can be dragged
    bool mergeTarget = false;  // active or frozen: an equal item may land on it
    bool weapon = false;
    bool container = false;
    int charges = 0;           // a container's taps left
};

struct BotConsumable {
    BotButton button;
    int count = 0;
    bool coolingDown = false;
};

struct BotSight {
    bool ready = false;  // the play screen is up: the board, the panel and the battle exist
    float time = 0;      // game seconds

    BattleState battleState = BattleState::None;
    int stage = 0;
    int displayStage = 0;
    bool heroDown = false;
    int heroHealth = 0;
    int heroMaxHealth = 0;
    int heroEnergy = 0;
    float energyFill = 0;  // the energy bar, 0 to 1
    int equippedWeapon = 0;  // level of the hero's weapon
    int enemiesOnScreen = 0;

    int money = 0;
    int income = 0;  // per second, as the panel shows it
    int price = 0;   // the Forge button's price

    BotButton forge, battle, shoot, chest, restart, claim, closeOverlay;
    bool shootHeld = false;
    int chests = 0;
    bool chestCooling = false;  // the chest button's ring still runs
    BotConsumable heal, strike;

    bool boardLive = false;  // shown and not held by a tutorial step
    std::vector<BotCell> cells;
    Vector2 playerCell, recycleCell;
    bool gameOver = false;
    bool debriefing = false;

    bool tutorialHand = false;
    Vector2 handFrom, handTo;

    int BestWeaponOnBoard() const;
    int EmptyCells() const;
    // Everything on the board, for telling whether an action changed it.
    std::vector<int> BoardSignature() const;

    static BotSight Look(Scene& aScene, BotEyes& aEyes);
};
