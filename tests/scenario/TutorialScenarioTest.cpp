// The tutorial in the shipped game, booted headless and played only through the input queue. A new player
// who puts a finger wherever the overlay points learns to hold fire on stage 1 and to buy and merge when
// stage 2 is reached, and is then left in charge of every control; a player who does the unexpected (drops
// the item on the hero, sells during the merge step, quits half way) is never locked out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/PlayedGame.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/GameManagerTutorialBattle.h"
#include "ui/GameManagerTutorialMerge.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopView.h"
#include "ui/TutorialController.h"
#include "ui/TutorialView.h"

namespace {
class TutorialScenario : public PlayedGame {
protected:
    void Start()
    {
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        battle = app->scene().FindObjectOfType<BattleMaster>();
        board = MergeBoard::Instance();
        ASSERT_TRUE(game && battle && board);
        panel = game->menu().Get<GameControlPanelController>();
        tutorial = game->menu().Get<TutorialController>();
        ASSERT_TRUE(panel && panel->view() && tutorial && tutorial->view());
        view = tutorial->view();
        merge = app->scene().FindObjectOfType<GameManagerTutorialMerge>();
        ASSERT_NE(merge, nullptr) << "the merge tutorial is in the shipped scene";
        ASSERT_NE(app->scene().FindObjectOfType<GameManagerTutorialBattle>(), nullptr);
    }
    void Restart()
    {
        app.reset();
        Context::Reset();
        Start();
    }
    template <class F>
    int RunUntil(F aDone, int aLimit)
    {
        int frames = 0;
        while (!aDone() && frames < aLimit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
    // Where a finger touches a world point of the UI.
    Vector2 FingerAt(Vector3 aWorld) const
    {
        const Vector3 local = game->canvas->transform().InverseTransformPoint(aWorld);
        return {local.x + Screen::REFERENCE_WIDTH * 0.5f, local.y + Screen::REFERENCE_HEIGHT * 0.5f};
    }
    // Where the hand's finger points, and where a pointed drag should end.
    Vector2 HandFrom() const { return FingerAt(view->pointFrom()); }
    Vector2 HandTo() const { return FingerAt(view->pointTo()); }
    std::string Hint() const { return view->textShown() ? view->hintText->text : std::string(); }
    bool HintGone() const { return !view->handShown() && !view->textShown(); }
    GameControlPanelView& Panel() const { return *panel->view(); }

    void TapAt(Vector2 aAt)
    {
        finger.Tap(aAt, 2);
        Run(2);
    }
    void DragBetween(Vector2 aFrom, Vector2 aTo)
    {
        finger.Drag(aFrom, aTo);
        Run(40);
    }
    std::vector<Item*> Items() const
    {
        std::vector<Item*> items;
        for (const Ref<Cell>& c : board->cells())
            if (Item* item = c ? c->item() : nullptr) items.push_back(item);
        return items;
    }
    // The panel's buttons that refuse a finger now.
    std::vector<std::string> LockedButtons() const
    {
        std::vector<Button*> buttons;
        Panel().gameObject().GetComponentsInChildren<Button>(buttons, true);
        std::vector<std::string> locked;
        for (const Button* b : buttons)
            if (!b->interactable) locked.push_back(b->gameObject().GetName());
        return locked;
    }
    // Nothing held back: the board takes drags, every button of the panel takes taps, and the shop (a button
    // no tutorial step points at) opens and closes to the finger.
    void ExpectInCharge()
    {
        EXPECT_FALSE(board->locked());
        EXPECT_EQ(LockedButtons(), std::vector<std::string>{});
        if (battle->BattleState() != BattleState::Idle) return;
        ShopController* shop = game->menu().Get<ShopController>();
        ASSERT_TRUE(shop && shop->view());
        Tap(Panel().shopButton->gameObject());
        Run(SECOND);
        EXPECT_TRUE(shop->view()->IsVisible()) << "the shop button took the tap";
        shop->Hide(true);
        Run(10);
    }
    // Stage 1 fights by itself; the player only watches, whatever the tutorial says. An unheeded hint goes
    // with the fight: the attack button it points at is gone.
    void WinStageOneWithoutTouching(bool aHintUnheeded = true)
    {
        bool hinted = false;
        const int frames = RunUntil(
            [&] {
                hinted = hinted || Hint() == "Tap and hold";
                return battle->BattleState() == BattleState::Idle;
            },
            300 * SECOND);
        ASSERT_EQ(battle->BattleState(), BattleState::Idle) << "stage 1 did not end in " << frames / SECOND << " s";
        ASSERT_EQ(battle->Stage(), 2);
        EXPECT_EQ(hinted, aHintUnheeded);
        Run(20);
        EXPECT_TRUE(HintGone()) << "\"" << Hint() << "\" outlived the fight";
    }
    SceneObject& Find(const char* aPath) const
    {
        SceneObject* o = app->scene().Find(aPath);
        EXPECT_NE(o, nullptr) << aPath;
        return *o;
    }
    void WaitForForgeHint()
    {
        RunUntil([&] { return view->handShown() && merge->step() == GameManagerTutorialMerge::Step::PointingAtForge; }, 5 * SECOND);
        ASSERT_EQ(merge->step(), GameManagerTutorialMerge::Step::PointingAtForge);
        ASSERT_TRUE(view->handShown());
        Run(30);  // the hand pops up
    }
    void WaitForDragHint()
    {
        RunUntil([&] { return merge->step() == GameManagerTutorialMerge::Step::ShowingDrag && view->handShown(); }, 3 * SECOND);
        ASSERT_EQ(merge->step(), GameManagerTutorialMerge::Step::ShowingDrag);
        ASSERT_TRUE(view->handShown());
    }
    // Within a few seconds the tutorial has finished or stood down and nothing is held back.
    void ExpectFreedWithinSeconds()
    {
        const int frames = RunUntil([&] { return !board->locked() && LockedButtons().empty() && HintGone(); }, 3 * SECOND);
        EXPECT_LT(frames, 3 * SECOND) << "still held: board locked " << board->locked() << ", " << LockedButtons().size()
                                      << " buttons, hint \"" << Hint() << "\"";
        EXPECT_EQ(merge->step(), GameManagerTutorialMerge::Step::Waiting);
        ExpectInCharge();
    }
    void Shot(const char* aName) const
    {
        if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
            EXPECT_TRUE(Screenshot::Capture(app->scene(), std::string(shots) + "/" + aName));
        }
    }

    Game* game = nullptr;
    BattleMaster* battle = nullptr;
    MergeBoard* board = nullptr;
    GameControlPanelController* panel = nullptr;
    TutorialController* tutorial = nullptr;
    TutorialView* view = nullptr;
    GameManagerTutorialMerge* merge = nullptr;
};

TEST_F(TutorialScenario, ANewPlayerWhoFollowsTheHandLearnsToHoldFireAndToMergeAndIsThenLeftInCharge)
{
    Start();
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    EXPECT_TRUE(HintGone()) << "nothing is shown before the first room is cleared";

    // Room 1 of stage 1 cleared: the hand points at the attack button, the text says to hold it.
    RunUntil([&] { return view->handShown(); }, 120 * SECOND);
    ASSERT_TRUE(view->handShown());
    EXPECT_EQ(battle->Stage(), 1);
    EXPECT_EQ(battle->Room(), 1);
    EXPECT_EQ(Hint(), "Tap and hold");
    EXPECT_EQ(view->pointFrom(), Panel().shootButton->transform().position());
    EXPECT_FALSE(board->locked());
    EXPECT_EQ(LockedButtons(), std::vector<std::string>{}) << "the battle tutorial holds nothing back";
    Run(30);
    Shot("tutorial-battle.png");

    // The hero is still on the way to room 2: a tap on the grey button teaches nothing yet.
    ASSERT_FALSE(Panel().shootButton->IsActive());
    TapAt(HandFrom());
    EXPECT_TRUE(view->handShown());
    EXPECT_EQ(Hint(), "Tap and hold");

    // The finger goes down where the hand points and stays there until the hero is out of energy.
    const Vector2 attack = HandFrom();
    Finger::Push(InputEventType::PointerDown, attack);
    RunUntil([&] { return Hint() == "Release"; }, 60 * SECOND);
    ASSERT_EQ(Hint(), "Release");
    EXPECT_EQ(battle->PlayerCharacters()[0]->energy, 0);
    EXPECT_FALSE(view->handShown());
    Finger::Push(InputEventType::PointerUp, attack);
    RunUntil([&] { return !view->textShown(); }, SECOND);
    EXPECT_TRUE(HintGone());

    // Stage 1 won: the hand points at the Forge button, the only control that takes a finger.
    RunUntil([&] { return battle->BattleState() == BattleState::Idle; }, 300 * SECOND);
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    ASSERT_EQ(battle->Stage(), 2);
    WaitForForgeHint();
    Button& forge = *Panel().generateButton;
    EXPECT_EQ(Hint(), "Tap to buy weapon");
    EXPECT_EQ(view->pointFrom(), forge.transform().position());
    EXPECT_TRUE(board->locked());
    EXPECT_TRUE(forge.interactable);
    EXPECT_FALSE(Panel().battleButton->interactable);
    EXPECT_FALSE(Panel().shopButton->interactable);
    // The hint sits above the button, not on it.
    Vector3 forgeCorners[4];
    forge.gameObject().rectTransform()->GetWorldCorners(forgeCorners);
    Vector3 hintCorners[4];
    view->hintText->gameObject().rectTransform()->GetWorldCorners(hintCorners);
    EXPECT_GT(hintCorners[0].y + 20, forgeCorners[1].y);
    Tap(Panel().battleButton->gameObject());
    EXPECT_EQ(battle->BattleState(), BattleState::Idle) << "a locked Battle button starts nothing";

    const std::size_t before = Items().size();
    TapAt(HandFrom());
    EXPECT_EQ(Items().size(), before + 1) << "the Forge bought a weapon";

    // The hand moves from one item to its twin; only the board takes a finger now.
    WaitForDragHint();
    EXPECT_EQ(Hint(), "Drag to create new weapon");
    EXPECT_FALSE(board->locked());
    EXPECT_FALSE(forge.interactable);
    EXPECT_NE(view->pointFrom(), view->pointTo());
    Run(30);
    Shot("tutorial-merge.png");
    const int level = Items().front()->level;
    DragBetween(HandFrom(), HandTo());

    // Merged: the tutorial is done and the player has every control.
    ASSERT_EQ(Items().size(), before);
    EXPECT_EQ(Items().front()->level, level + 1);
    RunUntil([&] { return HintGone(); }, SECOND);
    EXPECT_TRUE(HintGone());
    ExpectInCharge();
    const int money = Money();
    Tap(forge.gameObject());
    EXPECT_LT(Money(), money) << "the Forge sells again";

    // Stage 2 fought and won with the button held now and then: no hint comes back, at stage 2 or 3.
    bool hinted = false;
    Tap(Panel().battleButton->gameObject());
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    const Vector2 fire = PointOf(Panel().shootButton->gameObject());
    const auto play = [&](int aLimit, auto aDone) {
        int frame = 0;
        RunUntil(
            [&] {
                if (frame % (8 * SECOND) == 0) Finger::Push(InputEventType::PointerDown, fire);
                if (frame % (8 * SECOND) == 4 * SECOND) Finger::Push(InputEventType::PointerUp, fire);
                ++frame;
                hinted = hinted || !HintGone();
                return aDone();
            },
            aLimit);
        Finger::Push(InputEventType::PointerUp, fire);
        Run(2);
    };
    play(300 * SECOND, [&] { return battle->BattleState() != BattleState::Battle; });
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    ASSERT_EQ(battle->Stage(), 3) << "stage 2 was won";
    Run(3 * SECOND);
    EXPECT_FALSE(hinted || !HintGone());
    ExpectInCharge();

    Tap(Panel().battleButton->gameObject());
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    play(120 * SECOND, [&] { return battle->Room() >= 2 || battle->BattleState() != BattleState::Battle; });
    EXPECT_GE(battle->Room(), 1);
    EXPECT_FALSE(hinted);
}

TEST_F(TutorialScenario, AnItemDroppedOnTheHeroSendsThePlayerBackToTheForgeAndTheMergeStillTeaches)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(WinStageOneWithoutTouching());
    ASSERT_NO_FATAL_FAILURE(WaitForForgeHint());
    TapAt(HandFrom());
    ASSERT_NO_FATAL_FAILURE(WaitForDragHint());

