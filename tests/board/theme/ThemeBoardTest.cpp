// The shipped theme on a live board: taps, unlocks, containers and their timer, merges and spawns, and a
// board whose theme lacks animations.
#include <gtest/gtest.h>

#include "board/ItemCharges.h"
#include "board/ItemContainer.h"
#include "board/ItemOverlays.h"
#include "board/BoardFixture.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/SelectScaleShake.h"
#include "persistence/SaveableTimer.h"
#include "platform/InputEvents.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/WallClock.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "support/Finger.h"
#include "support/LayoutSpots.h"

namespace {

// Plays real pointer gestures and direct item events against a live board that wears the shipped
// theme, then checks scales, colours, child counts and what the pointer hits. A test loads
// content, spawns items and lets two frames pass before it acts; further frames carry the
// animations on, and the assertions sample them midway and at rest. Gestures go through the
// finger, which steps frames through the same fixture. The theme is edited only after loading, and
// the wall clock is shared by the whole process, so a test that swaps it relies on the tear-down
// to restore it.
class ThemeBoardTest : public BoardTest {
protected:
    // The clock goes back first: a manual clock stands still unless advanced, and one left in
    // place would reach the next test.
    void TearDown() override
    {
        WallClock::Use(std::make_unique<SystemWallClock>());
        BoardTest::TearDown();
    }
    void Pointer(InputEventType aType, Vector2 aAt) { Finger::Push(aType, aAt); }
    void Tap(Vector2 aAt) { finger.Tap(aAt); }
    void DragFromTo(Vector2 aFrom, Vector2 aTo) { finger.Drag(aFrom, aTo); }
    Finger finger{[this](int aFrames) { Frames60(aFrames); }};
    // Measured on the cell, not the item, so the point stays put while an item lifts, hops or
    // shrinks.
    Vector2 At(int aX, int aY) const { return ReferencePointOf(CellAt(aX, aY).gameObject()); }
    SceneObject* UnderPointer(Vector2 aAt) const { return PointerInput::Raycast(*scene, aAt); }
    // Erases every entry of the name. The look-up takes the first match, so a duplicate left
    // behind would step into its place.
    void DropAnimation(AnimationName aName)
    {
        std::erase_if(theme->animations, [aName](const AnimationItem& e) { return e.name == aName; });
    }
    // Destroyed objects can still sit in the child list, so they are skipped; the count is of
    // direct children that are alive.
    int LiveChildren(const SceneObject& aObject) const
    {
        int n = 0;
        for (int i = 0; i < aObject.childCount(); ++i)
            if (!aObject.GetChild(i)->IsDestroyed()) ++n;
        return n;
    }
    // The raw pointer is taken before the move because the wall clock then owns the object. It
    // stays good until the next Use, which here is the one in TearDown.
    ManualWallClock* UseManualClock()
    {
        auto clock = std::make_unique<ManualWallClock>(WallClock::TicksOf(2026, 1, 1));
        ManualWallClock* time = clock.get();
        WallClock::Use(std::move(clock));
        return time;
    }
};

TEST_F(ThemeBoardTest, ATapPlaysTheSelectAccentAndWithoutOneOnlySelectsTheCell)
{
    LoadContent();
    Item* first = Spawn(1, 1, 1);
    Item* second = Spawn(3, 3, 1);
    Frames60(2);
    Tap(At(1, 1));
    EXPECT_EQ(board->selectedCell(), &CellAt(1, 1));
    // The scale is already above 1 when Tap returns, so the accent has begun by then.
    EXPECT_GT(first->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&first->transform()));
    Frames60(30);
    EXPECT_NEAR(first->transform().localScale().x, 1.0f, 1e-4f);

    // A second, untouched item is used from here on, so a scale of exactly 1 cannot be the rest of
    // the first accent.
    DropAnimation(AnimationName::Select);
    Tap(At(3, 3));
    EXPECT_EQ(board->selectedCell(), &CellAt(3, 3));
    EXPECT_FALSE(Tweens::IsTweening(&second->transform()));
    EXPECT_FLOAT_EQ(second->transform().localScale().x, 1.0f);
}

