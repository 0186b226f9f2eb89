/*
 * Builds a playable battle in code for the tests that derive from it. SetUp makes the empty data
 * assets and the main camera, AddStage fills the battle data, and MakeBattle assembles the object
 * tree, wires the scene references and can add a hero. Tests then drive the battle through its
 * events and let frames pass. The raw pointers at the end let tests reach into that tree; those to
 * battle parts stay null until MakeBattle has run.
 */
#pragma once
// The battle's flow objects with the scenery and spawning components on the battle object, a hero from the
// shipped template, and stages made in code whose enemies are the shipped slime template.
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/StageData.h"
#include "battle/characters/CharacterFixture.h"
#include "battle/scenery/BattleBackground.h"
#include "battle/scenery/BattleBorder.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle/spawning/BattleRoom.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "core/GameSettings.h"
#include "platform/BoxCollider2D.h"
#include "platform/render/Camera.h"

class BattleFlowTest : public CharacterTest {
protected:
    static constexpr const char* SLIME_GUID = "8b021a61a0fad7bd8352ce9bc2c2580f";

    void SetUp() override
    {
        CharacterTest::SetUp();
        MakeSlimeData();
        // Scroll timings in the derived tests rest on this speed: at 2 units a second, a room
        // distance of 1 takes half a second.
        MakeHeroData().baseSpeed = 2.0f;
        gameSettings = &AssetRegistry::Create<GameSettings>("TestGameSettings");
        battleData = &AssetRegistry::Create<BattleData>("TestBattleData");
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetLocalPosition(Vector3(0, 0, -10));
        cam.AddComponent<Camera>();
    }

    // Each element of aRooms is one room holding its spawn groups, and an empty element makes a
    // room without groups. Stages are numbered by the order of the calls, so the first becomes
    // TestStage1.
    StageData& AddStage(std::vector<std::vector<BattleEnemiesSpawnData>> aRooms, int aIdleLevel = 1)
    {
        auto& stage = AssetRegistry::Create<StageData>("TestStage" + std::to_string(battleData->stageData.size() + 1));
        stage.borderReference.guid = SceneryTemplates::BORDER_GUID;
        stage.idleEnemies.push_back({AssetReference{SLIME_GUID}, aIdleLevel, 1, "slime"});
        for (auto& groups : aRooms) stage.battleEnemies.push_back({"", std::move(groups)});
        battleData->stageData.push_back(&stage);
        return stage;
    }
    // The parameters come in another order than the fields filled below: Group(3, 0, {1, 1}) means
    // three slimes, no delay, an interval of 1 and level 1.
    static BattleEnemiesSpawnData Group(int aCount, float aDelay, Vector2 aInterval, int aLevel = 1)
    {
        return {AssetReference{SLIME_GUID}, aLevel, aCount, aInterval, aDelay, "slime"};
    }

    // Call after the stages exist: components are set up before the battle object wakes.
    void MakeBattle(bool aWithHero = true)
    {
        // Everything is put together dormant so that Settings already holds both data assets when
        // the tree joins the scene.
        auto root = SceneObject::CreateDormant("Game");
        root->AddComponent<Settings>()._references = {battleData, gameSettings};
        root->AddComponent<Game>();
        auto managerObject = SceneObject::CreateDormant("GameManager");
        manager = &managerObject->AddComponent<GameManager>();
        auto battle = SceneObject::CreateDormant("Battle");
        battleMaster = &battle->AddComponent<BattleMaster>();
        background = &battle->AddComponent<BattleBackground>();
        border = &battle->AddComponent<BattleBorder>();
        spawner = &battle->AddComponent<BattleSpawnEnemies>();
        room = &battle->AddComponent<BattleRoom>();
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        game = scene->AddRoot(std::move(root)).GetComponent<Game>();

        SceneObject& battleObject = battleMaster->gameObject();
        battleMaster->enemiesContainer = &SceneObject::Create("Enemies", &battleObject).transform();
        SceneObject& container = SceneObject::Create("Backgrounds", &battleObject);
        SceneObject::Create("Placeholder", &container);
        background->backgroundContainer = &container.transform();
        SceneObject& borderPoint = SceneObject::Create("BorderSpawnPoint", &battleObject);
        borderPoint.transform().SetPosition(Vector3(-40, 380, 0));
        border->borderSpawnPoint = &borderPoint.transform();
        spawner->spawnAreaIdle = &AddArea("SpawnAreaIdle");
        spawner->spawnAreaBattle = &AddArea("SpawnAreaBattle");
        spawner->areaBattleOffset = 120;

        battleMaster->SetStage(1);
        if (aWithHero) {
            hero = &SpawnHero(Vector3(-300, 380, 0));
            battleMaster->AddCharacter(hero);
        }
    }
    // A 100 by 30 box centred at y 380 spans 365 to 395 vertically and 50 to either side.
    // battleMaster must already be set, as its object becomes the parent.
    BoxCollider2D& AddArea(const char* aName)
    {
        SceneObject& area = SceneObject::Create(aName, &battleMaster->gameObject());
        area.transform().SetPosition(Vector3(0, 380, 0));
        BoxCollider2D& collider = area.AddComponent<BoxCollider2D>();
        collider.size = Vector2(100, 30);
        return collider;
    }

    // The order matters: listeners to the stage start must find the Battle state and room 0.
    // Calling it again mid-stage goes back to the first room.
    void StartBattle()
    {
        battleMaster->CallEventChangeBattleState(BattleState::Battle);
        battleMaster->ResetRoom();
        battleMaster->CallEventStartStage();
    }
    // Returns a snapshot, so a test can kill enemies while looping over it. Entries whose object
    // is gone are skipped but, unlike in EnemyObjects, IsDead is not checked.
    std::vector<CharacterMaster*> LiveEnemies() const
    {
        std::vector<CharacterMaster*> out;
        for (const auto& e : battleMaster->Enemies())
            if (e) out.push_back(e.Get());
        return out;
    }
    // Enemy objects standing under the container, listed or not (corpses stay a while, so they do not count).
    int EnemyObjects() const
    {
        int n = 0;
        const SceneObject& container = battleMaster->enemiesContainer->gameObject();
        for (int i = 0; i < container.childCount(); ++i) {
            CharacterMaster* e = container.GetChild(i)->GetComponent<CharacterMaster>();
            if (e && Ref<CharacterMaster>(e) && !e->IsDead()) ++n;
        }
        return n;
    }

    GameSettings* gameSettings = nullptr;
    BattleData* battleData = nullptr;
    BattleBackground* background = nullptr;
    BattleBorder* border = nullptr;
    BattleSpawnEnemies* spawner = nullptr;
    BattleRoom* room = nullptr;
    CharacterMaster* hero = nullptr;
};
