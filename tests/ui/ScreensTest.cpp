// The main screens' controllers with their real templates, under a bootstrapper of their own.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Game.h"
#include "app/GameTypes.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TweenFixture.h"
#include "ui/InGameController.h"
#include "ui/LobbyController.h"
#include "ui/Menu.h"
#include "ui/PreloaderView.h"
#include "ui/SettingsController.h"
#include "ui/TransitionController.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/kit/ViewStyle.h"

namespace {
// Runs a real Game on a test canvas, so the controllers under test are the ones the game put in
// its own menu rather than ones built by the test. Time moves only when a test calls Seconds or
// Frames.
class ScreensTest : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        // Installed before the Game exists, so anything it reads from Prefs while waking comes
        // from a fresh store in memory.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        Sprites::SetContentRoot(FB_SOURCE_DIR "/content");
        UIAnimationPresets::LoadDirectory(FB_SOURCE_DIR "/content/ui-animations");
        ViewStyle::SetContentRoot(FB_SOURCE_DIR "/content");
        // Content roots, animation presets and game types have to be in place before the Game
        // wakes, because the controllers and their views already exist when SetUp returns.
        RegisterGameTypes();
        canvas = &MakeCanvas();
        // The bootstrapper wakes once its canvas is set, as content sets it before the scene starts.
        SceneObject& o = SceneObject::Create("Game");
        o.SetActive(false);
        game = &o.AddComponent<Game>();
        game->canvas = canvas;
        o.SetActive(true);
    }
    template <class T>
    T& Get()
    {
        T* t = game->menu().Get<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    Canvas* canvas = nullptr;
    Game* game = nullptr;
};
} // namespace

TEST_F(ScreensTest, TransitionCallbacksRunOnceAndEventsEveryTime)
{
    Subscriptions listening;
    TransitionController& transition = Get<TransitionController>();
    int shownEvents = 0, hiddenEvents = 0, shownCallbacks = 0, hiddenCallbacks = 0;
    listening += transition.EventShowComplete.Connect([&] { ++shownEvents; });
    listening += transition.EventHideComplete.Connect([&] { ++hiddenEvents; });

    for (int round = 0; round < 2; ++round) {
        // The callbacks are handed over in round 0 alone, while the event connections last for
        // both rounds. Two rounds therefore end with events at 2 and callbacks at 1.
        if (round == 0) transition.OnShowComplete([&] { ++shownCallbacks; }).OnHideComplete([&] { ++hiddenCallbacks; });
        transition.Show(true);  // an instant show finishes inside the call
        EXPECT_EQ(shownEvents, round + 1);
        EXPECT_TRUE(transition.view()->IsVisible());
        transition.Hide(true);  // hidden with its animation whatever it is told
        EXPECT_TRUE(transition.view()->IsHiding());
        Seconds(1);
        EXPECT_TRUE(transition.view()->IsHidden());
        EXPECT_EQ(hiddenEvents, round + 1);
    }
    EXPECT_EQ(shownCallbacks, 1);
    EXPECT_EQ(hiddenCallbacks, 1);
}

TEST_F(ScreensTest, PreloaderDotsSitOnTheCircleAndLightInDescendingOrder)
{
    PreloaderView* preloader = Get<TransitionController>().view()->preloader.Get();
    ASSERT_NE(preloader, nullptr);
    Get<TransitionController>().Show(true);
    Get<TransitionController>().ShowPreloaderImmediately(true);
    const auto& items = preloader->items();
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Transform& t = items[i].sprite->transform();
        const float angle = static_cast<float>(i) * 45.0f;
        // Adding 540, wrapping at 360 and taking off 180 brings the difference near zero even when
        // the angle is read back a full turn away. For item 7, -45 - 315 + 540 = 180, which wraps
        // to 180 and ends as 0.
        EXPECT_NEAR(std::fmod(t.localEulerAngles().z - angle + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2) << i;
        // The circle has a radius of 100, so item 1 at 45 degrees sits at x of about 70.71.
        EXPECT_NEAR(t.localPosition().x, 100 * std::cos(angle * 3.14159265f / 180), 1e-2) << i;
        if (i > 0) {
            EXPECT_LT(items[i].time, items[0].time) << "the first dot built is the brightest";
        }
    }
    Frames(1, 0.13f);  // past half the fade time: the dot before 0 (wrapping) lights up
    EXPECT_EQ(preloader->nextIndex(), 7);
    // A dot that has just lit holds the whole fade time, which makes its time the measure of its
    // brightness.
    EXPECT_FLOAT_EQ(items[7].time, preloader->fadeTime);
    Get<TransitionController>().ShowPreloader(false);  // an animated hide leaves the spinner on
    EXPECT_TRUE(preloader->gameObject().activeSelf());
    Get<TransitionController>().ShowPreloaderImmediately(false);
    EXPECT_FALSE(preloader->gameObject().activeSelf());
}

