// The board across restarts: what the store keeps, the first item of the installation, one commit per save,
// and records that cannot name an item.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/MergeBoardSave.h"
#include "persistence/PrefsHelper.h"
#include "persistence/SaveableTimer.h"
#include "platform/WallClock.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"

namespace {

// Counts the commits that reach the store.
class CountingStore final : public IPrefsStore {
public:
    // The counter stays in the test because the store itself is handed over to Prefs.
    explicit CountingStore(int* aCommits) : _commits(aCommits) {}
    bool HasKey(std::string_view aKey) const override { return _inner.HasKey(aKey); }
    int GetInt(std::string_view aKey, int aDefault) const override { return _inner.GetInt(aKey, aDefault); }
    float GetFloat(std::string_view aKey, float aDefault) const override { return _inner.GetFloat(aKey, aDefault); }
    std::string GetString(std::string_view aKey, std::string_view aDefault) const override { return _inner.GetString(aKey, aDefault); }
    void SetInt(std::string_view aKey, int aValue) override { _inner.SetInt(aKey, aValue); }
    void SetFloat(std::string_view aKey, float aValue) override { _inner.SetFloat(aKey, aValue); }
    void SetString(std::string_view aKey, std::string_view aValue) override { _inner.SetString(aKey, aValue); }
    void DeleteKey(std::string_view aKey) override { _inner.DeleteKey(aKey); }
    void DeleteAll() override { _inner.DeleteAll(); }
    std::vector<PrefEntry> Entries() const override { return _inner.Entries(); }

protected:
    // Counts the commit and reports success. The values are already in the in-memory store by
    // then, so a test can read back what was saved.
    bool DoFlush() override
    {
        ++*_commits;
        return true;
    }

private:
    MemoryPrefsStore _inner;
    int* _commits;
};

class BoardSaveTest : public BoardTest {
protected:
    // Raises the event on which the board fills itself: with the first item on a new installation,
    // with the saved items afterwards.
    void PrepareLevel() { gameManager->CallEventPrepareLevel(); }
    // Pausing is what saves the board. The scene is resumed at once so that the test can go on
    // running frames.
    void Pause()
    {
        scene->SetPaused(true);
        scene->SetPaused(false);
    }
};

TEST_F(BoardSaveTest, TheFirstStartPlacesOneItemAndLaterStartsRestoreTheBoardAsItWas)
{
    LoadContent();
    PrepareLevel();
    // Board() lists the rows from the top, separated by "|", with "." for an empty cell.
    EXPECT_EQ(Board(), "weapon_1 . . . .|. . . . .|. . . . .|. . . . .|. . . . .");
    EXPECT_TRUE(PrefsHelper::GetBool(MergeBoardSave::FIRST_ITEM_PREF_NAME, false));
    // The flag is stored as the integer 1, with a companion string under the same name plus "_hs"
    // that PrefsHelper derives from the value.
    EXPECT_EQ(Prefs::Store().GetInt("first_item_spawned", 0), 1);
    EXPECT_EQ(Prefs::Store().GetString("first_item_spawned_hs"), PrefsHelper::RecordOf("1"));

    // The arguments are column, row and level: (3, 2, 4) appears as weapon_4 in the fourth place
    // of the third row.
    Spawn(3, 2, 4);
    Spawn(4, 4, 2, ItemState::Locked, "crate");
    Spawn(1, 0, 6, ItemState::Frozen);
    const std::string before = "weapon_1 weapon_6 . . .|. . . . .|. . . weapon_4 .|. . . . .|. . . . crate_2";
    EXPECT_EQ(Board(), before);

    Restart();  // pauses first
    // The event is raised again because the restored items are checked after it, as in a normal
    // start.
    PrepareLevel();
    EXPECT_EQ(Board(), before);
    // Only chain and level are kept: everything comes back active.
    EXPECT_EQ(CellAt(4, 4).item()->itemState, ItemState::Active);
    EXPECT_EQ(CellAt(1, 0).item()->itemState, ItemState::Active);

    // Sold everything: the board stays empty from now on.
    for (const Ref<Cell>& cell : board->cells())
        if (Item* item = cell->item()) Destroy(item->gameObject());
    // The frame lets the destruction take effect before Restart pauses and saves, so the save
    // finds empty cells.
    Frames(1);
    Restart();
    for (const Ref<Cell>& cell : board->cells()) {
        EXPECT_FALSE(Prefs::Store().HasKey(cell->prefName() + "_chain"));
        EXPECT_FALSE(Prefs::Store().HasKey(cell->prefName() + "_level"));
    }
    PrepareLevel();
    // An empty board does not bring the first item back: the stored flag, not the number of items,
    // tells a first start from a later one.
    EXPECT_EQ(Board(), ". . . . .|. . . . .|. . . . .|. . . . .|. . . . .");
}

TEST_F(BoardSaveTest, APauseWritesTheWholeBoardInOneCommit)
{
    int commits = 0;
    // Installed before the content loads, so that the board works against the counting store from
    // the beginning.
    Prefs::Use(std::make_unique<CountingStore>(&commits));
    LoadContent();
    // Fills the first two rows and two cells of the third. For i = 7 this is column 2, row 1,
    // level 2, the cell whose key is read below as "Cell 2x1".
    for (int i = 0; i < 12; ++i) Spawn(i % 5, i / 5, 1 + i % 6);
    // Drops the commits made while loading and spawning, so the next count belongs to the pause
    // alone.
    commits = 0;
    Pause();
    // Twelve items mean a chain and a level record for each cell they occupy, yet the store is
    // flushed once for the whole board.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Prefs::Store().GetString("cell_Cell 2x1_chain"), "weapon");
    // An empty board deletes its keys and still commits them.
    for (const Ref<Cell>& cell : board->cells())
        if (Item* item = cell->item()) Destroy(item->gameObject());
    Frames(1);
    commits = 0;
    Pause();
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(Prefs::Store().HasKey("cell_Cell 2x1_chain"));
    // Resuming saves nothing.
    commits = 0;
    scene->SetPaused(false);
    EXPECT_EQ(commits, 0);
}

TEST_F(BoardSaveTest, RecordsThatNameNoItemLeaveTheirCellEmpty)
{
    struct Case {
        const char* what;
        const char* chain;
        int level;
        bool tamper;
    };
    const Case cases[] = {
        {"level 0", "weapon", 0, false},
        {"a negative level", "weapon", -3, false},
        {"a level above the chain", "weapon", 7, false},
        {"a chain the library does not know", "sword", 2, false},
        {"a tampered record reads as empty", "weapon", 3, true},
    };
    LoadContent();
    // Marks the first item as already given. Otherwise PrepareLevel would put weapon_1 on the
    // board and the empty-board check would fail for the wrong reason.
    PrefsHelper::Save(MergeBoardSave::FIRST_ITEM_PREF_NAME, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written after the restart's own pause, which saves the (empty) board over them.
        Restart();
        Cell& cell = CellAt(1, 1);
        PrefsHelper::Save(cell.prefName() + "_chain", c.chain);
        PrefsHelper::Save(cell.prefName() + "_level", c.level);
        // Writes past PrefsHelper, so the level becomes 5 while the companion record still belongs
        // to 3. Level 5 exists in the chain, so the refusal comes from the mismatch and not from
        // the range.
        if (c.tamper) Prefs::Store().SetInt(cell.prefName() + "_level", 5);
        PrepareLevel();
        EXPECT_FALSE(CellAt(1, 1).hasItem());
        EXPECT_EQ(Board(), ". . . . .|. . . . .|. . . . .|. . . . .|. . . . .");
    }
    // And a sound record next to them still loads.
    Restart();
    PrefsHelper::Save(CellAt(1, 1).prefName() + "_chain", "weapon");
    // The same chain and level 5 as in the tampered case, but written through PrefsHelper, so
    // value and record agree and the item loads.
    PrefsHelper::Save(CellAt(1, 1).prefName() + "_level", 5);
    PrepareLevel();
    ASSERT_NE(CellAt(1, 1).item(), nullptr);
    EXPECT_EQ(CellAt(1, 1).item()->id(), "weapon_5");
}

} // namespace

