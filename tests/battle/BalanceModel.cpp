/*
 * Predicts how long stages take, whether the hero survives them and what a player can buy, by
 * arithmetic on loaded assets instead of running a battle. The constructor gathers stages,
 * weapons, hero figures, screen positions and one Kind per enemy template, and the other methods
 * only read that data. PlayStage passes health from room to room through PlayRoom, which steps a
 * small simulation. SteadyPlayers separately walks the stages with a pretend merge board. The
 * queries index and dereference without checks, so they need a constructor that ran to its end.
 */
#include "battle/BalanceModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/BattleData.h"
#include "battle/CharacterData.h"
#include "battle/StageData.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/CharacterMove.h"
#include "battle/characters/SpriteSkeleton.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "board/ItemChain.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/DataAsset.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The room wait looks every 0.1 s; on average a cleared room is noticed half of that later.
constexpr double ROOM_WAIT_SLACK = 0.05;
// Seconds between forced target choices; a living target is otherwise kept until this runs out.
constexpr double RETARGET_EVERY = 0.1;
// A room the hero can neither clear nor lose (no damage either way) counts as lost.
constexpr double ROOM_GIVE_UP = 900;

// Drops a leading "Enemy" and lowercases the rest, so "EnemyArcher" gives "archer". The lambda
// takes unsigned char because std::tolower is undefined for negative values.
std::string KindName(const std::string& aDataName)
{
    std::string name = aDataName.rfind("Enemy", 0) == 0 ? aDataName.substr(5) : aDataName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Item levels start at 1 while lastOpened is an index from 0, so an item of level 3 matches weapon
// index 2.
struct Board {
    std::vector<int> items{1};  // the first item on a fresh board
    int lastOpened = 0;         // weapon index of the best weapon opened
    std::vector<int> counts;    // purchases at each Forge index
};
} // namespace

// Keeps only the first error, since later ones tend to follow from it. The constant false lets a
// bool function fail with a single return statement.
bool BalanceModel::Fail(const std::string& aWhat)
{
    if (_error.empty()) _error = aWhat;
    return false;
}

