#pragma once
// One stage of the battle: the chest reward while it is current, its border, the enemies that come one at a
// time between battles, and its rooms of enemy groups in fighting order.
#include <string>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"

struct IdleEnemiesSpawnData {
    AssetReference enemyReference;
    int enemyLevel = 1;
    int chance = 1;  // weight in the weighted pick
    std::string comment;  // for content authors (which enemy kind this is); the game never reads it

    void DeclareFields(Fields& aFields)
    {
        aFields.Required("enemyReference", enemyReference)
            .Required("enemyLevel", enemyLevel, FieldRange::AtLeast(1))
            .Required("chance", chance, FieldRange::AtLeast(0))
            .Authored("comment", comment);
    }
};

// One enemy group of a room.
struct BattleEnemiesSpawnData {
    AssetReference enemyReference;
    int enemyLevel = 1;
    int count = 0;
    Vector2 interval;  // seconds between two spawns, drawn between x and y
    float delay = 0;   // seconds from the start of the room to the first spawn
    std::string comment;  // for content authors; the game never reads it

    void DeclareFields(Fields& aFields)
    {
        aFields.Required("enemyReference", enemyReference)
            .Required("enemyLevel", enemyLevel, FieldRange::AtLeast(1))
            .Required("count", count, FieldRange::AtLeast(0))
            .Required("interval", interval, FieldRange::AtLeast(0))
            .Required("delay", delay, FieldRange::AtLeast(0))
            .Authored("comment", comment);
    }
};

// One room: its groups spawn side by side.
struct BattleRoomSpawnData {
    std::string roomIcon;  // sprite path under content/sprites; empty shows the battle's default room icon
    std::vector<BattleEnemiesSpawnData> enemies;

    void DeclareFields(Fields& aFields) { aFields.Authored("roomIcon", roomIcon).Required("enemies", enemies); }
};

class StageData : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Required("chestReward", chestReward, FieldRange::AtLeast(0))
            .Required("borderReference", borderReference)
            .Required("idleEnemies", idleEnemies)
            .Required("battleEnemies", battleEnemies);
    }

    int chestReward = 0;
    AssetReference borderReference;
    std::vector<IdleEnemiesSpawnData> idleEnemies;
    std::vector<BattleRoomSpawnData> battleEnemies;
};
