// The shipped board in the main scene: its cells, drop handlers and purchase button, and the first start.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "ui/GameControlPanelView.h"
#include "board/ICanAccept.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "board/MergeMasterRefusal.h"
#include "board/MergeMasterSwapPush.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "app/GameTypes.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ShippedScene.h"

namespace {
// Starts each test with the shipped scene loaded into the fixture's scene, before the test has
// stepped a frame. The base SetUp runs first because the scene it prepares is the one being
// filled, and the content root is set before loading so that sprites named by the scene resolve
// against the shipped content.
class BoardContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Sprites::SetContentRoot(GameApp::DefaultContentDir());
        LoadShippedScene(*scene);
    }
};
} // namespace

TEST_F(BoardContentTest, TheMainSceneHoldsAnEmptyFiveByFiveBoardWithEveryDropHandler)
{
    MergeBoard* board = MergeBoard::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cells().size(), 25u);
    // size() gives the highest cell coordinate, not a count: five cells a side run from 0 to 4.
    EXPECT_EQ(board->size(), Vector2Int(4, 4));
    EXPECT_EQ(board->cells().front()->gameObject().GetName(), "Cell 0x0");
    for (const Ref<Cell>& cell : board->cells()) EXPECT_FALSE(cell->hasItem());

    MergeMaster* master = MergeMaster::Instance();
    ASSERT_NE(master, nullptr);
    // The handlers are counted only after these frames, by which time the push handler has removed
    // itself; with it still there, the count would be seven.
    Step(2);
    std::vector<ICanAccept*> handlers;
    master->GetComponents<ICanAccept>(handlers);
    // Merge, the direct swap (the push handler removed itself), sell, player, empty cell, and last the
    // refusal, which takes nothing.
    EXPECT_EQ(handlers.size(), 6u);
    EXPECT_NE(dynamic_cast<MergeMasterRefusal*>(handlers.back()), nullptr);
    EXPECT_EQ(master->GetComponent<MergeMasterSwapPush>(), nullptr);

    // Preparing the level is what places the first item; until then the loop above finds each cell
    // empty.
    GameManager::Instance()->CallEventPrepareLevel();
    ASSERT_NE(board->cells().front()->item(), nullptr);
    EXPECT_EQ(board->cells().front()->item()->id(), "weapon_1");

    // The purchase is the control panel's Forge button.
    GenerateButton* button = scene->FindObjectOfType<GenerateButton>();
    ASSERT_NE(button, nullptr);
    SceneObject* buy = &button->gameObject();
    EXPECT_EQ(buy->GetName(), "GenerateButton");
    EXPECT_NE(buy->GetComponentInParent<GameControlPanelView>(), nullptr);
    EXPECT_EQ(button->currentPrice(), 500);
    EXPECT_EQ(button->priceText->text, "500");
    // Cell 0 already holds the starting item, so the bought one lands in cell 1, and the price
    // goes up by 60, from 500 to 560.
    buy->GetComponent<Button>()->Click();
    Step(1);
    EXPECT_EQ(board->cells()[1]->item()->id(), "weapon_1");
    EXPECT_EQ(button->currentPrice(), 560);
}
