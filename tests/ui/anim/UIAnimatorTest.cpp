/*
 * Checks UIAnimator and its presets directly on a RectTransform, without a UIView. Each call
 * receives the rest values, and the animator derives from them where a show ends, where a hide
 * goes and what a loop swings around. Time is stepped by hand, so positions, alpha and callbacks
 * can be checked at exact moments. The later tests load presets from the content directory and
 * from text, and check lookup and error reporting.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TweenFixture.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/anim/UIAnimator.h"

namespace {
// Provides one 200 x 100 view on a canvas. Only the rest position is set here; the tests rely on
// the other rest defaults being alpha 1, scale one and no rotation.
class UIAnimatorTest : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        canvas = &MakeCanvas();
        view = &MakeUI("View", canvas->gameObject(), {200, 100});
        rect = &Rt(*view);
        rest.position = {0, 0, 0};
    }
    CanvasGroup& Group() { return UIAnimator::GetCanvasGroup(*rect); }

    Canvas* canvas = nullptr;
    SceneObject* view = nullptr;
    RectTransform* rect = nullptr;
    UIRestValues rest;
};

// The parts overlap on purpose: the move runs from 0.25 s to 0.75 s and the fade from 0.5 s to 1
// s. Each quarter second therefore shows a different mix of waiting, running and finished parts.
UIAnimation SlideAndFade(UIAnimationType aType)
{
    UIAnimation a(aType);
    a.move.enabled = true;
    a.move.direction = UIMoveDirection::Bottom;
    a.move.startDelay = 0.25f;
    a.move.duration = 0.5f;
    a.move.ease = Ease::Linear;
    a.fade.enabled = true;
    a.fade.alpha = 0;
    a.fade.startDelay = 0.5f;
    a.fade.duration = 0.5f;
    a.fade.ease = Ease::Linear;
    return a;
}
} // namespace

TEST(UIAnimation, DelayAndDurationComeFromTheEnabledParts)
{
    UIAnimation none;
    EXPECT_FALSE(none.Enabled());
    EXPECT_EQ(none.StartDelay(), 0);
    EXPECT_EQ(none.TotalDuration(), 0);
    none.rotate.startDelay = 3;  // disabled parts do not count
    EXPECT_EQ(none.TotalDuration(), 0);

    UIAnimation a = SlideAndFade(UIAnimationType::Show);
    EXPECT_TRUE(a.Enabled());
    // The start delay is the smallest among the enabled parts, min(0.25, 0.5). The total is the
    // latest end, max(0.25 + 0.5, 0.5 + 0.5) = 1.
    EXPECT_FLOAT_EQ(a.StartDelay(), 0.25f);
    EXPECT_FLOAT_EQ(a.TotalDuration(), 1.0f);
    a.scale.enabled = true;
    a.scale.startDelay = 0;
    a.scale.duration = 2;
    // The scale part starts at 0 and ends at 2, so it now decides both values.
    EXPECT_FLOAT_EQ(a.StartDelay(), 0);
    EXPECT_FLOAT_EQ(a.TotalDuration(), 2);
}

TEST_F(UIAnimatorTest, OffScreenPositionsClearTheCanvasEdge)
{
    // The canvas is 1080 x 1920 units; the view is 200 x 100 and centred.
    struct Case {
        UIMoveDirection direction;
        Vector3 rest, expected;
    };
    // The distance is half the canvas plus half the view: 960 + 50 = 1010 vertically and 540 + 100
    // = 640 horizontally. The rest value on a moved axis is replaced, not added to, so Right from
    // x = 100 still gives 640. Center ignores the rest and gives the middle of the canvas.
    const Case cases[] = {
        {UIMoveDirection::Bottom, {0, 0, 0}, {0, -1010, 0}},
        {UIMoveDirection::Top, {0, 0, 0}, {0, 1010, 0}},
        {UIMoveDirection::Left, {0, 0, 0}, {-640, 0, 0}},
        {UIMoveDirection::Right, {100, 0, 0}, {640, 0, 0}},
        {UIMoveDirection::TopLeft, {0, 300, 0}, {-640, 1010, 0}},
        {UIMoveDirection::BottomRight, {0, 0, 0}, {640, -1010, 0}},
        {UIMoveDirection::Center, {250, -400, 0}, {0, 0, 0}},
    };
    rect->SetAnchoredPosition({77, 33});  // where it is now does not matter, only its rest
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        const Vector3 p = UIAnimator::OffScreenPosition(*rect, c.rest, c.direction);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f);
        EXPECT_NEAR(p.y, c.expected.y, 0.05f);
    }
}

TEST_F(UIAnimatorTest, AShowComesInOnRealTimeAndCallsBackInOrder)
{
    Time::SetTimeScale(0);  // the game is paused; menus still move
    // Turned off first, so that the true values below are the work of the show.
    UIAnimator::DisableInteraction(*rect);
    UIAnimator::Play(*rect, SlideAndFade(UIAnimationType::Show), rest, false, Note("start"), Note("finished"));
    // The show makes the view usable as it starts, and puts the start values in place at once.
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
    // The move still has a delay of 0.25 s. Without placing the view at once, it would be seen at
    // its rest until the delay ran out.
    EXPECT_NEAR(rect->anchoredPosition3D().y, -1010, 0.05f);
    EXPECT_FLOAT_EQ(Group().alpha, 0);
    Seconds(0.25f);
    // The start callback waits for the earliest part, here the move at 0.25 s, not for the call to
    // Play.
    EXPECT_EQ(Events(), "start");
    Seconds(0.25f);
    // At 0.5 s the move is halfway, -1010 / 2 = -505, and the fade has only just reached the end
    // of its delay.
    EXPECT_NEAR(rect->anchoredPosition3D().y, -505, 0.05f);
    EXPECT_FLOAT_EQ(Group().alpha, 0);
    Seconds(0.25f);
    EXPECT_NEAR(rect->anchoredPosition3D().y, 0, 0.05f);
    EXPECT_FLOAT_EQ(Group().alpha, 0.5f);
    // The move is over, but finished waits for the last part, and the fade is at 0.5 with a
    // quarter second to go.
    EXPECT_EQ(Events(), "start");
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Group().alpha, 1);
    EXPECT_EQ(Events(), "start finished");
    EXPECT_FALSE(UIAnimator::IsPlaying(*rect, UIAnimationType::Show));
}

TEST_F(UIAnimatorTest, AHideStopsInteractionAtOnceAndEndsAtItsValues)
{
    UIAnimator::Play(*rect, SlideAndFade(UIAnimationType::Hide), rest, false, Note("start"), Note("finished"));
    // Input stops before the start callback has come, so a view on its way out cannot be clicked
    // during the delay.
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_EQ(Events(), "");
    Seconds(1);
    EXPECT_NEAR(rect->anchoredPosition3D().y, -1010, 0.05f);
    EXPECT_FLOAT_EQ(Group().alpha, 0);
    EXPECT_EQ(Events(), "start finished");
    // The end of a hide does not give input back; that takes a show or a reset to rest.
    EXPECT_FALSE(Group().interactable);
    // Putting the rest values back makes it usable again.
    UIAnimator::ResetToRest(*rect, rest);
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3::zero);
    EXPECT_FLOAT_EQ(Group().alpha, 1);
}

TEST_F(UIAnimatorTest, InstantPlaysSetTheEndAndCallBackAtOnce)
{
    struct Case {
        UIAnimationType type;
        float y, alpha;
        bool interactable;
    };
    // The hide comes first, so the show has an off-screen, transparent and blocked view to bring
    // back.
    const Case cases[] = {{UIAnimationType::Hide, -1010, 0, false}, {UIAnimationType::Show, 0, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        events.clear();
        UIAnimator::Play(*rect, SlideAndFade(c.type), rest, true, Note("start"), Note("finished"));
        // No time is stepped, so an instant play ignores the delays and calls both callbacks
        // before it returns.
        EXPECT_EQ(Events(), "start finished");
        EXPECT_NEAR(rect->anchoredPosition3D().y, c.y, 0.05f);
        EXPECT_FLOAT_EQ(Group().alpha, c.alpha);
        EXPECT_EQ(Group().interactable, c.interactable);
        // Nothing may stay behind that could move the view on a later frame.
        EXPECT_EQ(Tweens::TweensOf(rect), 0);
    }
}

TEST_F(UIAnimatorTest, DisabledPartsPutTheirRestValuesBack)
{
    // Leftovers such as an interrupted animation could leave. The show enables only the fade, so
    // neither scale nor rotation would be corrected by a tween.
    rect->SetLocalScale({3, 3, 1});
    rect->SetLocalEulerAngles({0, 0, 45});
    UIAnimation fadeOnly(UIAnimationType::Show);
    fadeOnly.fade.enabled = true;
    UIAnimator::Play(*rect, fadeOnly, rest, false);
    EXPECT_EQ(rect->localScale(), Vector3::one);
    // Measured as an angle, because two quaternions with opposite signs describe the same
    // rotation.
    EXPECT_NEAR(Quaternion::Angle(rect->localRotation(), Quaternion::identity), 0, 1e-3);
}

TEST_F(UIAnimatorTest, StoppingAKindWithCompletionJumpsToItsEndAndLeavesOtherKinds)
{
    UIAnimation loop(UIAnimationType::Loop);
    loop.rotate.enabled = true;
    loop.rotate.by = {0, 0, 10};
    loop.rotate.duration = 1;
    // The loop turns the view while the show moves and fades it, so both kinds run on one
    // transform at the same time.
    UIAnimator::StartLoop(*rect, loop, rest);
    UIAnimator::Play(*rect, SlideAndFade(UIAnimationType::Show), rest, false, Note("start"), Note("finished"));
    Seconds(0.25f);
    // At 0.25 s the move is only beginning and the fade is still waiting, so the rest position and
    // full alpha below can only come from the jump to the end. Completion also raises finished,
    // and start is not raised a second time.
    EXPECT_GT(UIAnimator::StopAllOfKind(*rect, UIAnimationType::Show), 0);
    EXPECT_EQ(Events(), "start finished");
    EXPECT_NEAR(rect->anchoredPosition3D().y, 0, 0.05f);
    EXPECT_FLOAT_EQ(Group().alpha, 1);
    EXPECT_TRUE(UIAnimator::IsPlaying(*rect, UIAnimationType::Loop));
    // The return value counts what was stopped, so a second call finds nothing.
    EXPECT_EQ(UIAnimator::StopAllOfKind(*rect, UIAnimationType::Show), 0);
}

TEST_F(UIAnimatorTest, LoopsSwingOrPulseAroundTheRestAndStopThere)
{
    // Rest values that differ from the defaults show that the loop works around them and not
    // around zero and one.
    rest.position = {50, 0, 0};
    rest.scale = {2, 2, 1};
    rect->SetAnchoredPosition3D(rest.position);
    rect->SetLocalScale(rest.scale);
    UIAnimation loop(UIAnimationType::Loop);
    loop.move.enabled = true;
    loop.move.by = {0, 20, 0};
    loop.move.duration = 1;
    loop.move.ease = Ease::Linear;
    loop.scale.enabled = true;
    loop.scale.by = {0.5f, 0.5f, 0};
    loop.scale.duration = 1;
    loop.scale.ease = Ease::Linear;
    ASSERT_TRUE(UIAnimator::StartLoop(*rect, loop, rest));
    // With linear easing and a cycle of 1 s, y goes from 0 to 20, back to 0, down to -20 and up to
    // 0, a quarter second each. The fifth sample is the first quarter of the next cycle.
    const float ys[] = {20, 0, -20, 0, 20};  // a swing: both ways in a cycle
    const float scales[] = {2.25f, 2.5f, 2.25f, 2, 2.25f};  // a pulse: up to rest + by at half a cycle
    for (int i = 0; i < 5; ++i) {
        Seconds(0.25f);
        EXPECT_NEAR(rect->anchoredPosition3D().y, ys[i], 1e-3) << i;
        EXPECT_NEAR(rect->localScale().x, scales[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(rect->anchoredPosition3D().x, 50);
    }
    // Stopped at 1.25 s, with y at 20 and the scale at 2.25, so the return to rest is a real
    // change.
    UIAnimator::StopAllOfKind(*rect, UIAnimationType::Loop);
    EXPECT_NEAR(rect->anchoredPosition3D().y, 0, 1e-4);
    EXPECT_NEAR(rect->localScale().x, 2, 1e-4);
    // A loop with no enabled part has nothing to play, and StartLoop reports that with false.
    EXPECT_FALSE(UIAnimator::StartLoop(*rect, UIAnimation(UIAnimationType::Loop), rest));
}

TEST_F(UIAnimatorTest, TheGameSPresetsLoadAndAreFoundByKindCategoryAndName)
{
    UIAnimationPresets::LoadDirectory(FB_SOURCE_DIR "/content/ui-animations");
    struct Case {
        UIAnimationType type;
        const char* category;
        const char* name;
    };
    // "Default" is listed as a show and as a hide in the same category, so the kind is part of the
    // key.
    const Case expected[] = {
        {UIAnimationType::Show, "Slide", "SlideFromBottom"}, {UIAnimationType::Show, "Slide", "SlideFromTop"},
        {UIAnimationType::Show, "Slide", "SlideFromLeft"},   {UIAnimationType::Show, "Slide", "SlideFromRight"},
        {UIAnimationType::Hide, "Slide", "SlideToBottom"},   {UIAnimationType::Show, "Fade", "FadeIn"},
        {UIAnimationType::Hide, "Fade", "FadeOut"},          {UIAnimationType::Show, "Scale", "ScaleIn"},
        {UIAnimationType::Hide, "Scale", "ScaleOut"},        {UIAnimationType::Show, "Scale", "PopIn"},
        {UIAnimationType::Loop, "Attention", "Pulse"},       {UIAnimationType::Loop, "Attention", "Shake"},
        {UIAnimationType::Show, "Uncategorized", "Default"}, {UIAnimationType::Hide, "Uncategorized", "Default"},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.name);
        const UIAnimation* a = UIAnimationPresets::Find(c.type, c.category, c.name);
        // Stops the test on a missing preset, because the lines below dereference the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->animationType, c.type);
        EXPECT_TRUE(a->Enabled());
    }
    // The preset exists as a show, and asking for it as a hide must not return it.
    EXPECT_EQ(UIAnimationPresets::Find(UIAnimationType::Hide, "Slide", "SlideFromBottom"), nullptr);
    // Dereferenced without a check: the loop above has already proved that both scale presets are
    // there.
    EXPECT_EQ(UIAnimationPresets::Find(UIAnimationType::Show, "Scale", "ScaleIn")->scale.ease, Ease::OutBack);
    EXPECT_EQ(UIAnimationPresets::Find(UIAnimationType::Hide, "Scale", "ScaleOut")->scale.ease, Ease::InBack);
    const auto showCategories = UIAnimationPresets::Categories(UIAnimationType::Show);
    EXPECT_NE(std::find(showCategories.begin(), showCategories.end(), "Slide"), showCategories.end());
    // Categories are listed per kind, so one that holds only loops does not appear among the
    // shows.
    EXPECT_EQ(std::find(showCategories.begin(), showCategories.end(), "Attention"), showCategories.end());
    const auto loops = UIAnimationPresets::Names(UIAnimationType::Loop, "Attention");
    EXPECT_NE(std::find(loops.begin(), loops.end(), "Pulse"), loops.end());
    EXPECT_TRUE(UIAnimationPresets::Names(UIAnimationType::Punch, "Slide").empty());
}

TEST_F(UIAnimatorTest, ABadPresetFileStopsTheLoadWithItsPathAndAddsNothing)
{
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Most fragments hold the path to the faulty value inside the JSON, such as /presets/1/name
    // for the second of two equal names. The first row also checks that the file name leads the
    // message.
    const Case cases[] = {
        {R"({"category": "X", "presets": [{"name": "A", "animationType": "Show", "fade": {"enabled": true, "colour": 1}}]})",
         "bad.json: /presets/0/fade: unknown field \"colour\""},
        {R"({"category": "X", "presets": [{"name": "A", "animationType": "Sideways"}]})", "/presets/0/animationType"},
        {R"({"category": "X", "presets": [{"name": "A"}, {"name": "A"}]})", "/presets/1/name"},
        {R"({"presets": []})", "missing required field \"category\""},
        {R"({"category": "X", "presets": [{"name": "A", "move": {"ease": "Wobbly"}}]})", "/presets/0/move/ease"},
        {R"({"category": "X", "presets": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied before each row, so the count below speaks for this load alone.
        UIAnimationPresets::Clear();
        try {
            UIAnimationPresets::LoadText(c.text, "bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // A load adds everything or nothing: in the row with the repeated name, the first "A" must
        // not stay behind either.
        EXPECT_EQ(UIAnimationPresets::Count(), 0);
    }
}

TEST_F(UIAnimatorTest, PlayingPartByPartFollowsTheCanvasGroupRuleToo)
{
    // A view that drives the parts itself, with nothing enabled in its hide, still stops taking input.
    const UIAnimation hide(UIAnimationType::Hide);
    // The part functions take explicit from and to values, which a view works out with the
    // matching From and To helpers. The last argument asks for an instant play.
    UIAnimator::Scale(*rect, hide, UIAnimator::ScaleFrom(*rect, hide, rest.scale), UIAnimator::ScaleTo(*rect, hide, rest.scale), true);
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_EQ(rect->localScale(), Vector3::one);  // a disabled part plays nothing
    const UIAnimation show = SlideAndFade(UIAnimationType::Show);
    // Starting a single part as a show is enough to give input back and to count as a playing
    // show.
    UIAnimator::Move(*rect, show, UIAnimator::MoveFrom(*rect, show, rest.position), UIAnimator::MoveTo(*rect, show, rest.position), false);
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
    EXPECT_TRUE(UIAnimator::IsPlaying(*rect, UIAnimationType::Show));
}
