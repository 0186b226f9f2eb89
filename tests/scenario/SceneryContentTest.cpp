/*
 * Checks the shipped scenery data, then the spawner that uses it in the running game. The first
 * test loads the shipped scene and reads the stage borders and background pictures straight from
 * the battle data. The second boots the whole game on a seeded save, samples the battle master's
 * enemy list after each watched frame and keeps the place where an enemy was first seen, to
 * compare it with a spawn area's bounds. Order matters there: idle enemies are gathered first, the
 * battle button is tapped next, and the same list then keeps growing, so that only newcomers count
 * as the room's waves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/StageBorder.h"
#include "battle/StageData.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "core/Game.h"
#include "core/GameApp.h"
#include "app/GameTypes.h"
#include "core/Settings.h"
#include "platform/BoxCollider2D.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Rect.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "support/ShippedScene.h"

namespace {
class SceneryContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the next line already dereferences the scene.
        EngineTest::SetUp();
        LoadShippedScene(*scene);
        // Looked up only once the scene is loaded; a failed lookup stays null and the test asserts
        // on it before reading a stage.
        data = Settings::GetReference<BattleData>();
    }
    const BattleData* data = nullptr;
};
} // namespace

TEST_F(SceneryContentTest, EveryStagesBorderIsTheBarricadeOnTheBorderLayerAndEveryPictureIsAScreenWide)
{
    ASSERT_NE(data, nullptr);
    // Stages are numbered from 1, so the loop includes StageCount() itself.
    for (int stage = 1; stage <= data->StageCount(); ++stage) {
        // The prototype itself is inspected, so no border has to be spawned and no battle started.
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
    // The loads are all started before the engine steps, so the same two steps serve the three
    // pictures; the tasks are kept because their results are read afterwards.
    std::vector<Task<const Sprite*>> loads;
    for (const AssetReference& picture : data->backgrounds) loads.push_back(SpriteAssets::LoadAsync(picture));
    Step(2);
    for (auto& load : loads) {
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        ASSERT_NE(load.Result(), nullptr);
        EXPECT_FLOAT_EQ(load.Result()->size().x, SceneryTemplates::BACKGROUND_DISTANCE);
    }
    // One room's scroll is exactly one picture wide, the same constant as the widths above;
    // changing only one of them breaks this match.
    EXPECT_FLOAT_EQ(data->roomMoveDistance, SceneryTemplates::BACKGROUND_DISTANCE);
}

namespace {
// The booted game, between battles (a stage-2 save), with its own hero and the shipped spawner.
class ShippedSpawner : public PlayedGame {
protected:
    // The enemies listed so far, each with where it was first seen (the frame it joined, before it walks).
    struct Sighting {
        // A handle and not a raw pointer: an enemy can be destroyed while its sighting stays
        // listed, and Get() then gives null.
        Ref<CharacterMaster> enemy;
        Vector3 at;
    };
    // Call it after each single frame, or an enemy will have walked before its place is noted. It
    // only appends, so earlier indexes stay valid, which the wave count below relies on.
    static void Watch(BattleMaster& aMaster, std::vector<Sighting>& aSeen)
    {
        for (const Ref<CharacterMaster>& e : aMaster.Enemies()) {
            CharacterMaster* enemy = e.Get();
            if (!enemy) continue;
            // Enemies are told apart by identity, not by place or name; a sighting whose enemy is
            // gone holds null and cannot match a live one.
            const bool known = std::any_of(aSeen.begin(), aSeen.end(), [enemy](const Sighting& s) { return s.enemy.Get() == enemy; });
            if (!known) aSeen.push_back({e, enemy->transform().position()});
        }
    }
    // Within the area, give or take the first frame's steps.
    static bool Inside(const BoxCollider2D& aArea, Vector3 aAt)
    {
        const Rect r = aArea.WorldBounds();
        // In world units on each side: an area from x 100 to 140 would accept 90 to 150.
        constexpr float slack = 10.0f;
        return aAt.x >= r.xMin() - slack && aAt.x <= r.xMax() + slack && aAt.y >= r.yMin() - slack && aAt.y <= r.yMax() + slack;
    }
};
} // namespace

TEST_F(ShippedSpawner, BetweenBattlesOneIdleEnemyAtATimeWalksInFromTheRightEdgeAndAStartedRoomSendsItsWaves)
{
    Subscriptions listening;
    // The save has to be on disk before Boot reads it.
    SeedSave(dir / "data", {{"stage", 2}});
    Boot();
    auto* master = app->scene().FindObjectOfType<BattleMaster>();
    auto* spawner = app->scene().FindObjectOfType<BattleSpawnEnemies>();
    Game* game = app->scene().FindObjectOfType<Game>();
    ASSERT_TRUE(master && spawner && game && game->hasMenu());
    ASSERT_TRUE(spawner->spawnAreaIdle && spawner->spawnAreaBattle && master->battleData());
    // Watched from the first frame: the first idle enemy comes as soon as the hero stands.
    std::vector<Sighting> idle;
    std::size_t most = 0;
    // Five seconds at 60 frames a second, 300 frames, run singly so that Watch sees each of them.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Run(1);
        Watch(*master, idle);
        // The peak is kept, not the last size, so two enemies together for even one frame would
        // show.
        most = std::max(most, master->Enemies().size());
    }
    // The watching itself must not have started a fight, and the seeded stage must have been taken
    // up.
    ASSERT_EQ(master->BattleState(), BattleState::Idle);
    ASSERT_EQ(master->Stage(), 2);
    ASSERT_FALSE(master->PlayerCharacters().empty());
    const CharacterMaster* hero = master->PlayerCharacters()[0].Get();
    ASSERT_NE(hero, nullptr);

    // The areas stand at the right edge of the screen, the battle one further out.
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The pixel column at the screen's full width, turned into world units; only x is used.
    const float edge = camera->ScreenToWorldPoint(Vector3(static_cast<float>(Screen::width()), 0, 0)).x;
    EXPECT_NEAR(spawner->spawnAreaIdle->transform().position().x, edge, 0.5f);
    EXPECT_NEAR(spawner->spawnAreaBattle->transform().position().x, edge + spawner->areaBattleOffset, 0.5f);
    // With the hero left of the edge, a falling x means walking towards the hero, which the walker
    // check below builds on.
    EXPECT_GT(edge, hero->transform().position().x);

    ASSERT_FALSE(idle.empty()) << "no idle enemy came";
    EXPECT_EQ(most, 1u);  // one at a time
    for (const Sighting& s : idle) EXPECT_TRUE(Inside(*spawner->spawnAreaIdle, s.at)) << s.at.x << ", " << s.at.y;
    // The first enemy may already be gone after five seconds; its direction is then not checked.
    if (const CharacterMaster* walker = idle.front().enemy.Get()) {
        EXPECT_LT(walker->transform().position().x, idle.front().at.x);  // on its way to the hero
    }

    // The battle button: the scenery scrolls to the first room, whose groups then come from the battle area.
    const StageData* stage = master->battleData()->GetStage(2);
    ASSERT_TRUE(stage && !stage->battleEnemies.empty());
    // Groups of 2 and 3 enemies, for example, make 5 expected from the first room.
    int expected = 0;
    for (const BattleEnemiesSpawnData& group : stage->battleEnemies[0].enemies) expected += group.count;
    // With nothing expected the wave loop would not run, and the final count would pass as 0
    // equals 0.
    ASSERT_GT(expected, 0);
    int roomsStarted = 0;
    // Connected before the tap, so the first room's start cannot be missed.
    listening += master->EventStartRoom.Connect([&roomsStarted] { ++roomsStarted; });
    GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
    ASSERT_TRUE(panel && panel->view() && panel->view()->battleButton);
    Tap(panel->view()->battleButton->gameObject());
    ASSERT_EQ(master->BattleState(), BattleState::Battle);
    // Waits up to ten seconds for the scroll, and stops on the frame that starts the room.
    for (int frame = 0; frame < 10 * 60 && roomsStarted == 0; ++frame) Run(1);
    ASSERT_EQ(roomsStarted, 1) << "the first room never started";

    std::vector<Sighting> waves;
    // The room's groups spawn over their delays and intervals; stop once the last has come.
    for (int frame = 0; frame < 40 * 60 && roomsStarted == 1 && static_cast<int>(waves.size()) < expected; ++frame) {
        Run(1);
        // With 4 sightings known and 2 added by Watch, indexes 4 and 5 are copied to the waves;
        // enemies already seen while idle are not counted again.
        const std::size_t known = idle.size();
        Watch(*master, idle);
        waves.insert(waves.end(), idle.begin() + static_cast<std::ptrdiff_t>(known), idle.end());
    }
    // Equality also catches a last frame that brought more enemies than the room's total.
    EXPECT_EQ(static_cast<int>(waves.size()), expected);
    for (const Sighting& s : waves) EXPECT_TRUE(Inside(*spawner->spawnAreaBattle, s.at)) << s.at.x << ", " << s.at.y;
}