TEST_F(ScreensTest, LobbyShowsTheLevelAndItsCallbackRunsOnlyForItsOwnShow)
{
    Subscriptions listening;
    SaveBox record;
    record.displayLevelIndex = 3;
    // The Game is already awake here, so the label can show 3 only if the lobby reads the record
    // after this write. The stored index is displayed as it is, with nothing added.
    SaveBoxLoader::Write(record);
    LobbyController& lobby = Get<LobbyController>();
    int calls = 0, events = 0;
    listening += lobby.EventClick.Connect([&] { ++events; });
    // The callback belongs to this one show. The second Show below gets none, so its click raises
    // events to 2 and leaves calls at 1.
    lobby.OnClick([&] { ++calls; }).Show(true);
    EXPECT_EQ(lobby.view()->levelText->text, "Level 3");
    lobby.view()->clickAreaButton->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lobby.view()->IsHiding());
    // Lets the hide that the click started run out before the lobby is shown again.
    Seconds(1);
    lobby.Show(true);
    lobby.view()->clickAreaButton->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events, 2);
}

TEST_F(ScreensTest, InGameSettingsButtonOpensSettingsOnlyWhileShown)
{
    Subscriptions listening;
    InGameController& inGame = Get<InGameController>();
    SettingsController& settings = Get<SettingsController>();
    int clicks = 0;
    listening += inGame.onSettingsClick.Connect([&] { ++clicks; });
    // The capture has to exist before the click, or the line logged by the click would be missed.
    LogCapture log;
    inGame.Show(false);
    // No time passes between Show and this click, so the button must work from the start of the
    // show and not just once its animation is over.
    inGame.view()->settingsButton->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(settings.view()->IsShowing());
    EXPECT_TRUE(log.Contains("SettingsHandler"));

    inGame.Hide(true);
    inGame.view()->settingsButton->Click();
    EXPECT_EQ(clicks, 1);

    // The bar was hidden above, yet the stage text and the progress slot still take their new
    // state. The key "hud.stage" with the number 7 gives "Stage 7".
    inGame.SetStage("hud.stage", 7).ShowStageProgress(true);
    EXPECT_EQ(inGame.view()->stageText->text, "Stage 7");
    // Checks the slot's own flag, which does not depend on whether its parents are active.
    EXPECT_TRUE(inGame.view()->stageProgressSlot->activeSelf());
    // The coin counter is the animated widget on the bar's label, and the strip is ready for rooms.
    ASSERT_NE(inGame.GetCoin(), nullptr);
    EXPECT_EQ(inGame.GetCoin()->countText.Get(), inGame.view()->coinsText.Get());
    EXPECT_NE(inGame.view()->stageProgress.Get(), nullptr);
    inGame.ShowTopBar(false, true);
    // No frame has run since the call, so the immediate form must finish the hide before it
    // returns.
    EXPECT_TRUE(inGame.view()->topBar->IsHidden());
}

TEST_F(ScreensTest, DestroyTakesTheViewAway)
{
    // A Ref turns false when its object is destroyed, which a raw pointer could not report.
    Ref<LobbyView> view(Get<LobbyController>().view());
    game->menu().DestroyController<LobbyController>();
    EXPECT_FALSE(view);
    EXPECT_FALSE(game->menu().ContainsController<LobbyController>());
    // Ten are left after one was destroyed, so the Game creates eleven. Adding or removing a
    // controller there changes this number.
    EXPECT_EQ(game->menu().Count(), 10u);
}

namespace {
class MissingView final : public UIView {};
class MissingController final : public ViewController<MissingView> {
public:
    // No view comes from this path, so view() stays null and the error logged must name the path.
    void Init() override { CreateView(*this, "UI/MissingView/MissingView"); }
};
} // namespace

TEST_F(ScreensTest, AControllerWithoutItsTemplateHasNoViewAndShowsNothing)
{
    LogCapture log;
    MissingController& c = game->menu().Create<MissingController>();
    EXPECT_EQ(c.view(), nullptr);
    EXPECT_EQ(c.game(), game);  // it still received the game
    // All three calls run with a null view and must return without using it.
    c.Show(false);
    c.Hide(true);
    c.Destroy();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/MissingView/MissingView"));
}
