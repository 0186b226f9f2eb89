#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "battle/BattleMaster.h"
#include "battle/BattleStage.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "ui/TemplateInstance.h"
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
        SceneObject& slot = MakeUI("ControlPanel", canvas->gameObject());
        slot.SetActive(false);
        slot.AddComponent<TemplateInstance>().path = "UI/GameControlPanelView/GameControlPanelView";
        slot.SetActive(true);

        BattleData& data = MakeBattleData(5);
        auto root = SceneObject::CreateDormant("Game");
        root->AddComponent<Settings>()._references = {&data};
        root->AddComponent<Game>().canvas = canvas;
        auto managerObject = SceneObject::CreateDormant("GameManager");
        manager = &managerObject->AddComponent<GameManager>();
        auto battle = SceneObject::CreateDormant("Battle");
        master = &battle->AddComponent<BattleMaster>();
        stage = &battle->AddComponent<BattleStage>();
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        game = &scene->AddRoot(std::move(root)).GetComponent<Game>()->gameObject();
        panel = game->GetComponent<Game>()->menu().Get<GameControlPanelController>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->view(), nullptr);
    }
    bool MergeShown() const { return panel->view()->mergeModePanel->gameObject().activeSelf(); }
    bool BattleShown() const { return panel->view()->battleModePanel->gameObject().activeSelf(); }

    SceneObject* game = nullptr;
    GameManager* manager = nullptr;
    BattleMaster* master = nullptr;
    BattleStage* stage = nullptr;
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

    Push(InputEventType::PointerDown, PointerAt(*panel->view()->battleButton));
    Push(InputEventType::PointerUp, PointerAt(*panel->view()->battleButton));
    Step();
    EXPECT_EQ(master->BattleState(), BattleState::Battle);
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
    EXPECT_EQ(SaveBoxLoader::Load().stage, 4);
}
