/*
 * Runs the battle objects and the shipped control panel together, without booting the whole game,
 * to check that they stay in step. A test saves a stage, has the manager prepare the level, then
 * starts the battle by a pointer press or a direct call. What follows is driven by events raised
 * on the battle master, and is read back from the panels, the progress strip and the save. The
 * save must be written before the level is prepared, since the stage comes from it.
 */
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "battle/BattleMaster.h"
#include "battle/BattleStage.h"
#include "battle/BattleStageProgress.h"
#include "battle/CharacterData.h"
#include "battle/StageRoomPoint.h"
#include "platform/ui/Image.h"
#include "ui/InGameController.h"
#include "ui/StageProgress.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "app/GameTypes.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "ui/TemplateInstance.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/kit/ViewStyle.h"
#include "ui/widgets/WidgetFixture.h"

namespace {
// The game's flow objects with the shipped panel standing under the canvas, as the main scene has them.
class ControlPanelBattle : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        RegisterGameTypes();
        ViewStyle::SetContentRoot(FB_SOURCE_DIR "/content");
        UIAnimationPresets::LoadDirectory(FB_SOURCE_DIR "/content/ui-animations");
        SceneObject& slot = MakeUI("ControlPanel", canvas->gameObject());
        // The slot is off while the component is added and given its path, so the template is
        // already named when the slot comes on.
        slot.SetActive(false);
        slot.AddComponent<TemplateInstance>().path = "UI/GameControlPanelView/GameControlPanelView";
        slot.SetActive(true);

        BattleData& data = MakeBattleData(5);
        // The three objects are built dormant and joined into one tree first, so the components
        // find their settings, canvas and siblings in place when AddRoot brings the tree into the
        // scene.
        auto root = SceneObject::CreateDormant("Game");
        root->AddComponent<Settings>()._references = {&data};
        root->AddComponent<Game>().canvas = canvas;
        auto managerObject = SceneObject::CreateDormant("GameManager");
        manager = &managerObject->AddComponent<GameManager>();
        auto battle = SceneObject::CreateDormant("Battle");
        master = &battle->AddComponent<BattleMaster>();
        stage = &battle->AddComponent<BattleStage>();
        progress = &battle->AddComponent<BattleStageProgress>();
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        // The unique pointer is moved into the scene here, so from now on the tree is reached
        // through plain pointers that the scene keeps valid.
        game = &scene->AddRoot(std::move(root)).GetComponent<Game>()->gameObject();
        panel = game->GetComponent<Game>()->menu().Get<GameControlPanelController>();
        // Without the panel or its view every check below would dereference null, so setting up
        // stops here.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->view(), nullptr);
    }
    // Reads the panel's own switch, not its alpha, so a panel still fading out counts as shown.
    bool MergeShown() const { return panel->view()->mergeModePanel->gameObject().activeSelf(); }
    bool BattleShown() const { return panel->view()->battleModePanel->gameObject().activeSelf(); }

    SceneObject* game = nullptr;
    GameManager* manager = nullptr;
    BattleMaster* master = nullptr;
    BattleStage* stage = nullptr;
    BattleStageProgress* progress = nullptr;
    GameControlPanelController* panel = nullptr;
};
} // namespace

TEST_F(ControlPanelBattle, TheBattleButtonStartsABattleAndThePanelsFollowTheBattleState)
{
    SaveBox saved;
    saved.stage = 3;
    SaveBoxLoader::Write(saved);
    manager->CallEventPrepareLevel();
    Frames(2);
    ASSERT_EQ(master->BattleState(), BattleState::Idle);
    EXPECT_TRUE(MergeShown());
    EXPECT_FALSE(BattleShown());

    // The press goes through the input queue, so it also proves that the button can be hit where
    // it stands; Click() would skip that.
    Push(InputEventType::PointerDown, PointerAt(*panel->view()->battleButton));
    Push(InputEventType::PointerUp, PointerAt(*panel->view()->battleButton));
    Step();
    EXPECT_EQ(master->BattleState(), BattleState::Battle);
    // Rooms count from 0, while stages count from 1.
    EXPECT_EQ(master->Room(), 0);
    Frames(2);
    EXPECT_TRUE(BattleShown());
    EXPECT_FALSE(MergeShown());
    EXPECT_FLOAT_EQ(panel->view()->battleModePanel->alpha, 1.0f);

    // The stage is won: back to the merge board.
    master->CallEventStageCompleted();
    Frames(2);
    EXPECT_EQ(master->BattleState(), BattleState::Idle);
    EXPECT_TRUE(MergeShown());
    EXPECT_FALSE(BattleShown());
    // Winning stage 3 must reach the save as well as the screen: a fresh load gives 4.
    EXPECT_EQ(SaveBoxLoader::Load().stage, 4);
}

