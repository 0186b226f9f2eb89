/*
 * Steps a UIView by hand through shows, hides and loops, and checks its visibility, its events and
 * what it leaves on the object. The fixture writes behaviour events and the shared view action
 * into one journal, so a test compares their order as a single string. A default frame counts as
 * 0.25 s, which makes the 0.5 s helper animations last two frames. Many tests begin with an
 * instant hide, because the first hide raises no events and gives a known hidden state to start
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TweenFixture.h"
#include "ui/UISettings.h"
#include "ui/UIView.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/anim/UIAnimator.h"

namespace {
// Linear easing keeps the position proportional to elapsed time, so mid-animation checks can be
// worked out by hand.
UIAnimation SlideShow(float aDuration = 0.5f)
{
    UIAnimation a(UIAnimationType::Show);
    a.move.enabled = true;
    a.move.direction = UIMoveDirection::Bottom;
    a.move.duration = aDuration;
    a.move.ease = Ease::Linear;
    return a;
}

// Changes alpha only. A position that changes when this hide starts must therefore come from the
// show it interrupted.
UIAnimation FadeHide(float aDuration = 0.5f)
{
    UIAnimation a(UIAnimationType::Hide);
    a.fade.enabled = true;
    a.fade.alpha = 0;
    a.fade.duration = aDuration;
    a.fade.ease = Ease::Linear;
    return a;
}

// Uses the enum value as an index, so the names array must keep the order of the enumerators.
const char* Name(VisibilityState aState) { return EnumNames<VisibilityState>::names[static_cast<int>(aState)]; }

class UIViewTest : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        root = &MakeCanvas();
        // The signal is shared by the views, so the filter keeps only the current one. The lambda
        // reads the view member when the event fires, so after a second MakeView the earlier
        // view's actions are no longer journaled.
        listening += UIView::onUIViewAction().Connect([this](UIView& aView, UIViewBehaviorType aType) {
            if (&aView == view) events.push_back(std::string("action:") + EnumNames<UIViewBehaviorType>::names[static_cast<int>(aType)]);
        });
    }
    // A view like the templates build it: its own canvas, a rest position, and journaled behaviour events.
    UIView& MakeView(Vector3 aRest = {0, 200, 0})
    {
        SceneObject& o = MakeUI("View", root->gameObject(), {400, 300});
        o.AddComponent<Canvas>();
        Rt(o).SetAnchoredPosition3D(aRest);
        // The view member is assigned only once AddComponent returns, and the behaviour listeners
        // are connected after that, so nothing raised while the component is being added reaches
        // the journal.
        view = &o.AddComponent<UIView>();
        listening += view->showBehavior.OnStart.Connect(Note("show:start"));
        listening += view->showBehavior.OnFinished.Connect(Note("show:finish"));
        listening += view->hideBehavior.OnStart.Connect(Note("hide:start"));
        listening += view->hideBehavior.OnFinished.Connect(Note("hide:finish"));
        return *view;
    }
    // MakeView alone enables no animation part, and an animated show then never leaves NotVisible.
    // Tests that need the Showing or Hiding states start here.
    UIView& MakeAnimatedView()
    {
        UIView& v = MakeView();
        v.showBehavior.Animation = SlideShow();
        v.hideBehavior.Animation = FadeHide();
        return v;
    }

    Canvas* root = nullptr;
    UIView* view = nullptr;
    Subscriptions listening;
};
} // namespace

TEST_F(UIViewTest, FirstHideRaisesNothingAndLaterHidesRaiseAll)
{
    UIView& v = MakeView();
    // The first hide only puts the view into its hidden state: it marks it initialized and stays
    // silent. The second identical call below raises the full sequence.
    v.HideView(true);
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(v.Visibility(), VisibilityState::NotVisible);
    EXPECT_EQ(v.VisibilityProgress(), 0);
    EXPECT_TRUE(v.initialized());

    v.HideView(true);
    EXPECT_EQ(Events(), "hide:start action:Hide hide:finish");
}

TEST_F(UIViewTest, InstantShowRaisesStartActionFinishThenLoop)
{
    UIView& v = MakeView();
    v.loopBehavior.Animation.scale.enabled = true;
    v.loopBehavior.Animation.scale.by = {0.1f, 0.1f, 0};
    v.HideView(true);
    v.ShowView(true);
    // An instant show raises its events inside the call, without a frame. The loop action comes
    // last because the loop starts only after the show has finished.
    EXPECT_EQ(Events(), "show:start action:Show show:finish action:Loop");
    EXPECT_EQ(v.Visibility(), VisibilityState::Visible);
    EXPECT_TRUE(UIAnimator::IsPlaying(v.rectTransform(), UIAnimationType::Loop));
    EXPECT_FALSE(v.HasShowRoutine());
}

TEST_F(UIViewTest, AnimatedShowWithoutEnabledPartOnlyActivates)
{
    UIView& v = MakeView();
    v.HideView(true);
    // Switched off by hand, so that the active flag checked below can only come from ShowView.
    v.gameObject().SetActive(false);
    events.clear();
    v.ShowView(false);
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_EQ(v.Visibility(), VisibilityState::NotVisible);
    EXPECT_EQ(Events(), "");
}

// Each row: what happens, then the visibility it leaves and the events it raised.
TEST_F(UIViewTest, StateTable)
{
    struct Step {
        const char* what;
        VisibilityState expected;
        const char* events;
    };
    // The rows run in order on one view, and each starts from the state the previous row left. An
    // animated call raises its action at once, but start and finish wait for frames; an instant
    // call raises start, action and finish together. One frame is 0.25 s, halfway through the 0.5
    // s show, so it is still Showing; three more are 0.75 s and carry a new show past its end.
    const Step steps[] = {
        {"hide instant", VisibilityState::NotVisible, ""},
        {"show", VisibilityState::Showing, "action:Show"},
        {"show", VisibilityState::Showing, ""},  // ignored while showing
        {"frame", VisibilityState::Showing, "show:start"},
        {"hide", VisibilityState::Hiding, "action:Hide"},  // the show jumps to its end unannounced, then the hide
        {"hide", VisibilityState::Hiding, ""},                          // ignored while hiding
        {"show", VisibilityState::Showing, "action:Show"},             // hide stopped at NotVisible first
        {"3 frames", VisibilityState::Visible, "show:start show:finish"},
        {"show", VisibilityState::Showing, "action:Show"},  // a visible view shows again
        {"show instant", VisibilityState::Showing, ""},     // still showing: ignored
        {"3 frames", VisibilityState::Visible, "show:start show:finish"},
        {"hide", VisibilityState::Hiding, "action:Hide"},
        {"4 frames", VisibilityState::NotVisible, "hide:start hide:finish"},  // the last one is the buffer
        {"hide instant", VisibilityState::NotVisible, "hide:start action:Hide hide:finish"},  // hidden hides again
        {"show instant", VisibilityState::Visible, "show:start action:Show show:finish"},
    };
    UIView& v = MakeAnimatedView();
    for (const Step& s : steps) {
        // Emptied for each row, so a row lists only the events it raised itself.
        events.clear();
        const std::string what = s.what;
        if (what == "show") v.ShowView(false);
        if (what == "show instant") v.ShowView(true);
        if (what == "hide") v.HideView(false);
        if (what == "hide instant") v.HideView(true);
        if (what == "frame") Frames(1);
        if (what == "3 frames") Frames(3);
        if (what == "4 frames") Frames(4);
        // Compares names rather than enum values, so a failure prints readable states.
        EXPECT_STREQ(Name(v.Visibility()), Name(s.expected)) << what;
        EXPECT_EQ(Events(), s.events) << what;
    }
}

TEST_F(UIViewTest, HideMidShowStartsFromTheShownState)
{
    UIView& v = MakeAnimatedView();
    v.HideView(true);
    v.ShowView(false);
    Frames(1);  // a quarter of the way up from below the canvas
    // Still below zero while the rest is at 200, so the jump checked next cannot be mistaken for
    // ordinary progress.
    EXPECT_LT(v.rectTransform().anchoredPosition3D().y, 0);
    v.HideView(false);
    // The fade hide does not move the view, so 200 is the end of the stopped show. Without that
    // jump the view would fade out from a half-way position.
    EXPECT_FLOAT_EQ(v.rectTransform().anchoredPosition3D().y, 200);
    EXPECT_FALSE(UIAnimator::IsPlaying(v.rectTransform(), UIAnimationType::Show));
    EXPECT_TRUE(v.IsHiding());
    EXPECT_FLOAT_EQ(v.VisibilityProgress(), 1);
}

TEST_F(UIViewTest, AnimatedHideSwitchesOffOnlyAfterTheBuffer)
{
    UIView& v = MakeAnimatedView();
    v.disableSceneObjectWhenHidden = true;
    v.HideView(true);
    v.ShowView(true);
    v.HideView(false);
    // A finer step than the default, because a 0.25 s frame would leap over the 0.05 s buffer.
    const float frame = 0.02f;
    Frames(13, frame);  // 0.26 s: mid-hide
    EXPECT_TRUE(v.IsHiding());
    // Progress runs from 1 down to 0 during a hide: 0.26 s of 0.5 s leaves 1 - 0.52 = 0.48.
    EXPECT_NEAR(v.VisibilityProgress(), 1 - 0.26f / 0.5f, 1e-3);
    Frames(13, frame);  // 0.52 s: the animation is over, the buffer is running
    // Alpha has already reached 0, yet the state stays Hiding and the object stays on until the
    // buffer has run as well.
    EXPECT_TRUE(v.IsHiding());
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(v.canvasGroup().alpha, 0);
    Frames(4, frame);  // 0.60 s: past the 0.05 s buffer
    EXPECT_TRUE(v.IsHidden());
    EXPECT_EQ(v.VisibilityProgress(), 0);
    EXPECT_FALSE(v.gameObject().activeSelf());
    EXPECT_GT(UISettings::DISABLE_WHEN_HIDDEN_TIME_BUFFER, 0.0f);
}

TEST_F(UIViewTest, DisableFlagsDecideWhatStaysOn)
{
    struct Case {
        bool disableCanvas, disableObject;
        bool canvasEnabled, active;
    };
    // The two flags are independent: the canvas flag leaves the object active, and the object flag
    // leaves the canvas enabled.
    const Case cases[] = {
        {false, false, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        UIView& v = MakeView();
        v.disableCanvasWhenHidden = c.disableCanvas;
        v.disableSceneObjectWhenHidden = c.disableObject;
        v.HideView(true);
        EXPECT_EQ(v.canvas()->enabled(), c.canvasEnabled) << c.disableCanvas << c.disableObject;
        EXPECT_EQ(v.gameObject().activeSelf(), c.active) << c.disableCanvas << c.disableObject;
        // A show has to undo whichever switch the hide used, so both are expected on again in each
        // row.
        v.ShowView(true);
        EXPECT_TRUE(v.canvas()->enabled());
        EXPECT_TRUE(v.gameObject().activeSelf());
    }
}

TEST_F(UIViewTest, CanvasGroupBlocksWhileHiddenAndAnswersOnceShown)
{
    UIView& v = MakeAnimatedView();
    v.HideView(true);
    EXPECT_FALSE(v.canvasGroup().interactable);
    EXPECT_FALSE(v.canvasGroup().blocksRaycasts);
    v.ShowView(false);
    // No frame has run since the call, so input is accepted from the start of the show, not from
    // its end.
    EXPECT_TRUE(v.canvasGroup().interactable);
    EXPECT_TRUE(v.canvasGroup().blocksRaycasts);
}

TEST_F(UIViewTest, CustomStartPositionIsWhereShowsEndAndLoopsSwing)
{
    UIView& v = MakeAnimatedView();
    // The custom position takes the place of the captured rest (0, 200, 0) as the end of the show
    // and the middle of the loop.
    v.useCustomStartAnchoredPosition = true;
    v.customStartAnchoredPosition = {100, -50, 0};
    v.loopBehavior.Animation.move.enabled = true;
    v.loopBehavior.Animation.move.by = {0, 40, 0};
    v.loopBehavior.Animation.move.duration = 1;
    v.loopBehavior.Animation.move.ease = Ease::Linear;
    v.HideView(true);
    v.ShowView(false);
    Frames(3);  // 0.75 s: the 0.5 s show is over
    EXPECT_TRUE(v.IsVisible());
    Frames(1);  // a quarter loop: rest + by
    const Vector3 p = v.rectTransform().anchoredPosition3D();
    EXPECT_NEAR(p.x, 100, 1e-3);
    // The swing peaks at -50 + 40 = -10 a quarter of a second into the loop. The loop may have
    // begun part-way through an earlier frame, so only the range above -50 and up to -10 is
    // checked.
    EXPECT_GT(p.y, -50);
    EXPECT_LE(p.y, -10 + 1e-3);
    // Interrupts the running loop. The show that follows must land on the custom position, not on
    // wherever the swing had got to.
    v.HideView(true);
    v.ShowView(true);
    EXPECT_FLOAT_EQ(v.rectTransform().anchoredPosition3D().x, 100);
    EXPECT_FLOAT_EQ(v.startPosition.y, 200);  // the captured rest is kept
}

TEST_F(UIViewTest, RunsOnRealTimeWhileTheGameIsPaused)
{
    UIView& v = MakeAnimatedView();
    v.HideView(true);
    // With scaled time stopped, the show can only finish if it runs on unscaled time.
    Time::SetTimeScale(0);
    v.ShowView(false);
    Frames(3);
    EXPECT_TRUE(v.IsVisible());
    EXPECT_FLOAT_EQ(v.rectTransform().anchoredPosition3D().y, 200);
}

TEST_F(UIViewTest, DelayedShowAndHideWaitRealSecondsAndAreNotCancelled)
{
    UIView& v = MakeAnimatedView();
    v.HideView(true);
    v.ShowViewDelayed(0.5f);
    // 0.25 s of the 0.5 s delay has passed, so the view is still hidden; two more frames take it
    // to 0.75 s.
    Frames(1);
    EXPECT_TRUE(v.IsHidden());
    Frames(2);
    EXPECT_TRUE(v.IsShowing() || v.IsVisible());
    Frames(4);
    EXPECT_TRUE(v.IsVisible());

    v.HideViewDelayed(0.5f);
    v.ShowView(true);  // does not cancel the pending hide
    // 0.75 s in total: the delay ends at about 0.5 s, and the 0.5 s fade that follows is still
    // under way.
    Frames(3);
    EXPECT_TRUE(v.IsHiding());
    v.HideViewDelayed(0);
    EXPECT_TRUE(v.IsHiding());
}

TEST_F(UIViewTest, StartValuesComeFromTheTemplateEvenWhenShownBeforeWaking)
{
    // A prototype placed at (0, 300), half transparent, scaled and turned.
    auto proto = SceneObject::CreateDormantUI("Proto");
    proto->AddComponent<Canvas>();
    proto->AddComponent<CanvasGroup>().alpha = 0.5f;
    static_cast<RectTransform&>(proto->transform()).SetAnchoredPosition3D({0, 300, 0});
    proto->transform().SetLocalScale({2, 2, 5});
    proto->transform().SetLocalEulerAngles({0, 0, 30});
    proto->AddComponent<UIView>();
    SceneObject& copy = Instantiate(*proto, &root->gameObject(), false);
    UIView& made = *copy.GetComponent<UIView>();
    EXPECT_FLOAT_EQ(made.startPosition.y, 300);
    EXPECT_FLOAT_EQ(made.startAlpha, 0.5f);
    EXPECT_FLOAT_EQ(made.startScale.x, 2);
    // The authored z scale of 5 is not kept: the start scale has z fixed at 1.
    EXPECT_FLOAT_EQ(made.startScale.z, 1);
    EXPECT_NEAR(made.startRotation.z, 30, 1e-3);

    // Shown before its Awake ran (its parent was still off): the show keeps the authored place.
    SceneObject& holder = MakeUI("Holder", root->gameObject());
    holder.SetActive(false);
    SceneObject& early = Instantiate(*proto, &holder, false);
    UIView& late = *early.GetComponent<UIView>();
    // The show needs the start values before Awake has captured them. If it used unset ones, the
    // view would land at the origin, and a later Awake would record that as its rest.
    late.ShowView(true);
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(early.transform()).anchoredPosition3D().y, 300);
    EXPECT_FLOAT_EQ(late.startPosition.y, 300);
}

TEST_F(UIViewTest, DatabaseListsLiveViews)
{
    // Counted relative to the size before, so views registered earlier do not matter.
    const std::size_t before = UIView::database().size();
    UIView& a = MakeView();
    UIView& b = MakeView();
    EXPECT_EQ(UIView::database().size(), before + 2);
    Destroy(a.gameObject());
    Frames(1);
    // An assertion rather than an expectation, because back() on an empty list would be undefined.
    // The frame before it lets the destruction take effect.
    ASSERT_EQ(UIView::database().size(), before + 1);
    EXPECT_EQ(UIView::database().back().Get(), &b);
}

TEST(UIViewBehavior, PresetsReplaceTheAnimationOfTheirKindAndResetRestoresDefaults)
{
    Subscriptions listening;
    // This test has no fixture, so it resets the shared context itself, before loading the preset
    // and again at the end.
    Context::Reset();
    UIAnimationPresets::LoadText(R"({"category": "Slide", "presets": [
        {"name": "In", "animationType": "Show", "move": {"enabled": true, "direction": "Top", "duration": 0.4}}]})",
                                 "test.json");
    UIViewBehavior show(UIAnimationType::Show);
    UIViewBehavior hide(UIAnimationType::Hide);
    EXPECT_TRUE(show.LoadPreset("Slide", "In"));
    EXPECT_TRUE(show.Animation.move.enabled);
    EXPECT_EQ(show.Animation.move.direction, UIMoveDirection::Top);
    EXPECT_FALSE(hide.LoadPreset("Slide", "In"));  // a show preset is not a hide's
    // A failed load leaves the behaviour's animation as it was, with no part enabled.
    EXPECT_FALSE(hide.Animation.Enabled());
    EXPECT_EQ(show.PresetNames(), std::vector<std::string>{"In"});
    int calls = 0;
    listening += show.OnStart.Connect([&] { ++calls; });
    show.InstantAnimation = true;
    show.Reset(UIAnimationType::Show);
    // The listener connected above must not run: Reset drops the subscribers along with the
    // animation and the flags.
    show.CallOnStartEvent();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(show.InstantAnimation);
    EXPECT_FALSE(show.Animation.Enabled());
    EXPECT_EQ(show.PresetCategory, "Uncategorized");
    Context::Reset();
}

TEST_F(UIViewTest, ASwitchedOffViewHidesAtOnceInsteadOfFailingToAnimate)
{
    UIView& v = MakeAnimatedView();
    v.disableSceneObjectWhenHidden = true;
    v.HideView(true);
    // The next hide has to meet an inactive object, otherwise the test would prove nothing.
    ASSERT_FALSE(v.gameObject().activeSelf());
    LogCapture log;
    events.clear();
    v.HideView(false);  // hidden again, as a hidden view may be
    // The sequence is complete without a single frame, so an animated hide on an inactive object
    // takes the instant path.
    EXPECT_EQ(Events(), "hide:start action:Hide hide:finish");
    EXPECT_TRUE(v.IsHidden());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