    // The first item goes to the hero instead of onto its twin: one item is left, nothing can merge.
    DragBetween(HandFrom(), PointOf(Find("BoardCanvas/PlayerCell")));
    ASSERT_EQ(Items().size(), 1u);
    RunUntil([&] { return merge->step() == GameManagerTutorialMerge::Step::PointingAtForge && view->handShown(); }, 3 * SECOND);
    ASSERT_EQ(merge->step(), GameManagerTutorialMerge::Step::PointingAtForge);
    EXPECT_EQ(Hint(), "Tap to buy weapon");
    EXPECT_FALSE(board->locked()) << "the board is not taken away a second time";
    EXPECT_TRUE(Panel().generateButton->interactable);

    // Back on the hand's path: buy, then merge.
    Run(30);
    TapAt(HandFrom());
    ASSERT_EQ(Items().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(WaitForDragHint());
    DragBetween(HandFrom(), HandTo());
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items().front()->level, 2);
    ExpectFreedWithinSeconds();
}

TEST_F(TutorialScenario, SellingDuringTheMergeStepTwiceMakesTheTutorialStandDownAndFreeEverything)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(WinStageOneWithoutTouching());
    ASSERT_NO_FATAL_FAILURE(WaitForForgeHint());
    TapAt(HandFrom());
    ASSERT_NO_FATAL_FAILURE(WaitForDragHint());
    const Vector2 furnace = PointOf(Find("BoardCanvas/RecycleCell"));

