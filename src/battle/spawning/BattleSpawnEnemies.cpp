/*
 * Spawns enemies along two paths that share the battle master's enemy list. The idle path is a
 * chain: the idle state brings the first enemy and each death asks for the next. The battle path
 * runs one routine per group of the room, and the last group to finish starts the wait that
 * reports the room cleared. Templates load asynchronously, so both paths check on arrival whether
 * the enemy is still wanted. DestroyAllEnemies invalidates everything under way, and the
 * start-stage event runs it before each walk.
 */
#include "battle/spawning/BattleSpawnEnemies.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/StageData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/BoxCollider2D.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "pools/TaskUtil.h"
#include "util/ColliderExtensions.h"
#include "util/ListExtension.h"
#include "util/MoneyMath.h"
#include "util/RandomByPercent.h"
#include "platform/Text.h"

namespace {
// Seconds between two looks at the enemy list, so a cleared room is noticed about this late at
// worst.
constexpr float ROOM_CHECK_INTERVAL = 0.1f;

// A missing area doesn't stop a spawn: the enemy then appears at the world origin.
Vector2 PointIn(const Ref<BoxCollider2D>& aArea)
{
    if (const BoxCollider2D* area = aArea.Get()) return ColliderExtensions::GetRandomPointInBounds(*area);
    return Vector2{0.0f, 0.0f};
}
} // namespace

void BattleSpawnEnemies::DeclareFields(Fields& aFields)
{
    aFields.Authored("spawnAreaIdle", spawnAreaIdle)
        .Authored("areaBattleOffset", areaBattleOffset)
        .Authored("spawnAreaBattle", spawnAreaBattle);
}

void BattleSpawnEnemies::Awake() { _battleMaster = GetComponent<BattleMaster>(); }

void BattleSpawnEnemies::Start()
{
    // The screen's right edge in world units. Both areas are moved there once and keep their own
    // height, so a later change of screen width isn't followed.
    const Vector3 edge = Camera::ScreenToWorld(Camera::MainView(), Vector3(static_cast<float>(Screen::width()), 0.0f, 0.0f));
    if (BoxCollider2D* idle = spawnAreaIdle.Get()) {
        Transform& t = idle->transform();
        t.SetPosition(Vector3(edge.x, t.position().y, 0.0f));
    }
    if (BoxCollider2D* battle = spawnAreaBattle.Get()) {
        Transform& t = battle->transform();
        t.SetPosition(Vector3(edge.x + areaBattleOffset, t.position().y, 0.0f));
    }
}

void BattleSpawnEnemies::OnEnable()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    _subEventBattleStateChanged =
        master->EventBattleStateChanged.Connect(this, &BattleSpawnEnemies::OnBattleStateChanged);
    _subEventStartStage = master->EventStartStage.Connect(this, &BattleSpawnEnemies::OnStartStage);
    _subEventStartRoom = master->EventStartRoom.Connect(this, &BattleSpawnEnemies::OnStartRoom);
    _subEventDestroyAllEnemies = master->EventDestroyAllEnemies.Connect(this, &BattleSpawnEnemies::OnDestroyAllEnemies);
}

void BattleSpawnEnemies::OnDisable()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    _subEventBattleStateChanged.Reset();
    _subEventStartStage.Reset();
    _subEventStartRoom.Reset();
    _subEventDestroyAllEnemies.Reset();
}

// With 10 stages, display stage 13 and an increase of 5, a base level of 4 becomes 4 + 3 * 5 = 19.
// Up to stage 10 the base level stays as it is. The sum is held in 64 bits and clamped before it
// becomes an int.
int BattleSpawnEnemies::EnemyLevel(int aBaseLevel) const
{
    const BattleMaster* master = _battleMaster.Get();
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    if (!master || !settings) return aBaseLevel;
    const std::int64_t beyond = std::max(0, master->DisplayStage() - master->StageCount());
    const std::int64_t level = aBaseLevel + beyond * settings->enemyLevelIncreaseByStage;
    return MoneyMath::Clamp(level);
}

void BattleSpawnEnemies::OnBattleStateChanged(BattleState aBattleState)
{
    BattleMaster* master = _battleMaster.Get();
    const BattleData* data = master ? master->battleData() : nullptr;
    const StageData* stage = data ? data->GetStage(master->Stage()) : nullptr;
    if (!stage) {
        Log::Error(Format("Can't find enemySpawnData for stage {0} in BattleData", master ? master->Stage() : 0), this);
        return;
    }
    // Kept on every state change, not just on idle, because OnStartRoom reads the waves from it.
    _stageData = stage;
    if (aBattleState == BattleState::Idle) SpawnIdleEnemy().Forget();
}