namespace {
TEST_F(BoardSaveTest, AContainerComesBackAtItsMinimumAndItsRechargeTimerRunsOnFromWhereItWas)
{
    Subscriptions listening;
    auto clock = std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 1));
    // The clock is moved into WallClock, so a raw pointer is kept to advance it by hand.
    ManualWallClock* time = clock.get();
    WallClock::Use(std::move(clock));
    LoadContent();
    PrepareLevel();
    Spawn(2, 2, 1, ItemState::Active, "crate");
    Frames(1);
    Item* crate = CellAt(2, 2).item();
    ASSERT_NE(crate, nullptr);
    crate->CallEventClick();
    crate->CallEventClick();  // the crate's only charge (of 1 at least, 3 at most, 70 s each)
    ASSERT_EQ(crate->charges(), 0);
    // A running timer does not report -1, so an update that fails to arrive makes the check below
    // fail.
    float remaining = -1;
    listening += SaveableTimer::OnUpdate().Connect([&remaining](const std::string& aName, float aLeft) {
        if (aName == "timer_crate_1") remaining = aLeft;
    });
    time->AdvanceSeconds(30);
    Frames(1);
    // 70 seconds less the 30 that have passed leaves 40.
    EXPECT_NEAR(remaining, 40.0f, 0.5f);

    Restart();
    PrepareLevel();
    Frames(1);
    // Looked up again, because the item pointer from before the restart must not be reused.
    crate = CellAt(2, 2).item();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->id(), "crate_1");
    EXPECT_EQ(crate->charges(), 1);  // every start refills a container to its minimum
    // One charge is still below the maximum of three, so the recharge goes on.
    EXPECT_TRUE(SaveableTimer::IsActiveTimer("timer_crate_1"));
    // Cleared so that the 40 seconds seen next must come from an update after the restart, not
    // from the value read before it.
    remaining = -1;
    listening += SaveableTimer::OnUpdate().Connect([&remaining](const std::string& aName, float aLeft) {
        if (aName == "timer_crate_1") remaining = aLeft;
    });
    Frames(1);
    EXPECT_NEAR(remaining, 40.0f, 0.5f);
    // 41 seconds pass the remaining 40, so one more charge arrives: 1 + 1 = 2.
    time->AdvanceSeconds(41);
    Frames(1);
    EXPECT_EQ(crate->charges(), 2);
    // Puts the system clock back so that later tests do not run on the manual one.
    WallClock::Use(std::make_unique<SystemWallClock>());
}
} // namespace