    int money = Money();
    DragBetween(HandFrom(), furnace);
    EXPECT_GT(Money(), money) << "sold";
    RunUntil([&] { return merge->step() == GameManagerTutorialMerge::Step::PointingAtForge && view->handShown(); }, 3 * SECOND);
    ASSERT_EQ(merge->step(), GameManagerTutorialMerge::Step::PointingAtForge);
    Run(30);
    TapAt(HandFrom());
    ASSERT_NO_FATAL_FAILURE(WaitForDragHint());

    // Sold again: the Forge has had its second chance, and the tutorial lets go of everything.
    money = Money();
    DragBetween(HandFrom(), furnace);
    EXPECT_GT(Money(), money);
    ExpectFreedWithinSeconds();

    // The player plays on: a purchase, a merge the tutorial no longer watches, and a battle.
    const std::size_t before = Items().size();
    Tap(Panel().generateButton->gameObject());
    EXPECT_EQ(Items().size(), before + 1);
    EXPECT_TRUE(HintGone());
    Tap(Panel().battleButton->gameObject());
    EXPECT_EQ(battle->BattleState(), BattleState::Battle);
}

TEST_F(TutorialScenario, QuittingInTheMiddleOfEitherTutorialLeavesThePlayerFreeAfterTheRestart)
{
    // Quit while the hand points at the attack button.
    Start();
    RunUntil([&] { return view->handShown(); }, 120 * SECOND);
    ASSERT_EQ(Hint(), "Tap and hold");
    Restart();

    // Stage 1 is fought again from its start, with no hint until its first room is cleared again.
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    EXPECT_EQ(battle->Stage(), 1);
    EXPECT_TRUE(HintGone());
    EXPECT_EQ(LockedButtons(), std::vector<std::string>{});
    RunUntil([&] { return view->handShown(); }, 120 * SECOND);
    ASSERT_EQ(Hint(), "Tap and hold") << "the battle tutorial starts again";
    EXPECT_EQ(battle->Room(), 1);

    // Won without a touch; quit while the Forge is the only live control and the board is held.
    ASSERT_NO_FATAL_FAILURE(WinStageOneWithoutTouching());
    ASSERT_NO_FATAL_FAILURE(WaitForForgeHint());
    ASSERT_TRUE(board->locked());
    ASSERT_FALSE(LockedButtons().empty());
    Restart();

    // Back between battles at stage 2: no tutorial, nothing held, and the board merges to the finger.
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_EQ(battle->Stage(), 2);
    Run(3 * SECOND);
    EXPECT_TRUE(HintGone());
    EXPECT_EQ(merge->step(), GameManagerTutorialMerge::Step::Waiting);
    ExpectInCharge();
    Tap(Panel().generateButton->gameObject());
    Run(SECOND);  // the bought weapon lands
    std::vector<Cell*> held;
    for (const Ref<Cell>& c : board->cells())
        if (c && c->item()) held.push_back(c.Get());
    ASSERT_EQ(held.size(), 2u);
    Drag(held[0]->gameObject(), held[1]->gameObject());
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items().front()->level, 2);
}