// Stops at the first missing piece, so fields that are read further down keep their initial values
// after a failure.
BalanceModel::BalanceModel()
{
    const BattleData* battle = Settings::GetReference<BattleData>();
    const WeaponLibrary* library = AssetRegistry::FindFirstOfExactType<WeaponLibrary>();
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (!battle || !library || !settings) {
        Fail("no BattleData, WeaponLibrary or GameSettings: is the main scene loaded?");
        return;
    }
    _stages.assign(battle->stageData.begin(), battle->stageData.end());
    // The order matters: PlayStage looks up weapon level n at index n - 1.
    _weapons.assign(library->weapons.begin(), library->weapons.end());
    _roomMoveDistance = battle->roomMoveDistance;

    const SceneObject* hero = Resources::Load(Resources::PathOfGuid(battle->playerReference.guid));
    const CharacterMaster* heroMaster = hero ? hero->GetComponent<CharacterMaster>() : nullptr;
    const CharacterAttack* attack = hero ? hero->GetComponent<CharacterAttack>() : nullptr;
    if (!heroMaster || !heroMaster->data || !attack || !attack->handTransform) {
        Fail("the hero's template has no data or no hand");
        return;
    }
    _hero = heroMaster->data;
    // Stored relative to the hero's root, so PlayRoom can add it to wherever the hero stands.
    _muzzleFromHero = attack->handTransform->position().x - hero->transform().position().x;

    // The camera looks at x 0, so the screen's edges are half the reference width either side.
    _screenRight = Screen::REFERENCE_WIDTH * 0.5;
    _heroX = -_screenRight + battle->edgeOffset;
    const BattleSpawnEnemies* spawner = Scene::Active() ? Scene::Active()->FindObjectOfType<BattleSpawnEnemies>() : nullptr;
    if (!spawner) {
        Fail("no BattleSpawnEnemies in the loaded scene");
        return;
    }
    // Spawn points are drawn evenly over the area, which is centred here.
    _spawnX = _screenRight + spawner->areaBattleOffset;

    const SceneObject* coins = Resources::Load(Resources::PathOfGuid(battle->rewardCoinReference.guid));
    const EnemyCoin* coin = coins ? coins->GetComponent<EnemyCoin>() : nullptr;
    if (!coin) {
        Fail("the coin reward template has no EnemyCoin");
        return;
    }
    _coinsCount = coin->coinsCount;

    // Registers an enemy template once; a guid already known succeeds at once. Both pushes happen
    // only after the last check, which keeps _kinds and _kindGuids the same length and in the same
    // order, as KindOf requires.
    auto addKind = [this](const std::string& aGuid) {
        if (std::find(_kindGuids.begin(), _kindGuids.end(), aGuid) != _kindGuids.end()) return true;
        const SceneObject* enemy = Resources::Load(Resources::PathOfGuid(aGuid));
        const CharacterMaster* master = enemy ? enemy->GetComponent<CharacterMaster>() : nullptr;
        const CharacterMove* move = enemy ? enemy->GetComponent<CharacterMove>() : nullptr;
        const SpriteRenderer* body = enemy ? enemy->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
        if (!master || !master->data || !move || !body) return Fail("enemy template " + aGuid + " is incomplete");
        const auto clipName = master->data->GetSkeletonAnimationName("attack");
        const SpriteSkeleton::Clip* clip = clipName ? SpriteSkeleton::FindClip(*clipName) : nullptr;
        // The empty iterator only fills in for a missing clip; the test below checks clip first,
        // so it is never compared.
        const auto blow = clip ? std::find_if(clip->events.begin(), clip->events.end(),
                                              [](const SpriteSkeleton::ClipEvent& e) { return std::string(e.name) == "Attack"; })
                               : std::vector<SpriteSkeleton::ClipEvent>::const_iterator{};
        if (!clip || blow == clip->events.end()) return Fail(master->data->name() + " has no attack clip with a blow");
        Kind kind;
        kind.name = KindName(master->data->name());
        kind.data = master->data;
        kind.halfWidth = body->drawnSize().x * 0.5;
        kind.stopDistance = move->stopDistance;
        // Blows are modelled as the clip repeating without a pause. A 1.0 s clip with its event at
        // 0.4 s strikes 0.4, 1.4 and 2.4 s after arrival.
        kind.firstBlow = blow->time;
        kind.blowEvery = clip->duration;
        _kinds.push_back(kind);
        _kindGuids.push_back(aGuid);
        return true;
    };
    for (const StageData* stage : _stages) {
        for (const auto& room : stage->battleEnemies)
            for (const auto& group : room.enemies)
                if (!addKind(group.enemyReference.guid)) return;
        for (const auto& idle : stage->idleEnemies)
            if (!addKind(idle.enemyReference.guid)) return;
    }

    // The Forge sells from the shop chain, priced by the weapon chain it spawns.
    _forge = AssetRegistry::Find<ItemChain>("weapon_shop");
    const ItemChain* sold = _forge && !_forge->spawnChains.empty() ? _forge->spawnChains.front() : nullptr;
    if (!sold) {
        Fail("no Forge chain");
        return;
    }
    // Index 0 holds the price of the level 1 item, matching what ForgeIndex returns.
    for (const ItemData& item : sold->items) _forgeBasePrices.push_back(item.generatePrice);
    _spawnLevelOffset = settings->spawnLevelOffset;
    _boardTopLevel = sold->levelCount();
}

// Finds the position in _kindGuids and uses it in _kinds. The result is null for a guid the
// constructor did not register, and callers here don't test for that, so they must pass stages it
// has read.
const BalanceModel::Kind* BalanceModel::KindOf(const std::string& aGuid) const
{
    const auto it = std::find(_kindGuids.begin(), _kindGuids.end(), aGuid);
    return it == _kindGuids.end() ? nullptr : &_kinds[static_cast<std::size_t>(it - _kindGuids.begin())];
}

