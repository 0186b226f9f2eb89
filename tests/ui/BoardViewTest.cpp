// The board panel's buttons forward to the view's events exactly once, however often it is shown.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/UiFixture.h"
#include "ui/BoardController.h"
#include "ui/BoardView.h"

namespace {
class BoardViewTest : public UiTest {};

TEST_F(BoardViewTest, RepeatedShowsAttachTheButtonListenersOnce)
{
    // Holds the connections for the whole test, through both removals and the second attach.
    Subscriptions listening;
    Canvas& canvas = MakeCanvas();
    SceneObject& root = MakeUI("BoardView", canvas.gameObject());
    root.AddComponent<Canvas>();
    BoardView& view = root.AddComponent<BoardView>();
    const auto button = [&](const char* aName) -> Button& {
        SceneObject& o = MakeUI(aName, root);
        Button& b = o.AddComponent<Button>();
        b.targetGraphic = &o.AddComponent<Image>();
        return b;
    };
    Button& sell = button("Sell");
    Button& info = button("Info");
    view.buttonSell = &sell;
    view.buttonInfo = &info;
    int sold = 0, asked = 0;
    listening += view.EventSell.Connect([&sold] { ++sold; });
    listening += view.EventInfo.Connect([&asked] { ++asked; });
    Step(1);

    // The second call must change nothing: a listener attached twice would count one click as two.
    view.AddHandlers();
    view.AddHandlers();
    sell.Click();
    info.Click();
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(asked, 1);

    view.RemoveHandlers();
    // Removing twice must be harmless too, and the click after it leaves the count at 1.
    view.RemoveHandlers();
    sell.Click();
    EXPECT_EQ(sold, 1);
    // Attaching works again after a removal, so the guard against repeats has to be cleared by
    // RemoveHandlers.
    view.AddHandlers();
    sell.Click();
    EXPECT_EQ(sold, 2);
}

TEST_F(BoardViewTest, ADelayedHideIsRefused)
{
    BoardController controller;
    // A delay other than zero throws instead of hiding at once or later.
    EXPECT_THROW(controller.Hide(0.5f), std::logic_error);
}
} // namespace
