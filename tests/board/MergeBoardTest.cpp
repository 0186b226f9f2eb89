// The board's rules on a live board built in code: grid queries, every drop handler, selling, containers,
// locked and frozen items, and the weapon a merge opens.
#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleMaster.h"
#include "battle/BattleWeapons.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "board/BoardFixture.h"
#include "board/ItemCharges.h"
#include "board/ItemContainer.h"
#include "board/MergeMasterRecycleCell.h"
#include "persistence/PrefsHelper.h"
#include "persistence/SaveableTimer.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/ui/Image.h"
#include "services/StatsWrapper.h"

namespace {

class MergeBoardTest : public BoardTest {
protected:
    // Drops aDragged on aTarget's object the way the drag's end does; true when a handler took it.
    bool Drop(Item& aDragged, SceneObject& aUnder)
    {
        const bool accepted = master->CanAccept(&aUnder, aDragged);
        if (!accepted && IsAlive(&aDragged)) aDragged.CallEventReturnToLastPlace();
        return accepted;
    }
    std::string Events() const
    {
        std::string s;
        for (const auto& e : boardEvents) s += (s.empty() ? "" : ", ") + e;
        return s;
    }
    int LiveChildren(const Cell& aCell) const
    {
        int n = 0;
        for (int i = 0; i < aCell.gameObject().childCount(); ++i)
            if (!aCell.gameObject().GetChild(i)->IsDestroyed()) ++n;
        return n;
    }
};

TEST_F(MergeBoardTest, TheGeneratorLaysOutANamedCheckerboardThatTheQueriesUse)
{
    LoadContent();
    ASSERT_EQ(board->cells().size(), 25u);
    EXPECT_EQ(board->size(), Vector2Int(4, 4));
    const Cell& c = CellAt(2, 1);
    EXPECT_EQ(c.gameObject().GetName(), "Cell 1x2");
    EXPECT_EQ(c.prefName(), "cell_Cell 1x2");
    // Rows start one template further than the row before: light and dark alternate both ways.
    const auto sprite = [&](int x, int y) { return CellAt(x, y).GetComponent<Image>()->sprite; };
    EXPECT_NE(sprite(0, 0), nullptr);
    EXPECT_NE(sprite(0, 0), sprite(1, 0));
    EXPECT_EQ(sprite(0, 0), sprite(1, 1));
    EXPECT_EQ(sprite(1, 0), sprite(0, 1));
    // Centred in the container, one cell size apart, row 0 on top.
    EXPECT_FLOAT_EQ(CellAt(0, 0).rectTransform()->anchoredPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(CellAt(0, 0).rectTransform()->anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(CellAt(4, 4).rectTransform()->anchoredPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(CellAt(4, 4).rectTransform()->anchoredPosition().y, -300.0f);
    EXPECT_FLOAT_EQ(board->gameObject().rectTransform()->sizeDelta().x, 790.0f);

    const auto names = [](const std::vector<Cell*>& aCells) {
        std::string s;
        for (const Cell* cell : aCells) s += (s.empty() ? "" : " ") + cell->gameObject().GetName();
        return s;
    };
    EXPECT_EQ(names(board->GetNearCells(CellAt(0, 0), false)), "Cell 0x1 Cell 1x0");
    EXPECT_EQ(names(board->GetNearCells(CellAt(0, 0), true)), "Cell 0x1 Cell 1x0 Cell 1x1");
    EXPECT_EQ(names(board->GetNearCells(CellAt(4, 4), true)), "Cell 3x3 Cell 3x4 Cell 4x3");

    // From (2, 2) the four side neighbours are equally near: the first in cells order wins, (2, 1).
    EXPECT_EQ(board->GetOrderedEmptyCell(&CellAt(2, 2)), &CellAt(2, 1));
    Spawn(2, 1, 1);
    EXPECT_EQ(board->GetOrderedEmptyCell(&CellAt(2, 2)), &CellAt(1, 2));
    EXPECT_EQ(board->GetOrderedEmptyCell(), &CellAt(0, 0));
    for (const Ref<Cell>& cell : board->cells())
        if (!cell->hasItem()) cell->SpawnItem("weapon", 1);
    EXPECT_EQ(board->GetOrderedEmptyCell(), nullptr);
    EXPECT_EQ(board->GetOrderedEmptyCell(&CellAt(2, 2)), nullptr);
    EXPECT_TRUE(board->IsFull());
}

TEST_F(MergeBoardTest, MergingEqualItemsLeavesOneNextLevelItemInTheTargetCell)
{
    LoadContent();
    Item* target = Spawn(2, 1, 2);
    Item* dragged = Spawn(0, 0, 2);
    ASSERT_TRUE(target && dragged);
    Ref<SceneObject> targetObject(target->gameObject());
    Ref<SceneObject> draggedObject(dragged->gameObject());

    ASSERT_TRUE(Drop(*dragged, target->gameObject()));
    // Subscribers already see the new item in the cell, not one of the two merged ones.
    EXPECT_EQ(Events(), "merged Cell 1x2 weapon_3, changed");
    Item* made = CellAt(2, 1).item();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id(), "weapon_3");
    EXPECT_EQ(made->itemState, ItemState::Active);
    EXPECT_FALSE(CellAt(0, 0).hasItem());

    // The two merged pictures shrink into the cell and are gone once the animation ends.
    EXPECT_TRUE(targetObject);
    EXPECT_TRUE(draggedObject);
    Seconds(0.5f);
    EXPECT_FALSE(targetObject);
    EXPECT_FALSE(draggedObject);
    EXPECT_EQ(LiveChildren(CellAt(2, 1)), 1);
    EXPECT_EQ(CellAt(2, 1).item(), made);
    EXPECT_EQ(board->selectedCell(), &CellAt(2, 1));
}

TEST_F(MergeBoardTest, TopLevelItemsRefuseEachOtherAndDifferentItemsTradeCellsDirectly)
{
    LoadContent("Direct");
    Item* a = Spawn(0, 0, 6);
    Item* b = Spawn(3, 3, 6);
    // Equal items that cannot merge would only trade places unseen: the drop is refused.
    EXPECT_FALSE(Drop(*a, b->gameObject()));
    EXPECT_EQ(a->cell(), &CellAt(0, 0));
    EXPECT_EQ(b->cell(), &CellAt(3, 3));
    EXPECT_EQ(Events(), "");

    Item* c = Spawn(1, 0, 2);
    ASSERT_TRUE(Drop(*c, b->gameObject()));
    EXPECT_EQ(c->cell(), &CellAt(3, 3));
    EXPECT_EQ(b->cell(), &CellAt(1, 0));
    // Both fly into the middle of their new cells.
    Seconds(0.5f);
    EXPECT_NEAR(c->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(b->transform().localPosition().y, 0.0f, 1e-3f);
}

TEST_F(MergeBoardTest, PushMovesTheTargetToTheEmptyCellNearestToIt)
{
    LoadContent("Push");
    Item* a = Spawn(0, 0, 1);
    Item* b = Spawn(2, 2, 3);
    ASSERT_TRUE(Drop(*a, b->gameObject()));
    EXPECT_EQ(a->cell(), &CellAt(2, 2));
    EXPECT_EQ(b->cell(), &CellAt(2, 1));

    // On a full board the target takes the dragged item's old cell.
    for (const Ref<Cell>& cell : board->cells())
        if (!cell->hasItem()) cell->SpawnItem("crate", 2);
    Item* d = CellAt(4, 4).item();
    ASSERT_TRUE(Drop(*d, a->gameObject()));
    EXPECT_EQ(d->cell(), &CellAt(2, 2));
    EXPECT_EQ(a->cell(), &CellAt(4, 4));
}

TEST_F(MergeBoardTest, OnlyActiveItemsAreSwappedButEqualFrozenAndLockedItemsMerge)
{
    LoadContent();
    Item* frozenOther = Spawn(1, 1, 4, ItemState::Frozen);
    Item* dragged = Spawn(0, 0, 2);
    EXPECT_FALSE(Drop(*dragged, frozenOther->gameObject()));
    EXPECT_EQ(dragged->cell(), &CellAt(0, 0));
    EXPECT_EQ(frozenOther->cell(), &CellAt(1, 1));

    for (ItemState state : {ItemState::Frozen, ItemState::Locked}) {
        boardEvents.clear();
        Item* target = Spawn(3, 3, 2, state);
        Item* mover = Spawn(4, 4, 2);
        ASSERT_TRUE(Drop(*mover, target->gameObject()));
        EXPECT_EQ(CellAt(3, 3).item()->id(), "weapon_3");
        EXPECT_EQ(CellAt(3, 3).item()->itemState, ItemState::Active);
        Seconds(0.5f);
        Destroy(CellAt(3, 3).item()->gameObject());
        Frames(1);
    }
}

TEST_F(MergeBoardTest, AMergeUnlocksTheLockedSideNeighboursOnly)
{
    LoadContent();
    Item* right = Spawn(1, 0, 5, ItemState::Locked);
    Item* below = Spawn(0, 1, 5, ItemState::Locked);
    Item* corner = Spawn(1, 1, 5, ItemState::Locked);
    Item* frozen = Spawn(4, 1, 5, ItemState::Frozen);
    Spawn(0, 0, 1);
    Item* dragged = Spawn(3, 3, 1);
    ASSERT_TRUE(Drop(*dragged, CellAt(0, 0).item()->gameObject()));
    EXPECT_EQ(right->itemState, ItemState::Frozen);
    EXPECT_EQ(below->itemState, ItemState::Frozen);
    EXPECT_EQ(corner->itemState, ItemState::Locked);

    // Next to a frozen item nothing changes; the unlock state comes from the settings.
    settings->stateAfterUnlock = ItemState::Active;
    Item* lockedNear = Spawn(3, 0, 5, ItemState::Locked);
    Spawn(4, 0, 1);
    Item* second = Spawn(3, 4, 1);
    ASSERT_TRUE(Drop(*second, CellAt(4, 0).item()->gameObject()));
    EXPECT_EQ(frozen->itemState, ItemState::Frozen);
    EXPECT_EQ(lockedNear->itemState, ItemState::Active);
}

TEST_F(MergeBoardTest, EmptyCellsTakeTheItemAndThePlayerCellSendsEverythingBack)
{
    LoadContent();
    Item* item = Spawn(0, 0, 2);
    ASSERT_TRUE(Drop(*item, CellAt(4, 4).gameObject()));
    EXPECT_EQ(item->cell(), &CellAt(4, 4));
    // A cell that holds an item is no empty cell (a drop on the cell's rim around its item).
    Spawn(3, 3, 4);
    EXPECT_FALSE(Drop(*item, CellAt(3, 3).gameObject()));

    Item* crate = Spawn(1, 1, 1, ItemState::Active, "crate");
    for (Item* dropped : {item, crate}) {
        EXPECT_FALSE(Drop(*dropped, *playerCell));
        EXPECT_TRUE(IsAlive(dropped));
    }
    Seconds(0.5f);
    EXPECT_EQ(item->cell(), &CellAt(4, 4));
    EXPECT_NEAR(item->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(Board(), ". . . . .|. crate_1 . . .|. . . . .|. . . weapon_4 .|. . . . weapon_2");
}

struct SaleCase {
    const char* what;
    const char* chain;
    int level;
    int purchasesAtIndex;  // of the weapon chain, at the sold item's price index
    int percent;
    int expectedPaid;
    int moneyBefore;
    int expectedMoney;
};

TEST_F(MergeBoardTest, SellingPaysThePercentOfThePriceAtTheWeaponLevel)
{
    const SaleCase cases[] = {
        {"weapon 3 is weapon index 2: 780 at 50 %", "weapon", 3, 0, 50, 390, 1000, 1390},
        {"two purchases there: round(1.12^2 x 2200) = 2760 at 50 %", "weapon", 4, 2, 50, 1380, 0, 1380},
        {"a crate has no weapon: level - 1 prices it, 280 of its spawn chain", "crate", 2, 0, 50, 140, 10, 150},
        {"a saturated price pays the int limit and money stops there", "weapon", 6, 200, 100, INT_MAX, 1000, INT_MAX},
    };
    LoadContent();
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.purchasesAtIndex; ++i) weapons->IncreaseSpawnCount(c.level - 1);
        settings->itemSellPricePercent = c.percent;
        money->SetValue(c.moneyBefore);
        boardEvents.clear();
        Item* item = Spawn(2, 2, c.level, ItemState::Active, c.chain);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(MergeMasterRecycleCell::SellPrice(*item, c.percent), c.expectedPaid);
        LogCapture log;
        ASSERT_TRUE(Drop(*item, *recycleCell));
        EXPECT_EQ(Money(), c.expectedMoney);
        EXPECT_EQ(Events(), "removed, changed");
        EXPECT_FALSE(IsAlive(item));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Frames(1);
    }
}

TEST_F(MergeBoardTest, AChainWithoutWeaponsNeverPricesOutsideItsSpawnChain)
{
    // Three crate levels priced by a two-level chain: the top crate is worth nothing, and nothing is read
    // past the list.
    LoadContent();
    crates->spawnChains = {shop};
    shop->items.resize(1);
    shop->items[0].generatePrice = 50;
    LogCapture log;
    Item* low = Spawn(0, 0, 1, ItemState::Active, "crate");
    Item* high = Spawn(1, 0, 2, ItemState::Active, "crate");
    EXPECT_EQ(MergeMasterRecycleCell::SellPrice(*low, 50), 25);
    EXPECT_EQ(MergeMasterRecycleCell::SellPrice(*high, 50), 0);
    ASSERT_TRUE(Drop(*high, *recycleCell));
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MergeBoardTest, ContainersSelectOnTheFirstTapSpawnWhileChargesLastAndRechargeOnTheWallClock)
{
    auto clock = std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 1));
    ManualWallClock* time = clock.get();
    WallClock::Use(std::move(clock));
    LoadContent();
    Item* crate = Spawn(2, 2, 1, ItemState::Active, "crate");
    ASSERT_NE(crate, nullptr);
    Frames(1);
    auto* charges = crate->GetComponent<ItemCharges>();
    ASSERT_NE(charges, nullptr);
    // Level 1 with activation at 1: 2 + 1 x (0 - 1) = 1 charge, three at most, 60 + 10 = 70 s to recharge.
    EXPECT_EQ(charges->minCharges(), 1);
    EXPECT_EQ(charges->maxCharges(), 3);
    EXPECT_FLOAT_EQ(charges->cooldown(), 70.0f);
    EXPECT_EQ(crate->charges(), 1);
    EXPECT_EQ(PrefsHelper::GetInt("charges_crate_1", -1), 1);
    EXPECT_TRUE(SaveableTimer::IsActiveTimer("timer_crate_1"));

    crate->CallEventClick();
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(crate->GetComponent<ItemContainer>()->selected());
    crate->CallEventClick();
    EXPECT_EQ(Events(), "spawned, changed");
    EXPECT_EQ(crate->charges(), 0);
    // Next to the crate, a weapon of the crate's level.
    EXPECT_EQ(CellAt(2, 1).item()->id(), "weapon_1");
    crate->CallEventClick();
    EXPECT_EQ(Events(), "spawned, changed");

    time->AdvanceSeconds(71);
    Frames(1);
    EXPECT_EQ(crate->charges(), 1);
    crate->CallEventClick();
    EXPECT_EQ(Events(), "spawned, changed, spawned, changed");
    // Selecting another cell forgets the selection: the next tap only selects again.
    board->SelectCell(&CellAt(0, 0));
    time->AdvanceSeconds(71);
    Frames(1);
    crate->CallEventClick();
    EXPECT_EQ(Events(), "spawned, changed, spawned, changed");
    // Charges stop at the maximum and the timer with them.
    for (int i = 0; i < 4; ++i) {
        time->AdvanceSeconds(71);
        Frames(1);
    }
    EXPECT_EQ(crate->charges(), 3);
    EXPECT_FALSE(SaveableTimer::IsActiveTimer("timer_crate_1"));
    WallClock::Use(std::make_unique<SystemWallClock>());
}

TEST_F(MergeBoardTest, AContainerTapOnAFullBoardSpendsAChargeAndSpawnsNothing)
{
    LoadContent();
    for (const Ref<Cell>& cell : board->cells()) cell->SpawnItem(cell->position == Vector2Int(0, 0) ? "crate" : "weapon", 1);
    Item* crate = CellAt(0, 0).item();
    Frames(1);
    crate->CallEventClick();
    crate->CallEventClick();
    EXPECT_EQ(crate->charges(), 0);
    EXPECT_EQ(Events(), "");
}

TEST_F(MergeBoardTest, AMergeIntoANewWeaponLevelOpensItAndReportsIt)
{
    // Without the analytics service running, reports wait in its queue, in order.
    LoadContent();
    SceneObject::Create("Battle").AddComponent<BattleWeapons>();
    Frames(1);
    const auto merge = [&](int aLevel, const std::string& aChain = "weapon") {
        Spawn(0, 0, aLevel, ItemState::Active, aChain);
        Item* dragged = Spawn(1, 0, aLevel, ItemState::Active, aChain);
        ASSERT_TRUE(Drop(*dragged, CellAt(0, 0).item()->gameObject()));
        Seconds(0.5f);
        Destroy(CellAt(0, 0).item()->gameObject());
        Frames(1);
    };
    merge(1);
    EXPECT_EQ(weaponLibrary->LastWeaponLevel(), 1);
    merge(4);
    EXPECT_EQ(weaponLibrary->LastWeaponLevel(), 4);
    merge(2);
    merge(1, "crate");
    EXPECT_EQ(weaponLibrary->LastWeaponLevel(), 4);
    std::vector<std::string> opened;
    for (const StatsWrapper::PendingItem& r : StatsWrapper::PendingList()) {
        std::string line = r.id;
        if (r.properties)
            for (const StatsProperty& p : *r.properties) line += " " + p.first + "=" + p.second;
        opened.push_back(line);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"weapon_open Weapon=1", "weapon_open Weapon=4"}));
}

} // namespace