// Counts whole steps and adds one, so even an exact fit takes an extra step: a distance of 10 at 4
// per step takes 3 steps, and so does a distance of 8.
double BalanceModel::MoveSeconds() const
{
    const double perFrame = _hero->baseSpeed * STEP;
    return (std::floor(_roomMoveDistance / perFrame) + 1) * STEP;
}

// Each coin carries an equal whole share and the remainder is lost: a reward of 17 over 5 coins
// pays 15. The guard avoids dividing by zero.
int BalanceModel::CoinsPaid(const CharacterData& aData, int aLevel) const
{
    if (_coinsCount <= 0) return 0;
    return _coinsCount * (aData.GetRewardAmount(aLevel) / _coinsCount);
}

// Like the coin and enemy totals below, this counts battle rooms only and leaves idle enemies out.
int BalanceModel::StageHealth(const StageData& aStage) const
{
    int total = 0;
    for (const auto& room : aStage.battleEnemies)
        for (const auto& group : room.enemies) total += group.count * KindOf(group.enemyReference.guid)->data->GetHealth(group.enemyLevel);
    return total;
}

int BalanceModel::StageCoins(const StageData& aStage) const
{
    int total = 0;
    for (const auto& room : aStage.battleEnemies)
        for (const auto& group : room.enemies) total += group.count * CoinsPaid(*KindOf(group.enemyReference.guid)->data, group.enemyLevel);
    return total;
}

int BalanceModel::StageEnemies(const StageData& aStage) const
{
    int total = 0;
    for (const auto& room : aStage.battleEnemies)
        for (const auto& group : room.enemies) total += group.count;
    return total;
}