// The caller must have checked the battle master, which is used here without a test. A null result
// means the object has already been given up for destruction, so the caller has only to stop.
CharacterMaster* BattleSpawnEnemies::Prepare(SceneObject& aEnemy, int aLevel, bool aLogLevel)
{
    CharacterMaster* enemy = aEnemy.GetComponent<CharacterMaster>();
    if (!enemy) {
        Log::Error("An enemy template has no CharacterMaster", this);
        Destroy(&aEnemy);
        return nullptr;
    }
    BattleMaster* master = _battleMaster.Get();
    const Ref<CharacterMaster> hero = ListExtension::GetRandom(master->PlayerCharacters());
    if (aLogLevel) Log::Info(Format("Enemy level = {0}", aLevel), this);
    enemy->CallEventSetLevel(aLevel);
    if (CharacterMaster* target = hero.Get()) enemy->CallEventMoveTo(&target->transform());
    return enemy;
}

Task<void> BattleSpawnEnemies::SpawnIdleEnemy()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master || master->BattleState() != BattleState::Idle || !_stageData) co_return;
    // Nobody to walk to: an idle enemy would only wander in and stand there.
    if (master->PlayerCharacters().empty()) co_return;

    const Vector2 point = PointIn(spawnAreaIdle);
    std::vector<std::pair<const IdleEnemiesSpawnData*, int>> entries;
    for (const IdleEnemiesSpawnData& entry : _stageData->idleEnemies) entries.emplace_back(&entry, entry.chance);
    const IdleEnemiesSpawnData* entry = RandomByPercent::SelectItem(entries);
    // The chain ends here when nothing is chosen: with no enemy to die, the next attempt comes
    // with the next change to idle.
    if (!entry) co_return;

    // Belongs to this one spawn; DestroyAllEnemies cancels it through _cancellationToken.
    const CancellationToken token = TaskUtil::RefreshToken(_cancellationToken);
    const int level = EnemyLevel(entry->enemyLevel);
    SceneObject* object = co_await entry->enemyReference.InstantiateAsync(master->enemiesContainer ? &master->enemiesContainer->gameObject() : nullptr);
    if (!object) co_return;
    // Looked up again because the master may have gone during the wait.
    master = _battleMaster.Get();
    // Cancelled, or a battle began while it was on its way: it never joins.
    if (token.IsCancellationRequested() || !master || master->BattleState() != BattleState::Idle) {
        Destroy(object);
        co_return;
    }
    object->transform().SetPosition(Vector3(point.x, point.y, 0.0f));
    CharacterMaster* enemy = Prepare(*object, level, true);
    if (!enemy) co_return;

    WatchDeath(*enemy, true);
    master->Enemies().push_back(Ref<CharacterMaster>(enemy));
}

void BattleSpawnEnemies::OnStartRoom()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master || !_stageData) return;
    const int room = master->Room();
    // Past the last room there is nothing to spawn: with three rooms, room 3 returns here, and the
    // same event tells BattleRoom that the stage is over.
    if (room < 0 || room >= static_cast<int>(_stageData->battleEnemies.size())) return;
    // Groups cut short by DestroyAllEnemies leave their counts behind, and a leftover entry would
    // keep the map from ever becoming empty.
    _spawnedEnemies.clear();
    const auto& groups = _stageData->battleEnemies[static_cast<std::size_t>(room)].enemies;
    // A room with no groups would otherwise hold the battle for ever.
    if (groups.empty()) {
        StartRoutine(WaitRoomCleared());
        return;
    }
    for (const BattleEnemiesSpawnData& group : groups) {
        // Keyed by the group's address, so two groups with equal contents are still counted apart.
        _spawnedEnemies[&group] = group.count;
        StartRoutine(SpawnGroup(&group));
    }
}

Routine BattleSpawnEnemies::SpawnGroup(const BattleEnemiesSpawnData* aGroup)
{
    // Waiting before the map is read lets OnStartRoom enter the other groups first. A group that
    // finished at once could otherwise find the map empty and start the wait for a cleared room
    // too early.
    co_yield WaitSeconds{aGroup->delay};
    while (true) {
        auto it = _spawnedEnemies.find(aGroup);
        // A group of 2 spawns twice, waits an interval after each, and ends on the third pass with
        // its count at 0. Whichever group empties the map starts the single wait for the room.
        if (it == _spawnedEnemies.end() || it->second <= 0) {
            if (it != _spawnedEnemies.end()) _spawnedEnemies.erase(it);
            if (_spawnedEnemies.empty()) StartRoutine(WaitRoomCleared());
            co_return;
        }
        // Counts spawns begun, not enemies arrived, so a template that fails to load can't keep
        // the group running.
        --it->second;
        SpawnBattleEnemy(aGroup).Forget();
        co_yield WaitSeconds{Random::Range(aGroup->interval.x, aGroup->interval.y)};
    }
}

