// Every board action reaches the store as one commit, and that commit holds the whole action: the save a
// kill right after it would leave shows the board, the money and the counters the live game shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "board/BoardFixture.h"
#include "board/GenerateButton.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CommittedStore.h"
#include "support/SavedBoard.h"

namespace {

// Declared ahead because the case's functions take the fixture, while the fixture needs the case
// as its parameter type.
class ActionCommitTest;

// One board action with its expected outcome. What setUp does is part of the starting save; what
// act does must make up exactly one commit. In boardAfter the rows are parted by "|" and the cells
// by spaces, with "." for an empty cell, so cell (3, 2) is the fourth entry of the third row.
struct ActionCase {
    const char* name;
    const char* swapType;
    std::function<void(ActionCommitTest&)> setUp;
    std::function<void(ActionCommitTest&)> act;
    const char* boardAfter;
    int moneyAfter;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const ActionCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class ActionCommitTest : public BoardTest, public ::testing::WithParamInterface<ActionCase> {
public:
    using BoardTest::CellAt;
    using BoardTest::playerCell;
    using BoardTest::recycleCell;
    using BoardTest::Spawn;

    // CanAccept carries the drop out as well as answering whether it is allowed, so calling it is
    // the whole action. The assertions leave just this helper when they fail; the test goes on
    // with the failure recorded.
    void Drop(Item* aDragged, SceneObject& aUnder)
    {
        ASSERT_NE(aDragged, nullptr);
        ASSERT_TRUE(master->CanAccept(&aUnder, *aDragged));
    }
    // The cell must hold an item, as its pointer is followed unchecked.
    SceneObject& ItemAt(int aX, int aY) const { return CellAt(aX, aY).item()->gameObject(); }

    GenerateButton& MakeForgeButton()
    {
        SceneObject& o = MakeUI("Forge", board->gameObject(), {300, 150});
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        Text& text = MakeUI("Price", o, {150, 100}).AddComponent<Text>();
        // Kept inactive until chain and priceText are set, so the button does not come to life
        // half wired.
        o.SetActive(false);
        GenerateButton& button = o.AddComponent<GenerateButton>();
        button.chain = shop;
        button.priceText = &text;
        o.SetActive(true);
        return button;
    }
    void AddHero()
    {
        // The hero keeps a pointer to this data, which is why it is a fixture member and not a
        // local.
        heroData.isPlayer = true;
        CharacterMaster& hero = SceneObject::Create("Hero").AddComponent<CharacterMaster>();
        hero.data = &heroData;
        battle->AddCharacter(Ref<CharacterMaster>(&hero));
    }

    // Not owned: Prefs holds the store, and this pointer lets the test count and inspect its
    // commits.
    CommittedStore* save = nullptr;
    GenerateButton* forge = nullptr;
    CharacterData heroData;
};

TEST_P(ActionCommitTest, TheActionCommitsOnceAndTheCommitHoldsAllOfIt)
{
    const ActionCase& c = GetParam();
    auto store = std::make_unique<CommittedStore>();
    save = store.get();
    // Installed before the content is loaded, so that the board and the money work on this store
    // from the start.
    Prefs::Use(std::move(store));
    LoadContent(c.swapType);
    c.setUp(*this);
    Frames(2);
    // The save matches the board before the action, as after any earlier pause.
    scene->SetPaused(true);
    scene->SetPaused(false);
    // The commits made by the set-up and the pause are dropped, leaving the action's own to be
    // counted.
    save->commits = 0;

    // No frame runs between the action and the checks, so a commit put off to a later frame would
    // fail here.
    c.act(*this);
    EXPECT_EQ(Board(), c.boardAfter);
    EXPECT_EQ(Money(), c.moneyAfter);
    EXPECT_EQ(save->commits, 1);
    const std::unique_ptr<MemoryPrefsStore> committed = save->Committed();
    EXPECT_EQ(SavedBoardText(*committed, *board), LiveBoardText(*board));
    // Money never written restarts at its initial value.
    EXPECT_EQ(committed->GetInt("Money_value", money->initialValue), Money());
    // Nothing the action wrote (counters, charges, timers) waits outside the commit.
    EXPECT_EQ(save->Uncommitted(), std::vector<std::string>{});
    // The animations that follow write nothing more.
    Seconds(1);
    EXPECT_EQ(save->commits, 1);
}

// Money starts at 1000, so a different moneyAfter is the action's price or proceeds: the purchase
// costs 100, and the sales bring 390 for weapon_3 and 50 for weapon_1.
const ActionCase CASES[] = {
    {"Purchase", "Direct",
     [](ActionCommitTest& t) {
         // Takes the first cell, so the bought weapon has to appear in the next one.
         t.Spawn(0, 0, 2);
         t.forge = &t.MakeForgeButton();
     },
     [](ActionCommitTest& t) { t.forge->GetComponent<Button>()->Click(); },
     "weapon_2 weapon_1 . . .|. . . . .|. . . . .|. . . . .|. . . . .", 900},
    {"Merge", "Direct",
     [](ActionCommitTest& t) {
         t.Spawn(0, 0, 2);
         t.Spawn(1, 0, 2);
     },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(1, 0).item(), t.ItemAt(0, 0)); },
     "weapon_3 . . . .|. . . . .|. . . . .|. . . . .|. . . . .", 1000},
    {"Swap", "Direct",
     [](ActionCommitTest& t) {
         t.Spawn(0, 0, 1);
         t.Spawn(4, 4, 3);
     },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(0, 0).item(), t.ItemAt(4, 4)); },
     "weapon_3 . . . .|. . . . .|. . . . .|. . . . .|. . . . weapon_1", 1000},
    {"PushToTheNearestEmptyCell", "Push",
     [](ActionCommitTest& t) {
         // The four cells beside (2, 2) are equally near and empty; the pushed weapon is expected
         // in the upper one, (2, 1).
         t.Spawn(0, 0, 1);
         t.Spawn(2, 2, 3);
     },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(0, 0).item(), t.ItemAt(2, 2)); },
     ". . . . .|. . weapon_3 . .|. . weapon_1 . .|. . . . .|. . . . .", 1000},
    {"MoveToAnEmptyCell", "Direct", [](ActionCommitTest& t) { t.Spawn(1, 1, 4); },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(1, 1).item(), t.CellAt(3, 2).gameObject()); },
     ". . . . .|. . . . .|. . . weapon_4 .|. . . . .|. . . . .", 1000},
    {"SaleOnTheRecycleCell", "Direct",
     [](ActionCommitTest& t) {
         // A second item stays behind, unlike in the next sale, which leaves an empty board to be
         // saved.
         t.Spawn(0, 0, 1);
         t.Spawn(2, 2, 3);
     },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(2, 2).item(), *t.recycleCell); },
     "weapon_1 . . . .|. . . . .|. . . . .|. . . . .|. . . . .", 1390},
    {"SaleOfTheOnlyItem", "Direct", [](ActionCommitTest& t) { t.Spawn(3, 0, 1); },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(3, 0).item(), *t.recycleCell); },
     ". . . . .|. . . . .|. . . . .|. . . . .|. . . . .", 1050},
    {"EquipOnThePlayerCell", "Direct",
     [](ActionCommitTest& t) {
         // Equipping needs a player character in the battle; the item then leaves the board and
         // the money is unchanged.
         t.AddHero();
         t.Spawn(4, 0, 2);
     },
     [](ActionCommitTest& t) { t.Drop(t.CellAt(4, 0).item(), *t.playerCell); },
     ". . . . .|. . . . .|. . . . .|. . . . .|. . . . .", 1000},
    {"ContainerTap", "Direct",
     [](ActionCommitTest& t) {
         t.Spawn(2, 2, 1, ItemState::Active, "crate");
         t.CellAt(2, 2).item()->CallEventClick();  // the first tap only selects
     },
     [](ActionCommitTest& t) { t.CellAt(2, 2).item()->CallEventClick(); },
     ". . . . .|. . weapon_1 . .|. . crate_1 . .|. . . . .|. . . . .", 1000},
};

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EveryBoardAction, ActionCommitTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ActionCase>& aInfo) { return aInfo.param.name; });

} // namespace