TEST_F(ThemeBoardTest, AnUnlockedItemLosesTheLockThenShowsTheFrostWithTheTintAndLifts)
{
    LoadContent();
    Item* item = Spawn(1, 1, 3, ItemState::Locked);
    Frames60(2);
    auto* overlays = item->GetComponent<ItemOverlays>();
    // A Ref turns false once its object is destroyed, so the test can go on asking about the lock
    // after it is gone; a plain pointer could not tell.
    Ref<ItemOverlay> locked(overlays->activeOverlay());
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->gameObject().GetName(), "LockedOverlay");
    // The locked item hides its own picture through alpha; only the overlay child is seen.
    EXPECT_FLOAT_EQ(item->image->color.a, 0.0f);
    // The same state again changes nothing.
    item->CallEventInitialize();
    Frames60(1);
    EXPECT_EQ(overlays->activeOverlay(), locked.Get());
    EXPECT_EQ(LiveChildren(item->gameObject()), 1);

    item->Unlock();
    // The state changes at once, while the pictures catch up over the following frames.
    EXPECT_EQ(item->itemState, ItemState::Frozen);
    // The lock fades out first; the frost waits for it.
    Frames60(6);
    EXPECT_TRUE(locked);
    EXPECT_LT(locked->image->color.a, 1.0f);
    // The fading lock no longer counts as active, so callers get null between the two overlays
    // even though a child is still drawn.
    EXPECT_EQ(overlays->activeOverlay(), nullptr);
    item->CallEventInitialize();  // a second initialisation on the way changes nothing either
    // Together with the six frames above this makes twenty since the unlock, enough for the lock
    // to be destroyed and the frost to stand in its place.
    Frames60(14);
    EXPECT_FALSE(locked);
    ItemOverlay* frozen = overlays->activeOverlay();
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->gameObject().GetName(), "FrozenOverlay");
    EXPECT_TRUE(frozen->IsVisible());
    EXPECT_EQ(item->image->color, theme->frozenObjectColor);
    Frames60(6);
    EXPECT_GT(item->transform().localPosition().y, 1.0f);  // the unlock lift
    Frames60(60);
    EXPECT_EQ(LiveChildren(item->gameObject()), 1);
    EXPECT_NEAR(item->transform().localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(item->transform().localScale().x, 1.0f, 1e-3f);

    // Leaving the frost is no unlock: the tint goes, nothing lifts.
    item->itemState = ItemState::Active;
    item->CallEventInitialize();
    Frames60(30);
    EXPECT_EQ(overlays->activeOverlay(), nullptr);
    EXPECT_EQ(LiveChildren(item->gameObject()), 0);
    EXPECT_EQ(item->image->color, Color::white);
    EXPECT_NEAR(item->transform().localPosition().y, 0.0f, 1e-3f);
}

