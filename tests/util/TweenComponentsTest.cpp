/*
 * Steps a simulated clock through the tween components and the text and shake helpers, then
 * compares transforms and label texts with values worked out by hand. A test creates its own
 * objects, lets time pass through Seconds or Frames, and only then reads the result. Where a
 * component needs settings other than its defaults, it is switched off, changed and switched on
 * again, so that the tween starts with the new values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Random.h"
#include "support/TweenFixture.h"
#include "util/RotateAndScale.h"
#include "util/TweenHelpers.h"
#include "util/TweenMove.h"
#include "util/TweenRotate.h"
#include "util/TweenScale.h"

namespace {
// Records every text it is given; the helpers take anything with SetText, the UI's label included.
struct Label : Component {
    std::string text = "unset";
    // Kept in the order of the calls, so front() is the first text a tween wrote.
    std::vector<std::string> shown;
    void SetText(std::string aText)
    {
        // The copy has to come before the move below, which leaves aText without a dependable
        // value.
        text = aText;
        shown.push_back(std::move(aText));
    }
};

// The curve the default tweens are expected to follow: slow at first, so half the time gives only
// about 0.293 of the way and three quarters about 0.617.
float InSine(float aT) { return 1.0f - std::cos(aT * Mathf::PI / 2.0f); }
} // namespace

TEST_F(TweenTest, TweenMoveBobsBetweenItsStartAndOneUnitUp)
{
    SceneObject& obj = SceneObject::Create("Bob");
    obj.transform().SetLocalPosition({2, 3, 0});
    obj.AddComponent<TweenMove>();
    Seconds(0.5f);
    EXPECT_NEAR(obj.transform().localPosition().y, 3 + InSine(0.5f), 1e-5);
    Seconds(0.5f);
    EXPECT_NEAR(obj.transform().localPosition().y, 4, 1e-5);
    Seconds(1);
    EXPECT_NEAR(obj.transform().localPosition().y, 3, 1e-5);
    // This brings the clock to 3.25 s. The leg from 2 to 3 s went up, and the way back plays the
    // same curve in reverse, so the ease is read at 0.75 and y is about 3.617.
    Seconds(1.25f);
    EXPECT_NEAR(obj.transform().localPosition().y, 3 + InSine(0.75f), 1e-5);  // a quarter of the way back
    // Disabled: it stays where it was; enabled again, it bobs from there.
    const float stopped = obj.transform().localPosition().y;
    obj.SetActive(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().y, stopped);
    obj.SetActive(true);
    Seconds(1);
    // The start is taken anew on enabling: had the first start of 3 been kept, y would end at 4
    // instead of about 4.617.
    EXPECT_NEAR(obj.transform().localPosition().y, stopped + 1, 1e-5);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 2);
}

TEST_F(TweenTest, TweenScalePulsesBetweenOneAndOnePointTwo)
{
    SceneObject& obj = SceneObject::Create("Pulse");
    obj.transform().SetLocalScale({3, 3, 3});
    obj.AddComponent<TweenScale>();
    // The scale of 3 is gone before any time passes: this tween works with absolute scales, while
    // TweenMove adds to the position it finds.
    EXPECT_EQ(obj.transform().localScale(), Vector3::one);
    Seconds(1);
    EXPECT_NEAR(obj.transform().localScale().x, 1.2f, 1e-5);
    Seconds(1);
    EXPECT_NEAR(obj.transform().localScale().x, 1.0f, 1e-5);
    Seconds(0.5f);
    // At 2.5 s the third leg is halfway up again, which gives 1 + 0.2 x 0.293, about 1.059.
    EXPECT_NEAR(obj.transform().localScale().z, 1 + 0.2f * InSine(0.5f), 1e-5);
}

TEST_F(TweenTest, TweenRotateDefaultsStayStillAndAFullTurnSpins)
{
    SceneObject& still = SceneObject::Create("Still");
    still.AddComponent<TweenRotate>();
    SceneObject& spinner = SceneObject::Create("Spinner");
    auto& spin = spinner.AddComponent<TweenRotate>();
    spin.SetEnabled(false);
    spin.to = {0, 0, 360};
    spin.SetEnabled(true);
    // One turn takes a second at constant speed, so a quarter second adds 90 degrees. The fourth
    // value is the full turn, where the next loop begins without a jump.
    const float expected[] = {90, 180, 270, 0, 90, 180};
    for (float e : expected) {
        Seconds(0.25f);
        // Angles are compared around the circle, so 359.99 counts as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(spinner.transform().localEulerAngles().z, e), 0, 1e-2);
        EXPECT_NEAR(Quaternion::Angle(still.transform().localRotation(), Quaternion::identity), 0, 1e-3);
    }
}

TEST_F(TweenTest, DisablingTweenRotateRestsAtTheEndOfTheCurrentLoop)
{
    SceneObject& obj = SceneObject::Create("Wobble");
    auto& r = obj.AddComponent<TweenRotate>();
    r.SetEnabled(false);
    r.from = {0, 0, -10};
    r.to = {0, 0, 10};
    r.loop.loopType = LoopType::Yoyo;
    r.SetEnabled(true);
    Seconds(1.5f);  // in the second loop, heading back to -10
    r.SetEnabled(false);
    // The second loop runs from 10 to -10 and is only half done here; disabling jumps to that
    // loop's end instead of leaving the angle in between.
    EXPECT_NEAR(Mathf::DeltaAngle(obj.transform().localEulerAngles().z, -10), 0, 1e-3);
    EXPECT_FALSE(Tweens::IsTweening(&obj.transform()));
}

TEST_F(TweenTest, IgnoreTimeScaleDecidesWhetherAComponentRunsWhileTheGameIsPaused)
{
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "real time" : "game time");
        // The pass before left the time scale at 0, so it is restored before the next component
        // starts.
        Time::SetTimeScale(1);
        SceneObject& obj = SceneObject::Create("Deco");
        auto& move = obj.AddComponent<TweenMove>();
        move.SetEnabled(false);
        move.loop.ignoreTimeScale = ignore;
        // With a linear ease, half a second of a one-unit move is exactly 0.5.
        move.loop.ease = Ease::Linear;
        move.SetEnabled(true);
        Time::SetTimeScale(0);
        Seconds(0.5f);
        EXPECT_NEAR(obj.transform().localPosition().y, ignore ? 0.5f : 0.0f, 1e-5);
        Destroy(obj);
        // Destroy takes effect in the next frame, so this clears the object away before the next
        // pass.
        Frames(1);
    }
}

TEST_F(TweenTest, RotateAndScaleKeepsTurningAndPulsesUntilStopped)
{
    SceneObject& obj = SceneObject::Create("Gem");
    auto& rs = obj.AddComponent<RotateAndScale>();
    Seconds(1);
    // A quarter turn clockwise each second, while the scale needs one second to grow and another
    // to shrink back.
    EXPECT_NEAR(Mathf::DeltaAngle(obj.transform().localEulerAngles().z, -90), 0, 1e-2);
    EXPECT_NEAR(obj.transform().localScale().x, 1.2f, 1e-5);
    Seconds(1);
    EXPECT_NEAR(Mathf::DeltaAngle(obj.transform().localEulerAngles().z, -180), 0, 1e-2);
    EXPECT_NEAR(obj.transform().localScale().x, 1.0f, 1e-5);
    Seconds(0.5f);
    rs.StopMove();
    const Quaternion held = obj.transform().localRotation();
    Seconds(1);
    // Compared exactly, without a tolerance, because a stopped rotation must not change at all.
    EXPECT_EQ(obj.transform().localRotation(), held);
}

TEST_F(TweenTest, TextTweensShowEveryStepThroughTheirConvertor)
{
    auto& label = SceneObject::Create("Label").AddComponent<Label>();
    label.text = "73";  // the start is the given initial value, not what the label shows
    TweenHelpers::DOTextInt(label, 0, 100, 1).SetEase(Ease::Linear);
    // Ten frames of 0.1 s: the first write comes a tenth of the way from 0 to 100, hence the "10"
    // below.
    Seconds(1, 0.1f);
    ASSERT_FALSE(label.shown.empty());
    EXPECT_EQ(label.shown.front(), "10");
    EXPECT_EQ(label.text, "100");
    // Below any value the tween can show, so the first text passes the check.
    int last = -1;
    for (const auto& s : label.shown) {
        const int v = std::stoi(s);
        EXPECT_GE(v, last);
        last = v;
    }
    // The convertor is handed the value already rounded to an int and may return an empty text, as
    // it does at 0.
    TweenHelpers::DOTextInt(label, 5, 0, 0.5f, [](int v) { return v > 0 ? ToText(v) + " left" : std::string(); })
        .SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_EQ(label.text, "2 left");  // 2.5 rounds to even
    Seconds(0.25f);
    EXPECT_EQ(label.text, "");
    TweenHelpers::DOTextLong(label, 0, 6000000000LL, 1).SetEase(Ease::Linear);
    // Both tweens write to the same label. The one started later leaves its text there: 0.5,
    // halfway through its two seconds.
    TweenHelpers::DOTextDouble(label, 0.0, 1.0, 2).SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_EQ(label.text, "0.5");
}

TEST_F(TweenTest, ATextTweenDiesWithItsLabel)
{
    auto& label = SceneObject::Create("Label").AddComponent<Label>();
    Tweener t = TweenHelpers::DOTextFloat(label, 0, 1, 1);
    // Gets the tween going before its label is destroyed.
    Frames(1);
    Destroy(label.gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DOShakeGrowsStepByStepAndSettlesBack)
{
    // A fixed seed makes anything drawn from Random the same on each run.
    Random::InitState(3);
    Transform& t = MakeObject();
    t.SetLocalScale({1, 1, 1});
    bool done = false;
    // Four steps of 0.25 s at strength 2 should peak at 0.04, 0.08, 0.12 and 0.16 above the rest
    // scale.
    TweenHelpers::DOShake(t, 1, [&] { done = true; }, 2.0f, 4);
    // Each step's scale peaks at strength x k x 0.02 above the rest scale, halfway through the step.
    float peaks[4] = {};
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1, 0.01f);
        // Twenty-five frames of 0.01 s make up one step, so frames 0 to 24 belong to step 0 and 75
        // to 99 to step 3.
        const int step = Mathf::Min(frame / 25, 3);
        peaks[step] = Mathf::Max(peaks[step], t.localScale().x - 1);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_LE(peaks[k], 2.0f * (k + 1) * 0.02f + 1e-4) << k;
        // The lower bound is looser, since a frame need not land on the exact peak; the last step
        // must rise above 0.128.
        EXPECT_GT(peaks[k], 2.0f * (k + 1) * 0.02f * 0.8f) << k;
    }
    // Each step starts on the frame after the last one ended, so the whole runs a few frames long.
    Frames(6, 0.01f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t.localScale().x, 1, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::identity), 0, 1e-2);
}

TEST_F(TweenTest, DOShakeStillCallsBackWhenItsObjectIsDestroyed)
{
    SceneObject& obj = SceneObject::Create("Doomed");
    bool done = false;
    TweenHelpers::DOShake(obj.transform(), 1, [&] { done = true; }, 1.0f, 4);
    // Past the first step of 0.25 s, so the object is destroyed while the second is under way.
    Seconds(0.3f, 0.05f);
    Destroy(obj);
    EXPECT_FALSE(done);
    Frames(1, 0.05f);
    EXPECT_TRUE(done);

    // The handle form lasts as long as the shake; no steps ends at once.
    Transform& t = MakeObject();
    Tween handle = TweenHelpers::DOShake(t, 0.5f, 1.0f, 2);
    EXPECT_FLOAT_EQ(handle.Duration(), 0.5f);
    bool none = false;
    TweenHelpers::DOShake(t, 0.5f, [&] { none = true; }, 1.0f, 0);
    // With no steps the callback runs inside the call itself; no frame passes in between.
    EXPECT_TRUE(none);
}
