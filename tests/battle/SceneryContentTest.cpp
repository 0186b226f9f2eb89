/*
 * Checks the shipped content itself: the data directory and the main scene are loaded as they are,
 * and the tests compare them with the constants in SceneryTemplates and with the spawner's resting
 * state. An edit to the content files can therefore fail these tests without a change in code.
 * SetUp() loads the assets first, then the scene, and takes the battle data from the Settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/StageBorder.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "core/Settings.h"
#include "platform/BoxCollider2D.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/Transform.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {
class SceneryContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A store in memory gives the test an empty save and leaves no file behind.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        RegisterGameTypes();
        const std::string content = GameApp::DefaultContentDir();
        // The types come before the documents that name them, and the assets before the scene that
        // refers to them. The battle data is fetched last, through the Settings.
        AssetRegistry::LoadDirectory(content + "/data");
        SceneLoader::LoadFile(*scene, content + "/scenes/main.json");
        data = Settings::GetReference<BattleData>();
    }
    const BattleData* data = nullptr;
};
} // namespace

TEST_F(SceneryContentTest, EveryStagesBorderIsTheBarricadeOnTheBorderLayerAndEveryPictureIsAScreenWide)
{
    ASSERT_NE(data, nullptr);
    // Stages are numbered from 1, so the last one is StageCount() itself. The prototype is
    // inspected directly and no border is spawned.
    for (int stage = 1; stage <= data->StageCount(); ++stage) {
        const SceneObject* proto = data->GetStage(stage)->borderReference.Prototype();
        ASSERT_NE(proto, nullptr) << "stage " << stage;
        EXPECT_NE(proto->GetComponent<StageBorder>(), nullptr);
        EXPECT_NE(proto->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_EQ(proto->layer, SceneryTemplates::BORDER_LAYER);
        const SpriteRenderer* art = proto->GetComponentInChildren<SpriteRenderer>(true);
        ASSERT_TRUE(art && art->sprite);
        EXPECT_EQ(art->sprite->path(), "battle/border");
    }

    ASSERT_EQ(data->backgrounds.size(), 3u);
    std::vector<Task<const Sprite*>> loads;
    // The loads are started together and their tasks kept, so two frames must be enough for the
    // whole set.
    for (const AssetReference& picture : data->backgrounds) loads.push_back(SpriteAssets::LoadAsync(picture));
    Step(2);
    for (auto& load : loads) {
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        ASSERT_NE(load.Result(), nullptr);
        EXPECT_FLOAT_EQ(load.Result()->size().x, SceneryTemplates::BACKGROUND_DISTANCE);
    }
    // Picture width and room distance are held to the same constant, so a change to one without
    // the other fails here.
    EXPECT_FLOAT_EQ(data->roomMoveDistance, SceneryTemplates::BACKGROUND_DISTANCE);
}

TEST_F(SceneryContentTest, TheShippedSpawnerWaitsAtTheRightEdgeAndSendsNobodyWhileThereIsNoHero)
{
    auto* master = scene->FindObjectOfType<BattleMaster>();
    auto* spawner = scene->FindObjectOfType<BattleSpawnEnemies>();
    ASSERT_TRUE(master && spawner);
    ASSERT_TRUE(spawner->spawnAreaIdle && spawner->spawnAreaBattle);
    ASSERT_TRUE(master->PlayerCharacters().empty());

    GameManager::Instance()->CallEventPrepareLevel();
    Step(120);
    EXPECT_EQ(master->BattleState(), BattleState::Idle);
    // The master's list and the container's children are both checked, so an enemy that was made
    // but not listed would be noticed.
    EXPECT_TRUE(master->Enemies().empty());
    EXPECT_EQ(master->enemiesContainer->childCount(), 0);
    EXPECT_FLOAT_EQ(spawner->spawnAreaIdle->transform().position().x, 540.0f);
    // The expected place uses the spawner's own offset, so tuning that offset in the content does
    // not break the test.
    EXPECT_FLOAT_EQ(spawner->spawnAreaBattle->transform().position().x, 540.0f + spawner->areaBattleOffset);
}
