// The tutorial's tools on its real overlay template: locks that a click undoes, pointing that waits for the
// pointed control's own use, the hint text and the icons; and the merge tutorial's choice of the pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "board/BoardFixture.h"
#include "core/Game.h"
#include "app/GameTypes.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TweenFixture.h"
#include "ui/AttackButton.h"
#include "ui/GameManagerTutorialMerge.h"
#include "ui/Menu.h"
#include "ui/TutorialController.h"
#include "ui/TutorialView.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/kit/ViewStyle.h"

namespace {
// Runs the tutorial controller that the Game created, on its real overlay, against buttons the
// tests place on a panel of their own. LockView is given that panel, so a lock concerns just the
// buttons below it.
class TutorialTools : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        Sprites::SetContentRoot(FB_SOURCE_DIR "/content");
        UIAnimationPresets::LoadDirectory(FB_SOURCE_DIR "/content/ui-animations");
        ViewStyle::SetContentRoot(FB_SOURCE_DIR "/content");
        RegisterGameTypes();
        canvas = &MakeCanvas();
        SceneObject& o = SceneObject::Create("Game");
        // The Game must find its canvas when it wakes, so the object is switched on after the
        // canvas is set.
        o.SetActive(false);
        game = &o.AddComponent<Game>();
        game->canvas = canvas;
        o.SetActive(true);
        tutorial = game->menu().Get<TutorialController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use tutorial
        // and view without checking them again.
        ASSERT_TRUE(tutorial && tutorial->view());
        view = tutorial->view();
        panel = &MakeUI("Panel", canvas->gameObject(), {1080, 600});
    }
    Button& MakeButton(const char* aName, Vector2 aAt = {0, 0})
    {
        SceneObject& o = MakeUI(aName, *panel, {200, 120});
        Rt(o).SetAnchoredPosition(aAt);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    static std::vector<std::string> Names(const std::vector<Ref<Button>>& aButtons)
    {
        std::vector<std::string> names;
        // A button that no longer exists shows up as "-", which keeps the other names in their
        // places.
        for (const Ref<Button>& b : aButtons) names.push_back(b ? b->gameObject().GetName() : "-");
        return names;
    }

    Canvas* canvas = nullptr;
    Game* game = nullptr;
    TutorialController* tutorial = nullptr;
    TutorialView* view = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(TutorialTools, TheOverlayStartsBlankAndNeverTakesThePointer)
{
    EXPECT_FALSE(view->handShown());
    EXPECT_FALSE(view->textShown());
    EXPECT_FALSE(view->arrow->gameObject().activeSelf());
    std::vector<Graphic*> graphics;
    // The last argument includes inactive objects, which matters because the hand, the text and
    // the arrow are all off at this point.
    view->gameObject().GetComponentsInChildren<Graphic>(graphics, true);
    // Without a minimum, the loop below would also pass on an empty list.
    ASSERT_GE(graphics.size(), 3u);
    for (const Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->gameObject().GetName();
}

TEST_F(TutorialTools, ALockSparesTheExtrudedAndTheDisabledAndEveryUnlockFreesAllItEverTook)
{
    Button& forge = MakeButton("Forge");
    Button& shop = MakeButton("Shop");
    Button& hidden = MakeButton("Hidden");
    hidden.gameObject().SetActive(false);
    Button& cooling = MakeButton("Cooling");
    // Disabled before the lock, so the lock must leave it off its list; otherwise the unlock would
    // switch on a button that something else had turned off.
    cooling.SetInteractable(false);

    tutorial->LockView(panel, &forge);
    EXPECT_TRUE(forge.interactable);
    EXPECT_FALSE(shop.interactable);
    EXPECT_FALSE(hidden.interactable) << "inactive buttons are locked too";
    // The list holds what the lock itself disabled, in the order the buttons were added. Forge was
    // exempt and Cooling was already off.
    EXPECT_EQ(Names(tutorial->lockedButtons()), (std::vector<std::string>{"Shop", "Hidden"}));

    tutorial->UnlockView();
    EXPECT_TRUE(shop.interactable);
    EXPECT_TRUE(hidden.interactable);
    EXPECT_FALSE(cooling.interactable) << "a button the lock did not take stays as it was";

    // A second lock with no exception; something else disables the shop in between.
    tutorial->LockView(panel, std::vector<Button*>{});
    EXPECT_FALSE(forge.interactable);
    // Shop has been on the list since the first lock, so the unlock enables it whoever disabled it
    // last. Cooling was off at both locks and so never got onto the list.
    shop.SetInteractable(false);
    tutorial->UnlockView();
    EXPECT_TRUE(forge.interactable);
    EXPECT_TRUE(shop.interactable) << "the list is never emptied";
    EXPECT_FALSE(cooling.interactable);
}

TEST_F(TutorialTools, APointedButtonDoesItsOwnJobFirstThenUnlocksHidesTheHintAndCallsBackOnce)
{
    Subscriptions listening;
    Button& forge = MakeButton("Forge", {0, -200});
    Button& shop = MakeButton("Shop", {-300, -200});
    std::vector<std::string> log;
    // Connected before PointToButton, so the button's own handler is in place ahead of the
    // tutorial's. The log then shows the order in which one click is handled.
    listening += forge.onClick.Connect([&] { log.push_back("bought"); });
    listening += tutorial->EventClick.Connect([&] { log.push_back("event"); });
    tutorial->LockView(panel, &forge);
    // The callback is set first and the pointing follows in the same chain; 0.2 is the delay in
    // seconds before the hand appears.
    tutorial->OnClick([&] { log.push_back("callback"); }).PointToButton(forge, 0.2f);
    tutorial->ShowText(forge.transform().position() + Vector3(0, 300, 0), "Tap to buy weapon", Color::white, 70);

    EXPECT_FALSE(view->handShown()) << "the hand waits for its delay";
    Seconds(0.5f);
    ASSERT_TRUE(view->handShown());
    EXPECT_EQ(view->hand->position(), forge.transform().position());
    EXPECT_EQ(view->pointFrom(), forge.transform().position());
    EXPECT_TRUE(view->textShown());

    forge.Click();
    // One click runs the button's own work, then the event, then the callback. By the time a
    // callback runs, the purchase it may depend on is done.
    EXPECT_EQ(log, (std::vector<std::string>{"bought", "event", "callback"}));
    // Shop was locked and not clicked, yet the click on the pointed button frees it as well.
    EXPECT_TRUE(shop.interactable);
    Seconds(0.5f);
    EXPECT_FALSE(view->handShown());
    EXPECT_FALSE(view->textShown());

    forge.Click();
    // The first click left three entries, and this one adds just the button's own, which makes
    // four.
    EXPECT_EQ(log.size(), 4u) << "the tutorial stopped listening; the callback was one-shot";
    EXPECT_EQ(log.back(), "bought");
}

TEST_F(TutorialTools, ACallbackThatPointsAgainKeepsItsNextCallbackAndAClickBeforeTheDelayKeepsTheHandAway)
{
    Button& forge = MakeButton("Forge");
    int second = 0;
    // The callback sets up the next step from inside the click that ended the last one. The stored
    // callback therefore has to be taken out before it runs: clearing it afterwards would also
    // wipe the new one, and second would stay at 0.
    tutorial
        ->OnClick([&] {
            tutorial->OnClick([&] { ++second; }).PointToButton(forge, 1.0f);
        })
        .PointToButton(forge, 1.0f);
    forge.Click();  // before the first hand came up
    // The click that started the second pointing must not count for it too, although it is the
    // same button and its click is still being handled.
    EXPECT_EQ(second, 0);
    forge.Click();  // before the second
    EXPECT_EQ(second, 1);
    // Two seconds outlast both one-second delays, so a timer left over from either pointing would
    // have brought the hand up by now.
    Seconds(2);
    EXPECT_FALSE(view->handShown()) << "a delayed hand whose pointing was used never shows";
}

TEST_F(TutorialTools, FlashedButtonsPulseAndEitherOneEndsTheStepForBoth)
{
    Button& shop = MakeButton("Shop", {-300, 0});
    Button& battle = MakeButton("Battle", {300, 0});
    int clicks = 0;
    tutorial->OnClick([&] { ++clicks; }).FlashButtons(shop, battle);
    // Half a second is enough for the first button to have grown visibly, while the second is just
    // about to start its own pulse.
    Seconds(0.5f);
    EXPECT_GT(shop.transform().localScale().x, 1.05f);
    EXPECT_LT(battle.transform().localScale().x, 1.01f) << "the second pulse starts half a second later";
    // The second button ends the step here, so the click on the first one that follows shows that
    // it was released as well.
    battle.Click();
    EXPECT_EQ(clicks, 1);
    shop.Click();
    EXPECT_EQ(clicks, 1) << "both buttons were let go of";
}

TEST_F(TutorialTools, OnlyAPressOnTheActiveAttackButtonCounts)
{
    SceneObject& o = MakeUI("Attack", *panel, {600, 240});
    // This control takes pointer presses instead of button clicks and starts out inactive, which
    // is the grey state of the first press below.
    AttackButton& attack = o.AddComponent<AttackButton>();
    int clicks = 0;
    tutorial->OnClick([&] { ++clicks; }).PointToAttackButton(attack, 0.0f);
    // With a delay of zero the hand needs no more than one frame to appear.
    Frames(1);
    EXPECT_TRUE(view->handShown());

    PointerEventData press;
    attack.OnPointerDown(press);
    attack.OnPointerUp(press);
    EXPECT_EQ(clicks, 0) << "a press on the grey button";
    attack.OnPointerDown(press);
    // The press began while the button was inactive, so OnPointerDown did not count. Turning
    // active with the finger still down counts as the press, and the click arrives from inside
    // this call.
    attack.SetIsActive(true);  // a target appears under the held finger
    EXPECT_EQ(clicks, 1);
    Seconds(0.5f);
    EXPECT_FALSE(view->handShown());
}

TEST_F(TutorialTools, AHintShownWhileTheLastOneFadesOutStaysAndStaysOnTheScreen)
{
    tutorial->ShowText(Vector3(0, 0, 0), "Tap and hold", Color::white, 70);
    // Starts a fade that is still running when the next hint is shown. That ShowText has to stop
    // it, or the end of the old fade would take the new words away.
    tutorial->HideText(false);
    tutorial->ShowText(Vector3(0, 0, 0), "Release", Color::white, 70);
    Seconds(1);
    ASSERT_TRUE(view->textShown());
    EXPECT_EQ(view->hintText->text, "Release");
    // Full alpha shows that the interrupted fade left no trace on the new hint.
    EXPECT_FLOAT_EQ(view->hintText->color.a, 1.0f);

    // A target at the left edge: the words are moved in rather than cut by the screen.
    SceneObject& edge = MakeUI("Edge", canvas->gameObject(), {10, 10});
    // This is the left edge of the screen, so a hint centred on the target would have half its
    // words outside.
    Rt(edge).SetAnchoredPosition({-540, 0});
    tutorial->ShowText(edge.transform(), Vector3(0, 100, 0), "Drag to create new weapon", Color::white, 60);
    Vector3 corners[4];
    view->hintText->gameObject().rectTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the rectangle. The
    // check then goes half the preferred width to the left, because the words can be narrower or
    // wider than the rectangle that holds them.
    const float middle = (corners[0].x + corners[2].x) * 0.5f;
    EXPECT_GE(middle - view->hintText->preferredWidth() * 0.5f, -540.0f);
    // Corners 0 and 1 are the bottom and top of one side, so their sum is twice the centre's
    // height: a lift of 100 gives 200.
    EXPECT_NEAR(corners[0].y + corners[1].y, 2 * 100.0f, 1.0f) << "the offset lifts it";

    tutorial->HideText(true);
    EXPECT_FALSE(view->textShown());
}

TEST_F(TutorialTools, TheHandSweepsFromTheFirstPointToTheSecondWhichTheArrowMarks)
{
    const Vector3 from(-150, -300, 0), to(150, -300, 0);
    tutorial->PointAndMove(from, to);
    EXPECT_TRUE(view->handShown());
    EXPECT_EQ(view->hand->position(), from);
    ASSERT_TRUE(view->arrow->gameObject().activeSelf());
    EXPECT_NEAR(view->arrow->position().x, to.x, 1e-3);
    EXPECT_GT(view->arrow->position().y, to.y) << "above the drop, pointing down at it";
    // Over to the second point within its second, and back, over and over.
    float farthest = from.x;
    // The position is read before the frame advances. 75 frames at 1/60 second make 1.25 seconds,
    // which takes the hand past the end of its one-second leg, and the maximum keeps the farthest
    // point it reached.
    for (int i = 0; i < 75; ++i, Frames(1, 1.0f / 60.0f)) farthest = std::max(farthest, view->hand->position().x);
    EXPECT_NEAR(farthest, to.x, 1.0f);
    float back = to.x;
    // Covers 1.25 to 2.5 seconds, which includes the return to the first point at about 2 seconds.
    for (int i = 0; i < 75; ++i, Frames(1, 1.0f / 60.0f)) back = std::min(back, view->hand->position().x);
    EXPECT_NEAR(back, from.x, 1.0f);
    tutorial->HideHand();
    // Hand and arrow must both be gone as soon as HideHand returns, with no frame in between.
    EXPECT_FALSE(view->handShown());
    EXPECT_FALSE(view->arrow->gameObject().activeSelf());
}

TEST_F(TutorialTools, IconsSitOnTheirTargetAndGoWithTheNextClick)
{
    Button& forge = MakeButton("Forge", {100, -100});
    tutorial->ShowIcon(forge.transform(), Vector3(0, 90, 0), Sprites::Get("ui/arrow_hint"));
    ASSERT_EQ(view->icons().size(), 1u);
    Image* icon = view->icons().front().Get();
    ASSERT_NE(icon, nullptr);
    // As a child of the button, the icon follows it; the offset puts it 90 above the button's own
    // position.
    EXPECT_EQ(icon->transform().parent(), &forge.transform());
    EXPECT_NEAR(icon->transform().position().y, forge.transform().position().y + 90, 1e-3);

    // Survives the icon's destruction as an empty reference, whereas the raw pointer must not be
    // used after the fade.
    Ref<Image> iconRef(icon);
    tutorial->PointToButton(forge, 0);
    forge.Click();
    // The view forgets the icon as soon as the click is handled, although the object itself lives
    // on until its fade is over.
    EXPECT_TRUE(view->icons().empty());
    Seconds(0.5f);
    EXPECT_FALSE(iconRef) << "faded out and destroyed";
}

// The pair the merge tutorial points at, on a live board.
class TutorialPair : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        LoadContent();
    }
};