Task<void> BattleSpawnEnemies::SpawnBattleEnemy(const BattleEnemiesSpawnData* aGroup)
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) co_return;
    const Vector2 point = PointIn(spawnAreaBattle);
    const int level = EnemyLevel(aGroup->enemyLevel);
    // Remembers which sweep this spawn belongs to. If it starts at 4 and DestroyAllEnemies raises
    // the counter to 5 during the load, the arriving enemy is destroyed. One counter covers any
    // number of loads at once.
    const int generation = _generation;
    SceneObject* object = co_await aGroup->enemyReference.InstantiateAsync(master->enemiesContainer ? &master->enemiesContainer->gameObject() : nullptr);
    if (!object) co_return;
    master = _battleMaster.Get();
    // Every enemy went (a defeat, a room move) while this one was on its way.
    if (!master || generation != _generation) {
        Destroy(object);
        co_return;
    }
    object->transform().SetPosition(Vector3(point.x, point.y, 0.0f));
    CharacterMaster* enemy = Prepare(*object, level, false);
    if (!enemy) co_return;
    WatchDeath(*enemy, false);
    master->Enemies().push_back(Ref<CharacterMaster>(enemy));
}

Routine BattleSpawnEnemies::WaitRoomCleared()
{
    while (HasLivingEnemies()) co_yield WaitSeconds{ROOM_CHECK_INTERVAL};
    BattleMaster* master = _battleMaster.Get();
    // A hero who fell with the last enemy has lost: the defeat flow ends this battle, not the next room.
    if (!master || master->IsHeroDown()) co_return;
    // Kept as the last step: BattleRoom answers with the start-stage event, and OnStartStage then
    // stops every routine of this component, this one included.
    master->CallEventRoomCompleted();
}

bool BattleSpawnEnemies::HasLivingEnemies()
{
    BattleMaster* master = _battleMaster.Get();
    // No master counts as no enemies, which ends the wait; WaitRoomCleared then leaves without
    // reporting.
    if (!master) return false;
    // An enemy destroyed without dying (by another system) must not hold the room open for ever.
    auto& enemies = master->Enemies();
    enemies.erase(std::remove_if(enemies.begin(), enemies.end(), [](const Ref<CharacterMaster>& e) { return !e; }), enemies.end());
    return !enemies.empty();
}

void BattleSpawnEnemies::WatchDeath(CharacterMaster& aEnemy, bool aSpawnNext)
{
    // Watches of enemies destroyed without dying go here, so the list stays as long as the enemies in play.
    std::erase_if(_deathWatches, [](const DeathWatch& w) { return !w.enemy; });
    const Ref<CharacterMaster> enemyRef(&aEnemy);
    _deathWatches.push_back({enemyRef, aEnemy.EventDie.Connect(this, [this, enemyRef, aSpawnNext] {
                                 // Only idle enemies ask for a successor, since the group counts
                                 // decide how many a battle gets. SpawnIdleEnemy tests the battle
                                 // state itself, so a death outside the idle state brings nobody.
                                 if (aSpawnNext && isActiveAndEnabled()) SpawnIdleEnemy().Forget();
                                 RemoveEnemy(enemyRef);
                             })});
}

void BattleSpawnEnemies::RemoveEnemy(const Ref<CharacterMaster>& aEnemy)
{
    // Once dead, an enemy is out of play for good: its watch goes with it.
    std::erase_if(_deathWatches, [&](const DeathWatch& w) { return w.enemy == aEnemy; });
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    auto& enemies = master->Enemies();
    enemies.erase(std::remove(enemies.begin(), enemies.end(), aEnemy), enemies.end());
}

void BattleSpawnEnemies::OnDestroyAllEnemies() { DestroyAllEnemies(); }

void BattleSpawnEnemies::DestroyAllEnemies()
{
    // Must come before the list is emptied for good: a running WaitRoomCleared would take the
    // empty list for a cleared room, and running groups would go on spawning.
    StopAllRoutines();
    // An idle enemy still on its way would otherwise walk into the battle that just began.
    if (_cancellationToken) _cancellationToken->Cancel();
    ++_generation;
    // With the watches gone, a swept enemy can no longer call in the next idle one or edit the
    // list.
    _deathWatches.clear();
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    // The list is taken out and left empty before anything is destroyed, so code that touches it
    // during the destruction can't upset the loop.
    std::vector<Ref<CharacterMaster>> enemies = std::move(master->Enemies());
    master->Enemies().clear();
    for (const Ref<CharacterMaster>& enemy : enemies)
        if (CharacterMaster* e = enemy.Get()) Destroy(&e->gameObject());
}

// BattleRoom raises this event after every cleared room, so leftovers go before each walk. The
// hero's walk animation lasts until BattleBackground switches it to idle at the end of the scroll.
void BattleSpawnEnemies::OnStartStage()
{
    DestroyAllEnemies();
    BattleMaster* master = _battleMaster.Get();
    if (master && !master->PlayerCharacters().empty())
        if (CharacterMaster* hero = master->PlayerCharacters()[0].Get()) hero->CallEventPlayAnimation("walk", true);
}