// A player who pressed once but never held on until the hero tired: the "Release" step waits for the first
// time the energy runs out, except during stage 2.
TEST_F(TutorialScenario, ReleaseIsNotSaidInStageTwoButTheNextTimeTheHeroTiresAfterIt)
{
    Subscriptions listening;
    Start();
    RunUntil([&] { return view->handShown(); }, 120 * SECOND);
    ASSERT_EQ(Hint(), "Tap and hold");
    AttackButton& attack = *Panel().shootButton;
    RunUntil([&] { return attack.IsActive(); }, 20 * SECOND);
    ASSERT_TRUE(attack.IsActive());
    TapAt(HandFrom());
    RunUntil([&] { return HintGone(); }, SECOND);
    ASSERT_TRUE(HintGone()) << "the first step is done";

    ASSERT_NO_FATAL_FAILURE(WinStageOneWithoutTouching(false));
    ASSERT_NO_FATAL_FAILURE(WaitForForgeHint());
    TapAt(HandFrom());
    ASSERT_NO_FATAL_FAILURE(WaitForDragHint());
    DragBetween(HandFrom(), HandTo());
    ASSERT_NO_FATAL_FAILURE(ExpectFreedWithinSeconds());

    // What the overlay says at each moment the hero runs out of energy (heard after the tutorial).
    CharacterMaster& hero = *battle->PlayerCharacters()[0].Get();
    std::vector<std::string> saidWhenTired;
    listening += hero.EventOutOfEnergy.Connect([&] { saidWhenTired.push_back(Hint()); });
    const Vector2 fire = PointOf(attack.gameObject());
    const auto holdUntilTired = [&] {
        RunUntil([&] { return attack.IsActive(); }, 30 * SECOND);
        ASSERT_TRUE(attack.IsActive());
        Finger::Push(InputEventType::PointerDown, fire);
        const std::size_t before = saidWhenTired.size();
        RunUntil([&] { return saidWhenTired.size() > before; }, 60 * SECOND);
        ASSERT_GT(saidWhenTired.size(), before) << "the hero never ran out of energy";
    };

    Tap(Panel().battleButton->gameObject());
    ASSERT_EQ(battle->Stage(), 2);
    ASSERT_NO_FATAL_FAILURE(holdUntilTired());
    EXPECT_EQ(saidWhenTired.back(), "") << "nothing is said in stage 2";
    Finger::Push(InputEventType::PointerUp, fire);
    RunUntil([&] { return battle->BattleState() != BattleState::Battle; }, 300 * SECOND);
    ASSERT_EQ(battle->Stage(), 3) << "stage 2 was won";

    Tap(Panel().battleButton->gameObject());
    ASSERT_NO_FATAL_FAILURE(holdUntilTired());
    EXPECT_EQ(saidWhenTired.back(), "Release");
    Finger::Push(InputEventType::PointerUp, fire);
    RunUntil([&] { return HintGone(); }, SECOND);
    EXPECT_TRUE(HintGone());
}
} // namespace