TEST_F(TutorialPair, TheEarliestPairThatCanMergeIsChosenAndTheMovableItemIsDragged)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int, ItemState, const char*>> items;  // x, y, level, state, chain
        std::pair<int, int> from, to;  // cell positions; (-1, -1) when there is no pair
    };
    // Pairs are sought in board order, not in the order of creation: the first case spawns (3, 2)
    // before (0, 0) and still expects the drag to start at (0, 0). In the frozen case (0, 0) also
    // comes first, but a frozen item cannot be dragged, so the pair is turned round and the active
    // item at (4, 4) becomes the start.
    const std::vector<Case> cases = {
        {"two equal weapons, in board order", {{3, 2, 1, ItemState::Active, "weapon"}, {0, 0, 1, ItemState::Active, "weapon"}}, {0, 0}, {3, 2}},
        {"a crate and another level come first", {{0, 0, 1, ItemState::Active, "crate"}, {1, 0, 2, ItemState::Active, "weapon"},
                                                  {2, 0, 1, ItemState::Active, "weapon"}, {3, 0, 1, ItemState::Active, "weapon"}}, {2, 0}, {3, 0}},
        {"a frozen twin takes the drop", {{0, 0, 2, ItemState::Frozen, "weapon"}, {4, 4, 2, ItemState::Active, "weapon"}}, {4, 4}, {0, 0}},
        {"two frozen twins cannot be picked up", {{0, 0, 2, ItemState::Frozen, "weapon"}, {1, 0, 2, ItemState::Frozen, "weapon"}}, {-1, -1}, {-1, -1}},
        {"the top level merges into nothing", {{0, 0, 6, ItemState::Active, "weapon"}, {1, 0, 6, ItemState::Active, "weapon"}}, {-1, -1}, {-1, -1}},
        {"one item alone", {{2, 2, 1, ItemState::Active, "weapon"}}, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left behind. Both an empty slot in the list and a cell
        // without an item are skipped.
        for (const Ref<Cell>& cell : board->cells())
            if (Item* item = cell ? cell->item() : nullptr) Destroy(item->gameObject());
        // The destroyed items need a frame to go before the next case fills the same cells.
        Frames(1);
        // Stops the test if an item cannot be placed, since FindPair would otherwise be judged on
        // a board that differs from the case.
        for (const auto& [x, y, level, state, chain] : c.items) ASSERT_NE(Spawn(x, y, level, state, chain), nullptr) << c.name;
        const GameManagerTutorialMerge::Pair pair = GameManagerTutorialMerge::FindPair(*board);
        // A negative x marks a case without a pair, where the result must convert to false and
        // there are no cells to compare.
        if (c.from.first < 0) {
            EXPECT_FALSE(pair) << c.name;
            continue;
        }
        ASSERT_TRUE(pair) << c.name;
        EXPECT_EQ(pair.from.Get(), &CellAt(c.from.first, c.from.second)) << c.name;
        EXPECT_EQ(pair.to.Get(), &CellAt(c.to.first, c.to.second)) << c.name;
    }
}
} // namespace