// Steps time forward by STEP. Within a step, enemies advance, bullets land, enemies strike, and
// then the hero aims and shoots. This order decides ties: an enemy killed by a bullet doesn't
// strike in that same step.
BalanceModel::Room BalanceModel::PlayRoom(const BattleRoomSpawnData& aRoom, const WeaponData& aWeapon, int aHealth) const
{
    struct Enemy {
        const Kind* kind;
        double spawnAt;
        double stopX;
        int health;
        int damage;
        bool alive = true;
        bool seen = false;
        bool arrived = false;
        double nextBlow = 0;
    };
    std::vector<Enemy> enemies;
    double allSpawned = 0;
    for (const auto& group : aRoom.enemies) {
        const Kind* kind = KindOf(group.enemyReference.guid);
        // The mean of the interval's two ends replaces a random draw. With a delay of 1, ends of 1
        // and 3 and a count of 3, enemies spawn at 1, 3 and 5, and the group is finished at 7.
        const double interval = (group.interval.x + group.interval.y) * 0.5;
        for (int i = 0; i < group.count; ++i)
            enemies.push_back({kind, group.delay + i * interval, _heroX + kind->stopDistance, kind->data->GetHealth(group.enemyLevel),
                               kind->data->GetDamage(group.enemyLevel)});
        // A group leaves the spawner one interval after its last enemy.
        allSpawned = std::max(allSpawned, group.delay + group.count * interval);
    }
    // Position follows from time alone: a straight walk left that halts at stopX. It means nothing
    // before spawnAt, so callers must check that first.
    auto x = [this](const Enemy& e, double t) { return std::max(e.stopX, _spawnX - e.kind->data->baseSpeed * (t - e.spawnAt)); };

    const double muzzle = _heroX + _muzzleFromHero + aWeapon.shootPointOffset.x;
    // Bullets and target point into enemies, so that vector must not grow or shrink from here on.
    std::vector<std::pair<double, Enemy*>> bullets;  // landing time, victim
    Enemy* target = nullptr;
    // The far past value lets the first shot leave as soon as there is a target.
    double lastShot = -1e9, retargetAt = 0;
    int health = aHealth;
    for (double t = STEP; t < ROOM_GIVE_UP; t += STEP) {
        for (Enemy& e : enemies) {
            if (e.spawnAt > t || !e.alive) continue;
            // Set once the enemy's left edge reaches the screen's right edge, and never cleared.
            // With the edge at 5 and a half width of 0.5, that is at x 5.5.
            if (!e.seen && x(e, t) - e.kind->halfWidth <= _screenRight) e.seen = true;
            if (!e.arrived && x(e, t) <= e.stopX) {
                e.arrived = true;
                e.nextBlow = t + e.kind->firstBlow;
            }
        }
        for (auto it = bullets.begin(); it != bullets.end();) {
            if (it->first > t) {
                ++it;
                continue;
            }
            // Damage counts on landing, not on firing. A bullet whose victim has already died is
            // used up without effect and doesn't pass to another enemy.
            if (Enemy* victim = it->second; victim->alive && (victim->health -= aWeapon.damage) <= 0) victim->alive = false;
            it = bullets.erase(it);
        }
        for (Enemy& e : enemies) {
            // A loop rather than a single test, so blows closer together than one step all count.
            // It relies on blowEvery being above zero to move forward.
            for (; e.alive && e.arrived && e.nextBlow <= t; e.nextBlow += e.kind->blowEvery)
                if ((health -= e.damage) <= 0) return {t, 0, true};
        }
        // Picks the seen enemy furthest left; on a tie, the earlier one in the list stays. A
        // choice forced by a death doesn't postpone the regular one, because the timer moves only
        // once it has run out.
        if (!target || !target->alive || t >= retargetAt) {
            target = nullptr;
            for (Enemy& e : enemies)
                if (e.spawnAt <= t && e.alive && e.seen && (!target || x(e, t) < x(*target, t))) target = &e;
            if (t >= retargetAt) retargetAt = t + RETARGET_EVERY;
        }
        // defaultAttackSpeed acts as the seconds between shots, so a smaller value fires faster.
        // The tiny tolerance absorbs rounding in the summed t, which could otherwise delay a shot
        // by a whole step.
        if (target && lastShot + aWeapon.defaultAttackSpeed <= t + 1e-9) {
            lastShot = t;
            const double at = x(*target, t);
            const bool walking = at > target->stopX;
            // A walking enemy comes to meet the bullet, so the speeds add up: a gap of 6 at bullet
            // speed 10 and walking speed 2 closes in 0.5 s. An enemy already behind the muzzle
            // counts as a gap of zero.
            const double closing = aWeapon.bulletSpeed + (walking ? target->kind->data->baseSpeed : 0.0);
            bullets.emplace_back(t + std::max(0.0, at - muzzle) / closing, target);
        }
        // Killing everyone early is not enough; the spawner must have finished too. A room without
        // enemies passes this on the first step.
        const bool allDead = std::none_of(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.alive; });
        if (t >= allSpawned && allDead) return {t + ROOM_WAIT_SLACK, health, false};
    }
    // Here heroFell can be true with health left over, so callers should judge the result by the
    // flag.
    return {ROOM_GIVE_UP, health, true};
}

// Health carries over between rooms without healing. When the hero falls, seconds covers the time
// up to the fall, and cleared and healthLeft are not set.
BalanceModel::Play BalanceModel::PlayStage(const StageData& aStage, int aWeaponLevel) const
{
    Play play;
    // Level 1 adds nothing: a base of 100 with 20 per level gives 140 at level 3. aWeaponLevel
    // must lie between 1 and the number of weapons.
    play.maxHealth = _hero->baseHealth + _hero->healthPerLevel * (aWeaponLevel - 1);
    const WeaponData& weapon = *_weapons[static_cast<std::size_t>(aWeaponLevel - 1)];
    int health = play.maxHealth;
    double t = MoveSeconds();
    for (const auto& room : aStage.battleEnemies) {
        const Room r = PlayRoom(room, weapon, health);
        if (r.heroFell) {
            play.seconds = t + r.seconds;
            return play;
        }
        health = r.healthLeft;
        // One walk comes before the first room and one after each cleared room, so three rooms
        // cost four walks.
        t += r.seconds + MoveSeconds();
    }
    play.cleared = true;
    play.seconds = t;
    play.healthLeft = health;
    return play;
}

