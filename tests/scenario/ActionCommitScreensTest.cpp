// The actions made through the shipped screens each reach the store as one commit that holds all of the
// action: a weapon and a supply bought in the shop, a sale with the panel's sell button, a weapon handed to
// the hero on the player cell. The save a kill right after the action would leave matches the live game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "board/Cell.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "economy/ConsumableData.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "support/CommittedStore.h"
#include "support/PlayedGame.h"
#include "support/SavedBoard.h"
#include "support/SeedSave.h"
#include "ui/BoardController.h"
#include "ui/BoardView.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "ui/ShopView.h"

namespace {

class ActionCommitScreens;

struct ScreenAction {
    const char* name;
    // Brings the screen to the moment before the action; the action is one tap or one drag.
    std::function<void(ActionCommitScreens&)> prepare;
    std::function<void(ActionCommitScreens&)> act;
    int itemsAfter;
    int moneyChange;
};

void PrintTo(const ScreenAction& aAction, std::ostream* aOut) { *aOut << aAction.name; }

class ActionCommitScreens : public PlayedGame, public ::testing::WithParamInterface<ScreenAction> {
public:
    using PlayedGame::finger;
    using PlayedGame::Run;
    using PlayedGame::Tap;
    using PlayedGame::PointOf;

    Game& game() const { return *app->scene().FindObjectOfType<Game>(); }
    ShopController& Shop() const { return *game().menu().Get<ShopController>(); }
    GameControlPanelView& Panel() const { return *game().menu().Get<GameControlPanelController>()->view(); }
    BoardView& BoardPanel() const { return *game().menu().Get<BoardController>()->view(); }
    static Cell& FirstCell() { return *MergeBoard::Instance()->cells().front().Get(); }
    SceneObject& PlayerCell() const { return *app->scene().Find("BoardCanvas/PlayerCell"); }
    void OpenShop()
    {
        Tap(Panel().shopButton->gameObject());
        Run(30);
    }
    static int Items()
    {
        int n = 0;
        for (const Ref<Cell>& cell : MergeBoard::Instance()->cells()) n += cell->item() ? 1 : 0;
        return n;
    }
};

TEST_P(ActionCommitScreens, TheActionCommitsOnceAndTheCommitHoldsAllOfIt)
{
    const ScreenAction& action = GetParam();
    // Idle between battles, so the board and its panel take input; money for everything on sale.
    SeedSave(dir / "data", {{"stage", 2}, {"Money_value", 100'000}});
    BootPastTheStart();
    ASSERT_EQ(Items(), 1) << "the installation's first item";
    action.prepare(*this);
    Run(40);

    // From here on a kill would leave only what is committed.
    auto store = std::make_unique<CommittedStore>(Prefs::Store());
    CommittedStore& save = *store;
    Prefs::Use(std::move(store));
    const int moneyBefore = Money();
    action.act(*this);

    EXPECT_EQ(Items(), action.itemsAfter);
    EXPECT_EQ(Money(), moneyBefore + action.moneyChange);
    EXPECT_EQ(save.commits, 1);
    const std::unique_ptr<MemoryPrefsStore> committed = save.Committed();
    EXPECT_EQ(SavedBoardText(*committed, *MergeBoard::Instance()), LiveBoardText(*MergeBoard::Instance()));
    EXPECT_EQ(committed->GetInt("Money_value", -1), Money());
    // Nothing the action wrote waits outside the commit.
    EXPECT_EQ(save.Uncommitted(), std::vector<std::string>{});
}

const ScreenAction ACTIONS[] = {
    {"ShopWeapon", [](ActionCommitScreens& t) { t.OpenShop(); },
     [](ActionCommitScreens& t) { t.finger.Tap(t.PointOf(t.Shop().view()->weaponItems.front()->button->gameObject())); }, 2,
     -500},
    {"ShopSupply",
     [](ActionCommitScreens& t) {
         t.OpenShop();
         t.Tap(t.Shop().view()->consumablesToggle->gameObject());
     },
     [](ActionCommitScreens& t) {
         ShopItem& heal = *t.Shop().view()->consumablesItems.front();
         ASSERT_EQ(heal.consumableData()->price, 400);
         t.finger.Tap(t.PointOf(heal.button->gameObject()));
     },
     1, -400},
    {"SellButton", [](ActionCommitScreens& t) { t.Tap(t.FirstCell().gameObject()); },
     [](ActionCommitScreens& t) { t.finger.Tap(t.PointOf(t.BoardPanel().buttonSell->gameObject())); }, 0, 50},
    {"HandToTheHero", [](ActionCommitScreens&) {},
     [](ActionCommitScreens& t) { t.finger.Drag(t.PointOf(t.FirstCell().gameObject()), t.PointOf(t.PlayerCell())); }, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(ThroughTheScreens, ActionCommitScreens, ::testing::ValuesIn(ACTIONS),
                         [](const ::testing::TestParamInfo<ScreenAction>& aInfo) { return aInfo.param.name; });

} // namespace