namespace {
// A hero in a battle beside the board: the player cell and weapon openings equip it.
class HeroBoardTest : public MergeBoardTest {
protected:
    CharacterMaster& AddHero(bool aIsPlayer = true)
    {
        heroData.isPlayer = aIsPlayer;
        battle->gameObject().AddComponent<BattleWeapons>();
        CharacterMaster& hero = SceneObject::Create("Hero").AddComponent<CharacterMaster>();
        hero.data = &heroData;
        battle->AddCharacter(Ref<CharacterMaster>(&hero));
        Frames(1);
        return hero;
    }
    CharacterData heroData;
};

TEST_F(HeroBoardTest, TheHeroTakesADroppedWeaponAndTheBoardHearsTheItemGo)
{
    Subscriptions listening;
    LoadContent();
    CharacterMaster& hero = AddHero();
    std::vector<const WeaponData*> equipped;
    listening += hero.EventChangeWeapon.Connect(&hero, [&equipped](const WeaponData* aWeapon) { equipped.push_back(aWeapon); });
    Item* sword = Spawn(0, 0, 3);
    Ref<SceneObject> swordObject(sword->gameObject());
    ASSERT_TRUE(Drop(*sword, *playerCell));
    EXPECT_EQ(hero.ActiveWeaponData(), weaponLibrary->weapons[2]);
    ASSERT_EQ(equipped.size(), 1u);
    // The item left the board: the income and the panel follow the change.
    EXPECT_EQ(Events(), "removed, changed");
    Frames(1);
    EXPECT_FALSE(swordObject);
    EXPECT_FALSE(CellAt(0, 0).hasItem());

    // A crate carries no weapon: it goes back.
    Item* crate = Spawn(1, 1, 1, ItemState::Active, "crate");
    EXPECT_FALSE(Drop(*crate, *playerCell));
    EXPECT_TRUE(IsAlive(crate));
    EXPECT_EQ(hero.ActiveWeaponData(), weaponLibrary->weapons[2]);
}

TEST_F(HeroBoardTest, OnlyThePlayerTakesWeaponsAndANewWeaponLevelIsEquippedAsItOpens)
{
    LoadContent();
    CharacterMaster& hero = AddHero(false);
    Item* bow = Spawn(0, 0, 2);
    EXPECT_FALSE(Drop(*bow, *playerCell));
    EXPECT_EQ(hero.ActiveWeaponData(), nullptr);

    heroData.isPlayer = true;  // now it is the player
    Destroy(bow->gameObject());
    Frames(1);
    Spawn(0, 0, 2);
    Item* dragged = Spawn(1, 0, 2);
    ASSERT_TRUE(Drop(*dragged, CellAt(0, 0).item()->gameObject()));
    EXPECT_EQ(weaponLibrary->LastWeaponLevel(), 2);
    EXPECT_EQ(hero.ActiveWeaponData(), weaponLibrary->weapons[2]);
    // A merge at or below the highest opened level changes nothing.
    Seconds(0.5f);
    Spawn(2, 2, 1);
    Item* low = Spawn(3, 2, 1);
    ASSERT_TRUE(Drop(*low, CellAt(2, 2).item()->gameObject()));
    EXPECT_EQ(hero.ActiveWeaponData(), weaponLibrary->weapons[2]);
}
} // namespace