TEST_F(ThemeBoardTest, AContainerWearsItsOverlayAndSparkleOnceAndShowsTheRechargeTimerAtNoCharge)
{
    // The manual clock must be in place before the crate exists, so that its cooldown is measured
    // on time the test controls.
    ManualWallClock* time = UseManualClock();
    LoadContent();
    Item* crate = Spawn(2, 2, 1, ItemState::Active, "crate");
    Frames60(2);
    auto* container = crate->GetComponent<ItemContainer>();
    auto* charges = crate->GetComponent<ItemCharges>();
    ASSERT_TRUE(container && charges);
    ItemOverlay* badge = container->overlay();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsVisible());
    ASSERT_NE(container->effect(), nullptr);
    EXPECT_TRUE(container->effect()->isEmitting());
    crate->CallEventInitialize();
    EXPECT_EQ(container->overlay(), badge);
    // The two children are the badge and the sparkle; a repeated initialisation must not add a
    // second pair.
    EXPECT_EQ(LiveChildren(crate->gameObject()), 2);
    // The timer overlay is made on demand: there is none until a charge has been spent.
    EXPECT_EQ(charges->timerOverlay(), nullptr);

    // One charge: the first tap selects, the second spends it and the timer shows the whole wait ahead.
    Tap(At(2, 2));
    Tap(At(2, 2));
    ASSERT_EQ(crate->charges(), 0);
    ItemOverlay* timer = charges->timerOverlay();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsVisible());
    Image* ring = timer->gameObject().FindChild("Progress")->GetComponent<Image>();
    EXPECT_NEAR(ring->fillAmount, 1.0f, 0.02f);
    // The ring shows the share of the wait still ahead: half the cooldown gone leaves 0.5. The
    // frame after the advance lets the ring take up the new time.
    time->AdvanceSeconds(charges->cooldown() * 0.5);
    Frames60(1);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    // The overlays lie over the crate, and the crate still takes the tap.
    EXPECT_EQ(UnderPointer(At(2, 2)), &crate->gameObject());
    // With no charge left a tap must spawn nothing, so the board reads the same before and after.
    const std::string before = Board();
    Tap(At(2, 2));
    EXPECT_EQ(Board(), before);

    // A charge comes back: the timer goes away, and comes back whole when the charge is spent.
    time->AdvanceSeconds(charges->cooldown() * 0.5 + 1);
    Frames60(30);
    EXPECT_EQ(crate->charges(), 1);
    EXPECT_FALSE(timer->IsVisible());
    // One tap is enough here, because the crate is still selected from the earlier taps.
    Tap(At(2, 2));
    ASSERT_EQ(crate->charges(), 0);
    // The same overlay object is shown again: it was hidden, not destroyed, so its alpha has to be
    // back at 1 as well.
    EXPECT_EQ(charges->timerOverlay(), timer);
    EXPECT_TRUE(timer->IsVisible());
    EXPECT_FLOAT_EQ(timer->image->color.a, 1.0f);
    EXPECT_EQ(LiveChildren(crate->gameObject()), 3);

    // An initialisation refills the crate: the timer goes, the badge and sparkle stay as they are.
    crate->CallEventInitialize();
    EXPECT_EQ(crate->charges(), 1);
    Frames60(30);
    EXPECT_FALSE(timer->IsVisible());
    EXPECT_EQ(container->overlay(), badge);
    // Still three: the hidden timer remains a child next to the badge and the sparkle.
    EXPECT_EQ(LiveChildren(crate->gameObject()), 3);
}

