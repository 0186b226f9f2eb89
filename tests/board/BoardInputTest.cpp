// The board driven only by pointer input and frames: drags that merge, move and come back, and taps against
// long presses.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/ItemDrag.h"
#include "board/ItemOverlays.h"
#include "board/theme/ItemOverlay.h"
#include "platform/ui/Image.h"
#include "platform/InputEvents.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerInput.h"
#include "support/Finger.h"
#include "support/LayoutSpots.h"

namespace {

class BoardInputTest : public BoardTest {
protected:
    void Pointer(InputEventType aType, Vector2 aAt) { Finger::Push(aType, aAt); }
    // Press on one point, move there in steps, release, one frame each.
    void DragFromTo(Vector2 aFrom, Vector2 aTo, int aSteps = 6) { finger.Drag(aFrom, aTo, aSteps); }
    Finger finger{[this](int aFrames) { Frames60(aFrames); }};
    Vector2 At(int aX, int aY) const { return ReferencePointOf(CellAt(aX, aY).gameObject()); }
};

TEST_F(BoardInputTest, DraggingAnItemOntoAnEqualOneMergesThem)
{
    LoadContent();
    Spawn(1, 1, 2);
    Item* dragged = Spawn(3, 3, 2);
    Frames60(2);
    Ref<Item> draggedRef(dragged);

    // Halfway through the drag the item follows the finger exactly and no longer takes the pointer.
    Pointer(InputEventType::PointerDown, At(3, 3));
    Frames60(1);
    Pointer(InputEventType::PointerMove, At(3, 3) + Vector2(40, 0));
    Frames60(1);
    Pointer(InputEventType::PointerMove, At(3, 3) + Vector2(100, -30));
    Frames60(1);
    EXPECT_TRUE(dragged->GetComponent<ItemDrag>()->isDragged());
    EXPECT_FALSE(dragged->GetComponent<GraphicRaycaster>()->enabled());
    EXPECT_EQ(dragged->GetComponent<Canvas>()->sortingOrder, Item::DRAG_SORT_ORDER);
    EXPECT_TRUE(dragged->GetComponent<Canvas>()->overrideSorting);
    EXPECT_NEAR(dragged->transform().localPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(dragged->transform().localPosition().y, -30.0f, 0.01f);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        Pointer(InputEventType::PointerMove, At(3, 3) + (At(1, 1) - At(3, 3)) * (static_cast<float>(i) / steps));
        Frames60(1);
    }
    Pointer(InputEventType::PointerUp, At(1, 1));
    Frames60(1);

    EXPECT_FALSE(draggedRef);
    ASSERT_NE(CellAt(1, 1).item(), nullptr);
    EXPECT_EQ(CellAt(1, 1).item()->id(), "weapon_3");
    EXPECT_FALSE(CellAt(3, 3).hasItem());
    EXPECT_EQ(boardEvents, (std::vector<std::string>{"merged Cell 1x1 weapon_3", "changed"}));
    Frames60(30);
    EXPECT_EQ(CellAt(1, 1).gameObject().childCount(), 1);
}

TEST_F(BoardInputTest, ADropOnAnEmptyCellMovesAndADropOutsideTheBoardComesBack)
{
    LoadContent();
    Item* item = Spawn(0, 0, 1);
    Frames60(2);
    DragFromTo(At(0, 0), At(4, 2));
    EXPECT_EQ(item->cell(), &CellAt(4, 2));
    Frames60(30);
    EXPECT_NEAR(item->transform().localPosition().x, 0.0f, 0.01f);

    // Off the board: it flies back, lands with its own order and takes the pointer again.
    const Vector2 nothing = LayoutSpots::AboveBoard(board->gameObject());
    ASSERT_EQ(PointerInput::Raycast(*scene, nothing), nullptr);
    DragFromTo(At(4, 2), nothing);
    EXPECT_EQ(item->cell(), &CellAt(4, 2));
    Frames60(30);
    EXPECT_NEAR(item->transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(item->transform().localPosition().y, 0.0f, 0.01f);
    DragFromTo(At(4, 2), At(2, 4));
    EXPECT_EQ(item->cell(), &CellAt(2, 4));
    Frames60(30);
    EXPECT_TRUE(item->GetComponent<GraphicRaycaster>()->enabled());
    EXPECT_EQ(item->GetComponent<Canvas>()->sortingOrder, 0);
    EXPECT_FALSE(item->GetComponent<Canvas>()->overrideSorting);
}

TEST_F(BoardInputTest, LockedAndFrozenItemsShowTheirStateAndStillTakeAMergeByDrag)
{
    LoadContent();
    Item* locked = Spawn(1, 1, 3, ItemState::Locked);
    Item* frozen = Spawn(3, 1, 2, ItemState::Frozen);
    Spawn(1, 2, 3);
    Frames60(2);
    auto* lockedOverlays = locked->GetComponent<ItemOverlays>();
    ItemOverlay* lockOverlay = lockedOverlays->activeOverlay();
    ASSERT_NE(lockOverlay, nullptr);
    EXPECT_FALSE(lockOverlay->image->raycastTarget);
    EXPECT_FLOAT_EQ(locked->image->color.a, 0.0f);
    EXPECT_LT(frozen->image->color.r, 1.0f);
    // A second initialisation in the same state keeps the overlay as it is.
    locked->CallEventInitialize();
    EXPECT_EQ(lockedOverlays->activeOverlay(), lockOverlay);

    // A locked item cannot be dragged, but an equal item dragged onto it merges; the merge unlocks the
    // locked side neighbour.
    Spawn(0, 1, 2, ItemState::Locked);
    DragFromTo(At(1, 1), At(3, 3));
    EXPECT_EQ(locked->cell(), &CellAt(1, 1));
    DragFromTo(At(1, 2), At(1, 1));
    ASSERT_NE(CellAt(1, 1).item(), nullptr);
    EXPECT_EQ(CellAt(1, 1).item()->id(), "weapon_4");
    EXPECT_EQ(CellAt(1, 1).item()->itemState, ItemState::Active);
    Item* unlocked = CellAt(0, 1).item();
    EXPECT_EQ(unlocked->itemState, ItemState::Frozen);
    // The lock fades out before the frost comes in.
    Frames60(30);
    EXPECT_EQ(unlocked->GetComponent<ItemOverlays>()->lastOverlayName(), OverlayName::Frozen);
    EXPECT_FLOAT_EQ(unlocked->image->color.a, 1.0f);
    EXPECT_LT(unlocked->image->color.r, 1.0f);
    int overlays = 0;
    for (int i = 0; i < unlocked->gameObject().childCount(); ++i)
        if (!unlocked->gameObject().GetChild(i)->IsDestroyed()) ++overlays;
    EXPECT_EQ(overlays, 1);
}

TEST_F(BoardInputTest, ShortPressesAreTapsLongOnesLongPressesAndDragsNeither)
{
    Subscriptions listening;
    struct Case {
        float held;
        int clicks;
        int longClicks;
    };
    const Case cases[] = {{0.1f, 1, 0}, {0.29f, 1, 0}, {0.31f, 0, 1}, {1.0f, 0, 1}};
    LoadContent();
    Item* item = Spawn(2, 2, 1);
    int clicks = 0;
    int longClicks = 0;
    listening += item->EventClick.Connect(item, [&] { ++clicks; });
    listening += item->EventLongClick.Connect(item, [&] { ++longClicks; });
    Frames60(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        clicks = longClicks = 0;
        Pointer(InputEventType::PointerDown, At(2, 2));
        Frames60(1);
        Pointer(InputEventType::PointerUp, At(2, 2));
        Step(1, c.held);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(longClicks, c.longClicks);
        Frames60(30);
    }
    EXPECT_EQ(board->selectedCell(), &CellAt(2, 2));

    clicks = longClicks = 0;
    DragFromTo(At(2, 2), At(2, 2) + Vector2(60, 0));
    EXPECT_EQ(clicks + longClicks, 0);
    Frames60(30);

    // A locked board moves nothing, but a short press is still a tap.
    board->SetLock(true);
    DragFromTo(At(2, 2), At(4, 4));
    EXPECT_EQ(item->cell(), &CellAt(2, 2));
    EXPECT_NEAR(item->transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(clicks, 1);
    Pointer(InputEventType::PointerDown, At(2, 2));
    Frames60(1);
    Pointer(InputEventType::PointerUp, At(2, 2));
    Frames60(1);
    EXPECT_EQ(clicks, 2);
}

} // namespace