TEST_F(ControlPanelBattle, TheStripGetsOneMarkerPerRoomFollowsTheScrollAndOpensClearedRooms)
{
    Subscriptions listening;
    // A strip of the in-game screen, as its template would carry it.
    InGameController* inGame = game->GetComponent<Game>()->menu().Get<InGameController>();
    ASSERT_NE(inGame, nullptr);
    ASSERT_NE(inGame->view(), nullptr);
    SceneObject& stripObject = MakeUI("Strip", canvas->gameObject(), {600, 40});
    // Kept off until its fields are filled in, so the strip does not wake with an empty container
    // or template.
    stripObject.SetActive(false);
    Image& fill = MakeUI("Fill", stripObject, {600, 40}).AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    SceneObject& rooms = MakeUI("Rooms", stripObject);
    SceneObject& point = MakeUI("Point", stripObject);
    auto& marker = point.AddComponent<StageRoomPoint>();
    // The template marker stays hidden itself; the strip makes its points from it.
    point.SetActive(false);
    auto& strip = stripObject.AddComponent<StageProgress>();
    strip.fillImage = &fill;
    strip.roomsContainer = &rooms.transform();
    strip.stageRoomPointTemplate = &marker;
    stripObject.SetActive(true);
    inGame->view()->stageProgress = &strip;

    auto& hero = AssetRegistry::Create<CharacterData>("TestHero");
    hero.baseSpeed = 2;
    // This is the asset made in SetUp, found again by name, so the changes below reach the battle
    // objects that refer to it.
    BattleData& data = *AssetRegistry::Find<BattleData>("TestBattle");
    // Index 2 is stage 3. Only its first room gets an icon of its own, so the second has to fall
    // back to the default icon set below.
    data.stageData[2]->battleEnemies[0].roomIcon = "ui/star";
    data.roomMoveDistance = 1;
    data.defaultRoomIcon = "ui/stage_node_done";
    progress->heroData = &hero;
    // A distance of 1 at a speed of 2 takes 0.5 s.
    EXPECT_FLOAT_EQ(progress->RoomMoveDuration(), 0.5f);

    SaveBox saved;
    saved.stage = 3;
    SaveBoxLoader::Write(saved);
    int prepared = 0;
    listening += manager->EventLevelPrepared.Connect([&prepared] { ++prepared; });
    manager->CallEventPrepareLevel();
    // Preparing takes some frames, so this waits for the event, with a limit of ten frames so that
    // a failure ends the test instead of hanging it.
    for (int frame = 0; frame < 10 && prepared == 0; ++frame) Frames(1);  // the hero is sent for first
    ASSERT_EQ(prepared, 1);
    ASSERT_EQ(master->Stage(), 3);
    // A leftover value, so the 0 checked below can only come from a reset at the start of the
    // battle.
    fill.fillAmount = 0.7f;
    stage->StartBattle();
    ASSERT_EQ(strip.points().size(), 2u);  // two rooms a stage
    EXPECT_EQ(strip.points()[0]->openRoomSprite(), Sprites::Get("ui/star"));
    EXPECT_EQ(strip.points()[1]->openRoomSprite(), Sprites::Get("ui/stage_node_done"));
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.0f);
    Frames(2);
    // Two rooms split the strip into three equal legs, so reaching the first room fills one third.
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f / 3.0f);  // to the first room while the scenery scrolls
    // Arriving at a room does not open its marker; clearing the room does, and only that room's.
    EXPECT_FALSE(strip.points()[0]->opened());

    master->CallEventRoomCompleted();
    EXPECT_TRUE(strip.points()[0]->opened());
    EXPECT_FALSE(strip.points()[1]->opened());
}