TEST_F(ThemeBoardTest, OverlaysAndShrinkingMergedItemsNeverTakeThePointer)
{
    LoadContent();
    Item* locked = Spawn(0, 0, 2, ItemState::Locked);
    Item* frozen = Spawn(4, 0, 2, ItemState::Frozen);
    // Both items are destroyed by the merge, so they are held by Ref to see when that happens.
    Ref<SceneObject> target(Spawn(1, 1, 1)->gameObject());
    Ref<SceneObject> dragged(Spawn(3, 3, 1)->gameObject());
    Frames60(2);
    EXPECT_EQ(UnderPointer(At(0, 0)), &locked->gameObject());
    EXPECT_EQ(UnderPointer(At(4, 0)), &frozen->gameObject());

    DragFromTo(At(3, 3), At(1, 1));
    Item* made = CellAt(1, 1).item();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->id(), "weapon_2");
    // The two merged pictures shrink over the cell while the new item grows out of it: the pointer finds
    // the cell, then the new item, never a merged picture.
    ASSERT_TRUE(target && dragged);
    // Both pictures now hang under the target cell, right where the pointer looks; without this
    // the hit checks below would prove little.
    EXPECT_EQ(target->parent(), &CellAt(1, 1).gameObject());
    EXPECT_EQ(dragged->parent(), &CellAt(1, 1).gameObject());
    for (int frame = 0; frame < 6; ++frame) {
        SceneObject* hit = UnderPointer(At(1, 1));
        EXPECT_TRUE(hit == &made->gameObject() || hit == &CellAt(1, 1).gameObject()) << (hit ? hit->GetName() : "nothing");
        Frames60(1);
    }
    // Both are still alive after the six frames, so each check in the loop ran with the merged
    // pictures present.
    ASSERT_TRUE(target && dragged);
    EXPECT_EQ(UnderPointer(At(1, 1)), &made->gameObject());
    Frames60(30);
    EXPECT_FALSE(target || dragged);
    EXPECT_EQ(LiveChildren(CellAt(1, 1).gameObject()), 1);
    EXPECT_NEAR(made->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(ThemeBoardTest, ASpawnedItemHopsIntoItsCellAndAHintOnTheWayLandsItAtOnce)
{
    LoadContent();
    // Level 2, because this test spends two charges in a row; the level 1 crate above has only
    // one.
    Item* crate = Spawn(2, 2, 2, ItemState::Active, "crate");
    Frames60(2);
    crate->CallEventClick();
    crate->CallEventClick();
    Item* spawned = CellAt(2, 1).item();
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->inFront());
    Frames60(6);
    // The local position is the distance from the item's own cell, so it is large in flight and
    // zero once landed.
    EXPECT_GT(spawned->transform().localPosition().magnitude(), 1.0f);
    Frames60(40);
    EXPECT_FALSE(spawned->inFront());
    EXPECT_NEAR(spawned->transform().localPosition().magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(spawned->transform().localScale().x, 1.0f, 1e-3f);

    const std::string before = Board();
    crate->CallEventClick();
    Item* next = nullptr;
    // The target cell is not assumed. The first item has landed, so the one in front is the new
    // one.
    for (const Ref<Cell>& cell : board->cells())
        if (Item* i = cell->item(); i && i->inFront()) next = i;
    ASSERT_NE(next, nullptr);
    EXPECT_NE(Board(), before);
    Frames60(6);
    // Makes sure the hop is still under way, so that the landing below is the highlight's doing
    // and not the end of the animation.
    ASSERT_TRUE(next->inFront());
    next->CallEventHighlight();
    EXPECT_FALSE(next->inFront());
    EXPECT_NEAR(next->transform().localPosition().magnitude(), 0.0f, 1e-3f);
}

TEST_F(ThemeBoardTest, WithoutReturnMergeOrSpawnAnimationsEveryItemStillLandsAtOnce)
{
    struct Case {
        const char* name;
        bool wrongContracts;
    };
    for (const Case c : {Case{"no animations", false}, Case{"animations of the wrong contract", true}}) {
        SCOPED_TRACE(c.name);
        LoadContent();
        // Capturing starts after the load, so only messages from playing on the board are counted.
        LogCapture log;
        auto* shake = AssetRegistry::Find<SelectScaleShake>("SelectScaleShake");
        // The shake goes under every entry, Select included, where it fits; the errors come from
        // the names that need another contract.
        for (AnimationItem& entry : theme->animations) entry.animation = c.wrongContracts ? shake : nullptr;
        Item* item = Spawn(0, 0, 1);
        Item* partner = Spawn(4, 4, 1);
        Item* crate = Spawn(2, 2, 2, ItemState::Active, "crate");
        Frames60(2);

        // Off the board, onto nothing.
        const Vector2 nothing = LayoutSpots::AboveBoard(board->gameObject());
        ASSERT_EQ(PointerInput::Raycast(*scene, nothing), nullptr);
        DragFromTo(At(0, 0), nothing);
        EXPECT_EQ(item->cell(), &CellAt(0, 0));
        EXPECT_NEAR(item->transform().localPosition().magnitude(), 0.0f, 1e-3f);
        EXPECT_FALSE(item->inFront());
        // A raycaster left off after the drag would put the item out of reach of the next touch.
        EXPECT_TRUE(item->GetComponent<GraphicRaycaster>()->enabled());

        // With no merge animation to wait for, the dragged item must be gone by the time the drag
        // returns.
        Ref<Item> dragged(partner);
        DragFromTo(At(4, 4), At(0, 0));
        EXPECT_FALSE(dragged);
        ASSERT_NE(CellAt(0, 0).item(), nullptr);
        EXPECT_EQ(CellAt(0, 0).item()->id(), "weapon_2");
        EXPECT_EQ(LiveChildren(CellAt(0, 0).gameObject()), 1);

        crate->CallEventClick();
        crate->CallEventClick();
        Item* spawned = CellAt(2, 1).item();
        ASSERT_NE(spawned, nullptr);
        EXPECT_FALSE(spawned->inFront());
        EXPECT_NEAR(spawned->transform().localPosition().magnitude(), 0.0f, 1e-3f);
        // A missing animation is silent, while one of the wrong contract is logged; both fall back
        // to the same immediate landing.
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.wrongContracts);
        // Each case needs a fresh board, so the fixture is cycled by hand. The last SetUp is
        // matched by the TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

} // namespace