// The Forge trails the best weapon by the offset, and never goes below the first item. With an
// offset of 3, a best index of 5 sells index 2, and a best index of 1 sells index 0.
int BalanceModel::ForgeIndex(int aLastWeaponLevel) const { return std::max(0, aLastWeaponLevel - _spawnLevelOffset); }

// The price grows by a constant factor per purchase at the same index: with a factor of 1.5, a
// base of 100 costs 225 after two purchases. aIndex must be within the base prices.
int BalanceModel::ForgePrice(int aIndex, int aPurchases) const
{
    const float growth = std::pow(ItemChain::PRICE_GROWTH, static_cast<float>(aPurchases));
    return Mathf::RoundToInt(growth * static_cast<float>(_forgeBasePrices[static_cast<std::size_t>(aIndex)]));
}

// Gives one entry per stage, describing the player on arrival there. The board and the purchase
// total carry on from stage to stage.
std::vector<BalanceModel::Steady> BalanceModel::SteadyPlayers() const
{
    auto price = [this](const Board& aBoard) {
        const int index = ForgeIndex(aBoard.lastOpened);
        // counts grows only when something is bought, so an index beyond its end means no
        // purchases yet and the base price.
        const int bought = static_cast<std::size_t>(index) < aBoard.counts.size() ? aBoard.counts[static_cast<std::size_t>(index)] : 0;
        return ForgePrice(index, bought);
    };
    // Adds the Forge's current item and then settles the board. Buying a 1 onto {1, 2} gives {1,
    // 1, 2}, then {2, 2}, then {3}, and lastOpened becomes 2.
    auto buy = [this](Board& aBoard) {
        const auto index = static_cast<std::size_t>(ForgeIndex(aBoard.lastOpened));
        if (aBoard.counts.size() <= index) aBoard.counts.resize(index + 1, 0);
        ++aBoard.counts[index];
        aBoard.items.push_back(static_cast<int>(index) + 1);
        // Every pair merges, lowest first; a merge into a level not seen before opens that weapon.
        for (bool merged = true; merged;) {
            merged = false;
            std::sort(aBoard.items.begin(), aBoard.items.end());
            // Sorting puts equal levels side by side, so comparing neighbours is enough. The scan
            // restarts after each merge because the new item sits unsorted at the back. Items at
            // the top level stay unmerged.
            for (std::size_t i = 0; i + 1 < aBoard.items.size(); ++i) {
                const int level = aBoard.items[i];
                if (aBoard.items[i + 1] != level || level >= _boardTopLevel) continue;
                aBoard.items.erase(aBoard.items.begin() + static_cast<std::ptrdiff_t>(i), aBoard.items.begin() + static_cast<std::ptrdiff_t>(i) + 2);
                aBoard.items.push_back(level + 1);
                aBoard.lastOpened = std::max(aBoard.lastOpened, level);
                merged = true;
                break;
            }
        }
    };

    std::vector<Steady> players;
    Board board;
    int purchases = 0;
    for (std::size_t n = 0; n < _stages.size(); ++n) {
        Steady s;
        s.purchases = purchases;
        s.weaponLevel = board.lastOpened + 1;
        s.nextPrice = price(board);
        // Spends this stage's coins on a copy, so the trial purchases don't reach the real board.
        // The price is taken before buy, which changes it.
        Board ahead = board;
        for (int coins = StageCoins(*_stages[n]); price(ahead) <= coins; buy(ahead)) {
            coins -= price(ahead);
            ++s.coinsBuy;
        }
        // After each stage cleared it buys until the next weapon opens, while the chain has one.
        for (const int opened = board.lastOpened; board.lastOpened == opened && opened + 1 < _boardTopLevel;) {
            s.costToNext += price(board);
            buy(board);
            ++s.purchasesToNext;
            ++purchases;
        }
        players.push_back(s);
    }
    return players;
}
