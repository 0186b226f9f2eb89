/*
 * Drives the control panel through its controller and through pointer presses, with no battle or
 * game behind it. SetUp connects the controller's events to one shared list of words, so a test
 * checks which events came, how often and in what order by comparing a single string. Time moves
 * only through Step, which lets the tests stop in the middle of a fade, a pulse or a cooldown. The
 * list is never emptied within a test, so each expected string holds all that came before.
 */
#include <gtest/gtest.h>

#include "platform/Instantiate.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AttackButton.h"
#include "core/KeshInject.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelTemplate.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/widgets/ButtonEffects.h"
#include "ui/widgets/WidgetFixture.h"
#include "util/TweenRotate.h"

namespace {
// The shipped panel template on a screen canvas, its controller made as the game makes it.
class ControlPanel : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        GameControlPanelTemplate::Register();
        const SceneObject* proto = Resources::Load(GameControlPanelTemplate::PATH);
        ASSERT_NE(proto, nullptr);
        Instantiate(*proto, &canvas->gameObject());
        // The controller finds its view under the game's UI canvas, a scene service.
        services.RegisterSingleton<Canvas>(*canvas);
        // The injector has to be in place, with the canvas registered, before the controller is
        // created, because the controller looks for its view through it.
        KeshInject::SetInjector(&services);
        panel = &menu.Create<GameControlPanelController>();
        view = panel->view();
        ASSERT_NE(view, nullptr);
        // Each event adds its own word to the list. The name is copied into the listener, as the
        // loop variable is gone by the time the event fires.
        for (auto [event, name] : {std::pair{&panel->onShootButtonDown, "down"}, {&panel->onShootButtonUp, "up"},
                                   {&panel->onBattleClick, "battle"}, {&panel->onShopClick, "shop"},
                                   {&panel->onChestClick, "chest"}})
            listening += event->Connect([this, n = std::string(name)] { events.push_back(n); });
        Step();
    }
    // Press and release are queued together and handled in one step, so a tap takes a single
    // frame.
    void Tap(const Component& aWidget)
    {
        Push(InputEventType::PointerDown, PointerAt(aWidget));
        Push(InputEventType::PointerUp, PointerAt(aWidget));
        Step();
    }

    // Members are destroyed in reverse order: the connections go first, then the menu with its
    // controller, and the services they use go last.
    KeshInjectContainer services;
    Menu menu;
    GameControlPanelController* panel = nullptr;
    GameControlPanelView* view = nullptr;
    Subscriptions listening;
};
} // namespace

TEST_F(ControlPanel, StartsShownInMergeModeAndItsButtonsBecomeTheControllersEvents)
{
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(view->mergeModePanel->gameObject().activeInHierarchy());
    EXPECT_FALSE(view->battleModePanel->gameObject().activeInHierarchy());
    // No cooldown is running at the start, so its ring is off.
    EXPECT_FALSE(view->chestProgress->gameObject().activeSelf());

    Tap(*view->battleButton);
    Tap(*view->shopButton);
    EXPECT_EQ(Events(), "battle shop");

    // Hidden, the panel forwards nothing, even when a button is clicked by code.
    panel->Hide(true);
    // Click() bypasses the pointer, so only the missing handlers can keep the event from coming.
    view->shopButton->Click();
    EXPECT_EQ(Events(), "battle shop");
    panel->Show(true);
    view->shopButton->Click();
    // Just one more "shop": showing the panel again attaches its handlers once, not on top of
    // older ones.
    EXPECT_EQ(Events(), "battle shop shop");
}

