#pragma once
// Brings enemies into play: one idle enemy at a time between battles (the next as soon as the last dies), the
// waves of the current room in a battle; keeps the battle master's enemy list and reports a cleared room.
#include <map>
#include <optional>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Task.h"

class BattleMaster;
class BoxCollider2D;
class CharacterMaster;
class StageData;
struct BattleEnemiesSpawnData;
struct Vector2;

class BattleSpawnEnemies final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // An entry's authored level, raised for every stage played past the last one.
    int EnemyLevel(int aBaseLevel) const;
    // Groups of the current room still running, with the enemies each has left to spawn.
    const std::map<const BattleEnemiesSpawnData*, int>& spawnedEnemies() const { return _spawnedEnemies; }

    Ref<BoxCollider2D> spawnAreaIdle;
    float areaBattleOffset = 0.5f;
    Ref<BoxCollider2D> spawnAreaBattle;

private:
    void OnBattleStateChanged(BattleState aBattleState);
    void OnStartStage();
    void OnStartRoom();
    void OnDestroyAllEnemies();
    void DestroyAllEnemies();

    Task<void> SpawnIdleEnemy();
    Task<void> SpawnBattleEnemy(const BattleEnemiesSpawnData* aGroup);
    Routine SpawnGroup(const BattleEnemiesSpawnData* aGroup);
    Routine WaitRoomCleared();
    // The enemy's first steps: its level, and the hero it walks to.
    CharacterMaster* Prepare(SceneObject& aEnemy, int aLevel, bool aLogLevel);
    // On its death the enemy leaves the list; an idle one brings on the next.
    void WatchDeath(CharacterMaster& aEnemy, bool aSpawnNext);
    void RemoveEnemy(const Ref<CharacterMaster>& aEnemy);
    bool HasLivingEnemies();

    Ref<BattleMaster> _battleMaster;
    const StageData* _stageData = nullptr;
    std::map<const BattleEnemiesSpawnData*, int> _spawnedEnemies;
    std::optional<CancellationTokenSource> _cancellationToken;
    // Bumped whenever every enemy goes, so a battle spawn still on its way is dropped on arrival.
    int _generation = 0;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subEventDestroyAllEnemies;
    Subscription _subEventStartRoom;
    Subscription _subEventStartStage;
    struct DeathWatch {
        Ref<CharacterMaster> enemy;
        Subscription onDie;
    };
    std::vector<DeathWatch> _deathWatches;
};
