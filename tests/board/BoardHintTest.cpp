// The merge hint on a live board: which pair it picks, and when its wait starts, stops and repeats.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/MergeBoardHelpHighlight.h"

namespace {

// One item to place: its cell, its level counted from 1, its state and its chain. The default lets
// a row such as {0, 0, 5, A} leave out the chain and mean a weapon.
struct Placed {
    int x, y, level;
    ItemState state;
    const char* chain = "weapon";
};

// Adds the hint component to the finished board and records each highlighted item in order, so
// tests can check both the pair and which of the two came first.
class BoardHintTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        LoadContent();
        hint = &board->gameObject().AddComponent<MergeBoardHelpHighlight>();
    }
    // The result keeps the order of aItems, which the indices in the case table depend on. An item
    // that cannot be made is reported and left out.
    std::vector<Item*> Place(const std::vector<Placed>& aItems)
    {
        std::vector<Item*> made;
        for (const Placed& p : aItems) {
            Item* item = Spawn(p.x, p.y, p.level, p.state, p.chain);
            if (!item) ADD_FAILURE() << "no " << p.chain << " at level " << p.level;
            if (!item) continue;
            listening += item->EventHighlight.Connect(item, [this, item] { highlighted.push_back(item); });
            made.push_back(item);
        }
        return made;
    }

    Ref<MergeBoardHelpHighlight> hint;
    std::vector<Item*> highlighted;
    // Hides the member of the same name in BoardTest, so the connections made by Place are kept
    // apart from those of BuildScene.
    Subscriptions listening;
};

constexpr ItemState A = ItemState::Active;
constexpr ItemState F = ItemState::Frozen;
constexpr ItemState L = ItemState::Locked;

TEST_F(BoardHintTest, PicksThePairThatFreesAFrozenItemElseTheHighest)
{
    struct Case {
        const char* name;
        std::vector<Placed> items;
        // The order counts: in the first case the frozen item, index 3, is highlighted before its
        // active partner, index 2.
        int first, second;  // indices into items; -1 for no hint
    };
    // Ties go by board order, not by the order of placing: in the last case the crates in row 0
    // are listed after the weapons of row 1, yet they win.
    const std::vector<Case> cases = {
        {"a frozen member wins over a higher pair", {{0, 0, 5, A}, {1, 0, 5, A}, {2, 2, 2, A}, {4, 4, 2, F}}, 3, 2},
        {"else the highest level", {{0, 0, 2, A}, {1, 0, 2, A}, {3, 3, 4, A}, {0, 4, 4, A}}, 2, 3},
        {"a pair of frozen items cannot move", {{0, 0, 4, F}, {1, 0, 4, F}, {2, 0, 1, A}, {3, 0, 1, A}}, 2, 3},
        {"only frozen pairs: no hint", {{0, 0, 4, F}, {1, 0, 4, F}, {2, 0, 1, A}}, -1, -1},
        {"three equal items: the frozen one first", {{0, 0, 3, A}, {1, 0, 3, A}, {2, 0, 3, F}}, 2, 0},
        {"locked items take no part", {{0, 0, 5, L}, {1, 0, 5, A}, {2, 0, 5, L}}, -1, -1},
        {"equal levels of other chains do not pair", {{0, 0, 2, A, "weapon"}, {1, 0, 2, A, "crate"}}, -1, -1},
        {"the earlier of two equal groups", {{0, 1, 2, A}, {4, 4, 1, A}, {1, 1, 2, A}, {3, 0, 2, A, "crate"}, {4, 0, 2, A, "crate"}}, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Ref<Cell>& cell : board->cells())
            if (Item* item = cell->item()) Destroy(item->gameObject());
        // Lets the destroyed items go before the list is cleared, so that nothing from the
        // previous case is counted.
        Step(1);
        highlighted.clear();
        const std::vector<Item*> items = Place(c.items);
        hint->Highlight();
        if (c.first < 0) {
            EXPECT_TRUE(highlighted.empty());
            continue;
        }
        ASSERT_EQ(highlighted.size(), 2u);
        EXPECT_EQ(highlighted[0], items[c.first]);
        EXPECT_EQ(highlighted[1], items[c.second]);
    }
}

TEST_F(BoardHintTest, WaitsForAQuietBoardAndRepeats)
{
    Place({{0, 0, 2, A}, {1, 0, 2, A}});
    const float interval = settings->helpHighlightInterval;
    ASSERT_GT(interval, 1.0f);
    board->Show();
    // A second show must not start a second, out-of-step hint.
    board->Show();
    // A wait is interval * 10 steps of 0.1 s. With an interval of 5, 48 steps reach 4.8 s with no
    // hint, and three more reach 5.1 s, just past it.
    Step(static_cast<int>(interval * 10) - 2, 0.1f);
    EXPECT_TRUE(highlighted.empty());
    Step(3, 0.1f);
    EXPECT_EQ(highlighted.size(), 2u);
    Step(static_cast<int>(interval * 10), 0.1f);
    EXPECT_EQ(highlighted.size(), 4u);

    // A drag cancels the pending hint; the release starts a full wait.
    highlighted.clear();
    // Stops halfway through a wait, so a hint that the drag failed to cancel would come due during
    // the long drag that follows.
    Step(static_cast<int>(interval * 5), 0.1f);
    board->CallEventDragStart();
    Step(static_cast<int>(interval * 20), 0.1f);
    EXPECT_TRUE(highlighted.empty());
    board->CallEventDragEnd();
    Step(static_cast<int>(interval * 10) - 2, 0.1f);
    EXPECT_TRUE(highlighted.empty());
    Step(3, 0.1f);
    EXPECT_EQ(highlighted.size(), 2u);

    // Each container spawn starts the wait again.
    highlighted.clear();
    // Again half a wait: if the spawn did not start it afresh, the old hint would fall within the
    // quiet span checked next.
    Step(static_cast<int>(interval * 5), 0.1f);
    board->CallEventItemSpawned();
    Step(static_cast<int>(interval * 10) - 2, 0.1f);
    EXPECT_TRUE(highlighted.empty());
    Step(3, 0.1f);
    EXPECT_EQ(highlighted.size(), 2u);

    // Hiding the board stops it.
    highlighted.clear();
    board->Hide(true);
    // Three full waits, enough to show a pending hint as well as a repeated one.
    Step(static_cast<int>(interval * 30), 0.1f);
    EXPECT_TRUE(highlighted.empty());
}

} // namespace