TEST_F(ControlPanel, ModePanelsCrossFadeAndTheHiddenOneSwitchesOffOnlyAfterItsFade)
{
    // The incoming panel is switched on at once with alpha 0, so that it has something to fade in
    // from.
    panel->ShowBattlePanel(true, false).ShowMergePanel(false, false);
    CanvasGroup& battle = *view->battleModePanel;
    CanvasGroup& merge = *view->mergeModePanel;
    EXPECT_TRUE(battle.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(battle.alpha, 0.0f);
    Step(1, 0.1f);
    // After 0.15 s in all the fade is still under way; the next step takes it to 0.25 s, past its
    // end.
    Step(1, 0.05f);
    EXPECT_TRUE(merge.gameObject().activeSelf());  // still fading out
    EXPECT_GT(merge.alpha, 0.0f);
    Step(1, 0.1f);
    EXPECT_FALSE(merge.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(battle.alpha, 1.0f);

    // Instantly back, as when a stage is restarted.
    panel->ShowBattlePanel(false, true).ShowMergePanel(true, true);
    // The instant form sets both the switch and the alpha within the call, with no step needed.
    EXPECT_FALSE(battle.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(battle.alpha, 0.0f);
    EXPECT_TRUE(merge.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(merge.alpha, 1.0f);

    // A show that interrupts a fade-out is not undone when the old fade would have ended.
    panel->ShowMergePanel(false, false);
    Step(1, 0.1f);
    panel->ShowMergePanel(true, false);
    // These 0.3 s run past the point where the interrupted fade would have ended and switched the
    // panel off.
    Step(3, 0.1f);
    EXPECT_TRUE(merge.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(merge.alpha, 1.0f);
}

TEST_F(ControlPanel, TheAttackButtonReportsPressesOnlyWhileTheHeroHasATarget)
{
    panel->ShowBattlePanel(true, true).ShowMergePanel(false, true);
    Step();
    AttackButton& attack = *panel->GetAttackButton();
    Image& face = *attack.buttonImage;
    EXPECT_FALSE(attack.IsActive());
    EXPECT_EQ(face.sprite, attack.disabledSprite);

    // Pressed while there is no target: nothing; a target appears under the finger: shooting starts.
    Press(attack);
    EXPECT_EQ(Events(), "");
    // A locked button does not shrink under the finger either.
    EXPECT_EQ(attack.transform().localScale(), Vector3::one);
    // Despite the name, true makes the button usable and false locks it.
    panel->LockShootButton(true);
    EXPECT_EQ(Events(), "down");
    EXPECT_EQ(face.sprite, attack.activeSprite());
    Step(1, 0.15f);
    EXPECT_NEAR(attack.transform().localScale().x, ButtonEffects::PRESSED_SCALE, 1e-3);  // shows the press
    Release(attack);
    EXPECT_EQ(Events(), "down up");
    // The button is already active, so repeating the state must not raise a second event.
    panel->LockShootButton(true);  // no change, no event
    EXPECT_EQ(Events(), "down up");

    // The target goes while nobody presses: a release is still reported, once.
    panel->LockShootButton(false);
    // The first of the two calls changes the state and reports "up"; the second finds nothing to
    // change, so only one word is added.
    panel->LockShootButton(false);
    EXPECT_EQ(Events(), "down up up");
    EXPECT_EQ(face.sprite, attack.disabledSprite);

    // Held while active, then the button's panel goes away: the hold ends with it.
    panel->LockShootButton(true);
    Press(attack);
    EXPECT_EQ(Events(), "down up up down");
    // Switching the panel off also makes the button inactive, which sends the closing "up";
    // without it the hero's shooting would have no end signal, as the finger is never lifted here.
    panel->ShowBattlePanel(false, true);
    EXPECT_FALSE(attack.IsActive());
    EXPECT_EQ(Events(), "down up up down up");
}

TEST_F(ControlPanel, TheChestButtonShowsWithChestsAndLocksDuringItsCooldown)
{
    Button& chest = *view->chestButton;
    // With no chests the button is hidden altogether, rather than shown with a 0.
    panel->SetChestsCount(0);
    EXPECT_FALSE(chest.gameObject().activeSelf());
    panel->SetChestsCount(3);
    EXPECT_TRUE(chest.gameObject().activeSelf());
    EXPECT_EQ(view->chestCountText->text, "3");
    Step();
    Tap(chest);
    EXPECT_EQ(Events(), "chest");

    panel->StartChestCooldown(1.0f);
    Image& ring = *view->chestProgress;
    EXPECT_TRUE(ring.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ring.fillAmount, 1.0f);
    // During the cooldown the button stays visible but takes no presses, and its idle tween rests.
    EXPECT_FALSE(chest.IsInteractable());
    EXPECT_FALSE(view->chestTween->enabled());
    Tap(chest);
    EXPECT_EQ(Events(), "chest");
    Step(1, 0.5f);
    // The ring drains from full to empty: 0.5 s of a 1 s cooldown leaves about half.
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.02f);
    // Another 0.6 s brings the total to 1.1 s, just past the end, when the button, its tween and
    // its event all come back.
    Step(2, 0.3f);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_TRUE(chest.IsInteractable());
    EXPECT_TRUE(view->chestTween->enabled());
    Tap(chest);
    EXPECT_EQ(Events(), "chest chest");
}

TEST_F(ControlPanel, CoinPulseChestPulseIncomeAndPositions)
{
    Transform& coin = *view->coinImage;
    panel->ShakeCoin();
    // A tiny first frame gets the pulse started, so the next step of 0.1 s lands at its peak; 0.2
    // s more brings the coin back to its own size.
    Step(1, 0.01f);
    Step(1, 0.1f);
    EXPECT_NEAR(coin.localScale().x, GameControlPanelView::COIN_PULSE_SCALE, 1e-3);
    Step(2, 0.1f);
    EXPECT_NEAR(coin.localScale().x, 1.0f, 1e-3);

    panel->SetChestsCount(1);
    Transform& chestIcon = view->chestImage->transform();
    panel->AnimateChest();
    Step(1, 0.01f);
    Step(1, 0.2f);
    // The bound is loose, nine tenths of the full pulse, since this step need not land exactly on
    // the peak.
    EXPECT_GT(chestIcon.localScale().x, 0.9f * GameControlPanelView::CHEST_PULSE_SCALE);
    Step(1, 0.25f);
    EXPECT_NEAR(chestIcon.localScale().x, 1.0f, 1e-3);

    panel->SetMPSValue(1250);
    // The income is shown as plain digits, with no separator or shortening.
    EXPECT_EQ(view->mpsText->text, "1250");

    EXPECT_EQ(panel->GetCoinPosition(), view->coinMoveTarget.Get());
    const Vector3 chestAt = view->chestButton->transform().position();
    // The controller gives flat positions, so the depth of the world position is dropped.
    EXPECT_EQ(panel->GetChestPosition(), Vector2(chestAt.x, chestAt.y));
    const Vector3 textAt = view->tutorialTextPosition->position();
    EXPECT_EQ(panel->GetTutorialTextPosition(), Vector2(textAt.x, textAt.y));
    EXPECT_EQ(panel->GetGenerateButton(), view->generateButton.Get());
    // The whole panel sits in the bottom third of the portrait screen.
    Vector3 corners[4];
    Rt(*view).GetWorldCorners(corners);
    Vector3 screen[4];
    Rt(canvas->gameObject()).GetWorldCorners(screen);
    // Corner 1 is the panel's top left and corner 0 the screen's bottom left, so this height may
    // be at most 640 of the 1920 units.
    EXPECT_LE(corners[1].y - screen[0].y, 1920.0f / 3.0f);
}
