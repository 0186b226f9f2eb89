// The merge board of the real game played through the input queue only: buying until the board is full,
// swapping two different items, and selling on the recycle cell.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/RecycleCell.h"
#include "core/Game.h"
#include "platform/AudioSource.h"
#include "platform/ui/Button.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {
class BoardScenario : public PlayedGame {
protected:
    // Between battles (a stage-2 save), where the Forge button is on the panel.
    void BootAndSettle()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
        ASSERT_NE(panel, nullptr);
        forge = panel->GetGenerateButton();
        board = MergeBoard::Instance();
        ASSERT_TRUE(forge && board);
        ASSERT_TRUE(forge->gameObject().activeInHierarchy());
    }
    // Between battles with money to spend: two purchases merged into a level 2 in cell 1, then a level 1
    // bought into cell 0.
    void BootWithALevelTwoBesideALevelOne()
    {
        ASSERT_NO_FATAL_FAILURE(BootAndSettle());
        GameManager::Instance()->CallEventMoneyChange(1'000);
        Run(1);
        const auto& cells = board->cells();
        Tap(forge->gameObject());
        Run(40);
        Drag(cells[0]->gameObject(), cells[1]->gameObject());
        Tap(forge->gameObject());
        Run(40);
        ASSERT_TRUE(cells[0]->item() && cells[1]->item());
        ASSERT_EQ(cells[0]->item()->level, 1);
        ASSERT_EQ(cells[1]->item()->level, 2);
    }
    int Items() const
    {
        int n = 0;
        for (const Ref<Cell>& cell : board->cells()) n += cell->item() ? 1 : 0;
        return n;
    }
    int BuySounds() const
    {
        std::vector<AudioSource*> sources;
        app->scene().FindObjectsOfType(sources);
        int n = 0;
        for (const AudioSource* s : sources)
            if (s->clip() && s->clip()->name() == "buy" && s->isPlaying()) ++n;
        return n;
    }

    Button* forge = nullptr;
    MergeBoard* board = nullptr;
};

TEST_F(BoardScenario, BuyingFillsTheBoardAtRisingPricesAndAFullBoardRefusesQuietly)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    GameManager::Instance()->CallEventMoneyChange(1'000'000);
    Run(1);
    ASSERT_EQ(Items(), 1);
    // The idle income keeps paying meanwhile; purchases are the charges.
    std::vector<int> charges;
    listening += GameManager::Instance()->EventMoneyChange.Connect([&charges](int aDelta) {
        if (aDelta < 0) charges.push_back(-aDelta);
    });
    std::vector<int> expected;
    for (int bought = 1; bought < 25; ++bought) {
        SCOPED_TRACE(bought);
        Tap(forge->gameObject());
        EXPECT_EQ(Items(), bought + 1);
        EXPECT_GE(BuySounds(), 1);
        expected.push_back(static_cast<int>(std::lround(500 * std::pow(1.12, bought - 1))));
        Run(40);  // the bought item lands
    }
    EXPECT_EQ(charges, expected);
    EXPECT_TRUE(board->IsFull());
    Run(60);
    ASSERT_EQ(BuySounds(), 0);
    Tap(forge->gameObject());
    EXPECT_EQ(charges.size(), expected.size());
    EXPECT_EQ(BuySounds(), 0);
    EXPECT_EQ(Items(), 25);
}

TEST_F(BoardScenario, ADragOntoADifferentItemSwapsAndOntoTheRecycleCellSellsForATenth)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootWithALevelTwoBesideALevelOne());
    const auto& cells = board->cells();

    Drag(cells[0]->gameObject(), cells[1]->gameObject());
    ASSERT_TRUE(cells[0]->item() && cells[1]->item());
    EXPECT_EQ(cells[0]->item()->level, 2);
    EXPECT_EQ(cells[1]->item()->level, 1);

    std::vector<std::string> events;
    listening += board->EventItemRemoved.Connect([&events] { events.push_back("removed"); });
    listening += board->EventBoardChanged.Connect([&events] { events.push_back("changed"); });
    RecycleCell* recycle = app->scene().FindObjectOfType<RecycleCell>();
    ASSERT_NE(recycle, nullptr);
    std::vector<int> paid;  // the income may pay in the same frames
    listening += GameManager::Instance()->EventMoneyChange.Connect([&paid](int aDelta) { paid.push_back(aDelta); });
    Drag(cells[0]->gameObject(), recycle->gameObject());
    EXPECT_FALSE(cells[0]->hasItem());
    EXPECT_NE(std::find(paid.begin(), paid.end(), 560), paid.end());  // a tenth of the level-2 weapon's 5600
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "removed");
    EXPECT_EQ(events[1], "changed");
}
TEST_F(BoardScenario, AShortPressIsATapAndAPressOfThreeTenthsIsALongPress)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    Item* item = board->cells().front()->item();
    ASSERT_NE(item, nullptr);
    int longPresses = 0;
    listening += item->EventLongClick.Connect(item, [&longPresses] { ++longPresses; });
    const Vector2 at = PointOf(item->gameObject());
    struct Press {
        int frames;  // held at 60 fps
        bool tap;
    };
    for (const Press p : {Press{6, true}, Press{17, true}, Press{19, false}, Press{60, false}}) {
        SCOPED_TRACE(p.frames);
        board->SelectCell(nullptr);
        const int before = longPresses;
        finger.Tap(at, p.frames);
        Run(2);
        EXPECT_EQ(board->selectedCell() != nullptr, p.tap);
        EXPECT_EQ(longPresses - before, p.tap ? 0 : 1);
    }
}
// The same game with the push rule: a copy of the content with swapType Push.
TEST_F(BoardScenario, WithThePushRuleADragOntoAnotherItemPushesItToTheNearestEmptyCell)
{
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    fs::copy(FB_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    {
        std::ifstream in(content / "data" / "GameSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string direct = "\"swapType\": \"Direct\"";
        ASSERT_NE(json.find(direct), std::string::npos);
        json.replace(json.find(direct), direct.size(), "\"swapType\": \"Push\"");
        std::ofstream(content / "data" / "GameSettings.json") << json;
    }
    options.contentDir = content.string();
    ASSERT_NO_FATAL_FAILURE(BootWithALevelTwoBesideALevelOne());
    const auto& cells = board->cells();

    // The level 1 takes cell 1; the level 2 it lands on is pushed to the empty cell nearest to it (cell 2).
    Drag(cells[0]->gameObject(), cells[1]->gameObject());
    ASSERT_TRUE(cells[1]->item() && cells[2]->item());
    EXPECT_EQ(cells[1]->item()->level, 1);
    EXPECT_EQ(cells[2]->item()->level, 2);
    EXPECT_FALSE(cells[0]->hasItem());
}
} // namespace
