#pragma once
// A paper model of the battle and the Forge, read from the loaded content through the game's own loaders and
// templates: how long a stage takes with a given weapon and whether the hero lives through it, what the stage
// pays by the coin rule, and what a steady player can buy with that. The balance test prints it into
// docs/balance.md; the battle scenario checks it against the real game.
#include <string>
#include <vector>

class CharacterData;
class ItemChain;
class StageData;
class WeaponData;
struct BattleRoomSpawnData;

class BalanceModel {
public:
    // One enemy kind as the model sees it: its data and what its template adds (body width, stop distance,
    // the timing of its attack clip).
    struct Kind {
        std::string name;  // "slime" for EnemySlime
        const CharacterData* data = nullptr;
        double halfWidth = 0;
        double stopDistance = 0;
        double firstBlow = 0;  // seconds from reaching the hero to the first blow
        double blowEvery = 0;  // the attack clip's length
    };
    struct Play {
        bool cleared = false;
        double seconds = 0;  // to the stage's completion, or to the hero's fall
        int maxHealth = 0;
        int healthLeft = 0;
    };
    // The steady player as a stage begins.
    struct Steady {
        int purchases = 0;        // made before this stage
        int weaponLevel = 1;      // the best weapon opened, counted from 1
        int nextPrice = 0;        // what the Forge asks now
        int coinsBuy = 0;         // purchases in a row this stage's coins pay for, merging as they go
        int purchasesToNext = 0;  // what it buys after the stage to open the next weapon
        long long costToNext = 0; // and what those purchases cost
    };

    static constexpr double STEP = 1.0 / 60.0;

    // Reads the registered content and templates; the main scene must be loaded (the spawn area's offset).
    // error() tells what was missing.
    BalanceModel();
    const std::string& error() const { return _error; }

    const std::vector<const StageData*>& stages() const { return _stages; }
    const std::vector<const WeaponData*>& weapons() const { return _weapons; }
    const Kind* KindOf(const std::string& aGuid) const;
    const std::vector<Kind>& kinds() const { return _kinds; }
    int coinsCount() const { return _coinsCount; }
    const CharacterData& hero() const { return *_hero; }
    double heroX() const { return _heroX; }
    double spawnX() const { return _spawnX; }
    double screenRight() const { return _screenRight; }
    // One scroll from room to room, in whole frames as the scenery stops.
    double MoveSeconds() const;

    // What one enemy adds to the money: every coin of the burst pays reward / coinsCount, in whole coins.
    int CoinsPaid(const CharacterData& aData, int aLevel) const;
    int StageHealth(const StageData& aStage) const;
    int StageCoins(const StageData& aStage) const;
    int StageEnemies(const StageData& aStage) const;
    // The stage with no input, at the weapon's normal rate, its health carried from room to room.
    Play PlayStage(const StageData& aStage, int aWeaponLevel) const;
    // The steady player before each stage, in play order.
    std::vector<Steady> SteadyPlayers() const;
    // The Forge's price for the level at aIndex after aPurchases purchases there.
    int ForgePrice(int aIndex, int aPurchases) const;
    int ForgeIndex(int aLastWeaponLevel) const;
    // The chain the Forge sells from and counts its purchases on.
    ItemChain* forge() const { return _forge; }
    int spawnLevelOffset() const { return _spawnLevelOffset; }

private:
    struct Room {
        double seconds = 0;
        int healthLeft = 0;
        bool heroFell = false;
    };
    Room PlayRoom(const BattleRoomSpawnData& aRoom, const WeaponData& aWeapon, int aHealth) const;
    bool Fail(const std::string& aWhat);

    std::string _error;
    std::vector<const StageData*> _stages;
    std::vector<const WeaponData*> _weapons;
    std::vector<Kind> _kinds;
    std::vector<std::string> _kindGuids;
    const CharacterData* _hero = nullptr;
    double _roomMoveDistance = 0;
    double _heroX = 0;
    double _muzzleFromHero = 0;  // the hand's x offset; each weapon adds its own muzzle offset
    double _spawnX = 0;
    double _screenRight = 0;
    int _coinsCount = 0;
    ItemChain* _forge = nullptr;
    std::vector<int> _forgeBasePrices;
    int _spawnLevelOffset = 1;
    int _boardTopLevel = 0;
};
