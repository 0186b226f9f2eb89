/*
 * Checks the tween engine through its public calls: timing, loops, callbacks, lookup by target or
 * id, and the lifetime of tweens and their handles. Most tests start a tween, step the fixture's
 * clock by known amounts, then compare the value with one worked out by hand. Linear easing is set
 * where a midpoint is compared, since another curve would give another number. The noted events
 * check the order of callbacks as well as whether they ran. Tweens, the clock scale and the active
 * scene are shared engine state, which is why some tests clear or restore them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Random.h"
#include "support/TweenFixture.h"

namespace {
// One looping set-up with the values expected at rising times. A loop count of -1 means endless.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<std::pair<float, float>> valueAt;  // seconds → value
    int stepCompletes;                              // after the last time
    bool completed;
};
} // namespace

TEST_F(TweenTest, LoopTypesGiveTheExpectedValuesOverTime)
{
    // At the boundary between two loops the value already belongs to the next one, so a restart
    // shows 0 at 1.0 s, but after the last loop it stays at 10. Incremental loops stack up: at 2.5
    // s two finished loops give 20, plus half of the third makes 25.
    const LoopCase cases[] = {
        {"restart x2", LoopType::Restart, 2, {{0.25f, 2.5f}, {0.5f, 5}, {1.0f, 0}, {1.5f, 5}, {2.0f, 10}, {2.5f, 10}}, 2, true},
        {"yoyo x2", LoopType::Yoyo, 2, {{0.5f, 5}, {1.0f, 10}, {1.25f, 7.5f}, {2.0f, 0}, {3.0f, 0}}, 2, true},
        {"yoyo x3 ends at the far end", LoopType::Yoyo, 3, {{1.5f, 5}, {2.5f, 5}, {3.0f, 10}}, 3, true},
        {"incremental x3", LoopType::Incremental, 3, {{0.5f, 5}, {1.0f, 10}, {1.5f, 15}, {2.5f, 25}, {3.0f, 30}, {3.5f, 30}}, 3, true},
        {"endless yoyo", LoopType::Yoyo, -1, {{2.5f, 5}, {3.25f, 7.5f}, {4.0f, 0}}, 4, false},
        {"endless incremental", LoopType::Incremental, -1, {{4.5f, 45}}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The endless cases never finish by themselves, and their callbacks refer to the locals of
        // the round before.
        Tweens::KillAll();
        float value = -1;
        int steps = 0;
        bool done = false;
        DOVirtual::Float(0, 10, 1, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { done = true; });
        float now = 0;
        for (const auto& [at, expected] : c.valueAt) {
            // The table holds times since the start, while the clock is moved by the difference.
            Seconds(at - now);
            now = at;
            EXPECT_FLOAT_EQ(value, expected) << "at " << at;
        }
        // The last loop counts as a step too, so two loops give two step callbacks besides the
        // completion.
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(done, c.completed);
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({1, 0, 0});
    // The target of 11 is absolute: only the start is read late, so moving the object during the
    // delay changes the distance and not the end.
    DOLocalMoveX(t, 11, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1);
    EXPECT_EQ(Events(), "");
    t.SetLocalPosition({3, 7, 0});  // moved by something else during the delay
    Seconds(0.25f);
    EXPECT_EQ(Events(), "start");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 7);  // halfway from 3 to 11
    EXPECT_FLOAT_EQ(t.localPosition().y, 7);  // the X tween leaves Y alone
    Seconds(1);
    EXPECT_FLOAT_EQ(t.localPosition().x, 11);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        events.clear();
        Transform& t = MakeObject();
        Tweener tw = DOLocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
        Seconds(0.5f);
        // Kill(true) first jumps to the end value and runs OnComplete, then OnKill; a plain Kill
        // leaves the value at 5 and runs OnKill alone.
        tw.Kill(complete);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_FLOAT_EQ(t.localPosition().x, complete ? 10.0f : 5.0f);
        EXPECT_EQ(Events(), complete ? "complete kill" : "kill");
        // A further second would expose a killed tween that still writes its value.
        Seconds(1);
        EXPECT_FLOAT_EQ(t.localPosition().x, complete ? 10.0f : 5.0f);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    }
}

TEST_F(TweenTest, KillByTargetAndIdFindOnlyTheirTweens)
{
    Transform& a = MakeObject("A");
    Transform& b = MakeObject("B");
    DOLocalMoveX(a, 10, 1).SetId("move");
    DOScale(a, 2, 1).SetId("scale").OnComplete(Note("a scale done"));
    DOLocalMoveX(b, 10, 1).SetId("move");
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&a, "scale"));
    // Target and id must both match here, so A's move survives. KillById below ignores the target
    // and takes the moves of both objects.
    EXPECT_EQ(Tweens::Kill(&a, "scale", true), 1);
    EXPECT_EQ(Events(), "a scale done");
    EXPECT_FLOAT_EQ(a.localScale().x, 2);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::KillById("move"), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_FALSE(Tweens::IsTweening(&b));
    EXPECT_EQ(Tweens::Kill(&a), 0);
}

// The order of completion follows creation, not the moment a tween was given to its target:
// "first" joins A after the others and still runs first. The count returned covers the tweens A
// had when the call began.
TEST_F(TweenTest, KillByTargetRunsItsTweensInTheOrderTheyWereMadeWhoeverTheyBelongedToFirst)
{
    Transform& a = MakeObject("A");
    Transform& b = MakeObject("B");
    Tweener first = DOLocalMoveX(b, 10, 1).OnComplete(Note("first"));
    DOScale(a, 2, 1).OnComplete([&] {
        events.push_back("second");
        DOScale(a, 3, 1).OnComplete(Note("made while killing"));  // not part of the call under way
    });
    DOVirtual::Float(0, 1, 1, [](float) {}).SetTarget(&a).OnComplete(Note("third"));
    first.SetTarget(&a);  // made first, given to A last
    DOLocalMoveX(b, 5, 1).OnComplete(Note("B's own"));

    EXPECT_EQ(Tweens::TweensOf(&a), 3);
    EXPECT_EQ(Tweens::TweensOf(&b), 1);
    EXPECT_EQ(Tweens::Kill(&a, true), 3);
    EXPECT_EQ(Events(), "first second third");
    // The one left is the scale started from inside the callback, which the kill under way did not
    // touch.
    EXPECT_EQ(Tweens::TweensOf(&a), 1);
    // Killed without completing, so its note must not appear in the events.
    EXPECT_EQ(Tweens::Kill(&b), 1);
    EXPECT_EQ(Events(), "first second third");

    // Records go back to the pool and come out for other targets; each target still finds only its own.
    Frames(1);
    Transform& c = MakeObject("C");
    // Clearing the target hides this tween from lookups on C, yet it keeps running and counts in
    // the total: two moves on C plus the scale left on A make 3.
    DOLocalMoveX(c, 1, 1).SetTarget(nullptr);
    DOLocalMoveX(c, 2, 1);
    EXPECT_EQ(Tweens::TweensOf(&c), 1);
    EXPECT_EQ(Tweens::TweensOf(&a), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 3);
}

// When the target is destroyed, neither OnComplete nor OnKill runs, so callbacks that use the
// object are not called after its death.
TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget)
{
    SceneObject& obj = SceneObject::Create("Doomed");
    int updates = 0;
    DOLocalMoveX(obj.transform(), 10, 1).OnUpdate([&] { ++updates; }).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(2);
    EXPECT_EQ(updates, 2);
    Destroy(obj);
    Frames(8);  // freed at the end of the first of these frames
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ATweenMarkedToCompleteFinishesWhenItsTargetDies)
{
    SceneObject& obj = SceneObject::Create("Doomed");
    int updates = 0;
    DOLocalMoveX(obj.transform(), 10, 1)
        .SetCompleteIfTargetDestroyed()
        .OnUpdate([&] { ++updates; })
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Frames(1);
    Destroy(obj);
    Frames(3);
    // OnUpdate is not called again for a destroyed target, even though the tween still reports
    // completion and then the kill.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Events(), "complete kill");
}

// SetUpdate(true) puts a tween on the unscaled clock. With the scale at 0 the game tween does not
// even start; at 0.5, half a real second moves it by 0.25.
TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroAndGameTimeStops)
{
    float real = 0, game = 0;
    bool gameStarted = false;
    DOVirtual::Float(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    DOVirtual::Float(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear).OnStart([&] { gameStarted = true; });
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FALSE(gameStarted);
    Time::SetTimeScale(0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(game, 0.25f);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheEngineGoesOn)
{
    LogCapture log;
    bool otherDone = false;
    bool throwerDone = false;
    // A throw from OnUpdate is logged and the tween carries on to its completion, unlike a throw
    // from the setter.
    DOVirtual::Float(0, 1, 0.5f, [](float) {}).OnUpdate([] { throw std::runtime_error("update blew up"); }).OnComplete([&] {
        throwerDone = true;
    });
    DOVirtual::Float(0, 1, 0.5f, [](float) {}).OnComplete([&] { otherDone = true; });
    // Throws something that is not a std::exception, so there is no message to log and a generic
    // text has to stand in.
    DOVirtual::DelayedCall(0.25f, [] { throw 42; });
    Seconds(0.5f);
    EXPECT_TRUE(otherDone);
    EXPECT_TRUE(throwerDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "update blew up"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown exception"));
}

// A setter would fail again on each frame, so the first throw ends the tween. OnKill still runs,
// which lets its owner clean up.
TEST_F(TweenTest, ASetterThatThrowsEndsItsTweenAfterOneLogLine)
{
    LogCapture log;
    bool killed = false;
    Tweener t = DOVirtual::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); }).OnKill([&] { killed = true; });
    Seconds(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    int lines = 0;
    for (const auto& l : log.Lines())
        if (l.text.find("bad setter") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// Each blendable tween adds only its own change since the last frame, so several can share one
// property. At 0.25 s x is 1 + 10 / 4 + 4 / 2 = 5.5, and y is 1 + 2 / 2 + 8 / 2 = 6.
TEST_F(TweenTest, BlendableMovesAddUp)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({1, 1, 0});
    DOBlendableLocalMoveBy(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    DOBlendableLocalMoveBy(t, {4, 2, 0}, 0.5f).SetEase(Ease::Linear);
    DOBlendableLocalMoveBy(t, {0, 8, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().x, 1 + 2.5f + 2, 1e-5);
    EXPECT_NEAR(t.localPosition().y, 1 + 1 + 4, 1e-5);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().x, 1 + 5 + 4, 1e-5);
    EXPECT_NEAR(t.localPosition().y, 1 + 2 + 8, 1e-5);
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().x, 1 + 10 + 4, 1e-5);
    EXPECT_NEAR(t.localPosition().y, 1 + 2 + 0, 1e-5);  // the yoyo came back
    // A blendable scale adds to one that something else is changing.
    DOBlendableScaleBy(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    Vector3 s = t.localScale();
    s.x += 3;
    // Writes 3 into the scale halfway through. A tween that set absolute values would wipe it out;
    // adding keeps it, and x ends at 1 + 3 + 1 = 5.
    t.SetLocalScale(s);
    Seconds(0.25f);
    EXPECT_NEAR(t.localScale().x, 1 + 3 + 1, 1e-5);
}

TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfItsLoop)
{
    Transform& t = MakeObject();
    bool completed = false;
    DOLocalRotate(t, {0, 0, 90}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnComplete([&] { completed = true; });
    Seconds(1.5f);
    EXPECT_NEAR(t.localEulerAngles().z, 45, 1e-3);
    // An endless tween has no final end, so completing goes to the end of one loop: from 45
    // degrees at 1.5 s to 90.
    EXPECT_EQ(DOKill(t, true), 1);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessTheyAreWholeTurns)
{
    struct Case {
        float from, to, mode;  // mode 0 fast, 1 beyond 360
        float halfway;         // degrees, as euler z in 0..360
    };
    const Case cases[] = {
        {350, 10, 0, 0},     // through zero, not back round
        {0, 270, 0, 315},    // -90 the short way
        {0, 360, 0, 180},    // an authored whole turn spins
        {0, 270, 1, 135},    // as given
        {10, 730, 1, 10},    // two turns: halfway is one whole turn on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Tweens::KillAll();
        Transform& t = MakeObject();
        t.SetLocalEulerAngles({0, 0, c.from});
        DOLocalRotate(t, {0, 0, c.to}, 1, c.mode == 0 ? RotateMode::Fast : RotateMode::FastBeyond360).SetEase(Ease::Linear);
        Seconds(0.5f);
        const float z = t.localEulerAngles().z;
        // Compares the difference between angles, so that 359.99 and 0 count as neighbours.
        EXPECT_NEAR(Mathf::DeltaAngle(z, c.halfway), 0, 1e-2) << z;
    }
}

// From() swaps the ends: the scale jumps to 0 and grows back to the 1 it had. From with a value
// replaces only the start, so the second move runs from -10 to 10, passes 0 halfway, and the
// object's own 5 plays no part.
TEST_F(TweenTest, FromPlaysBackwardsFromTheGivenValue)
{
    Transform& t = MakeObject();
    t.SetLocalScale({1, 1, 1});
    DOScale(t, 0, 1).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(t.localScale().x, 0);  // at once, before any frame
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);

    Transform& u = MakeObject();
    u.SetLocalPosition({5, 0, 0});
    DOLocalMoveX(u, 10, 1).SetEase(Ease::Linear).From(Vector3(-10, 0, 0));
    EXPECT_FLOAT_EQ(u.localPosition().x, -10);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(u.localPosition().x, 0);
}

TEST_F(TweenTest, RelativeTweensEndAtStartPlusTheOffset)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({2, 3, 0});
    t.SetLocalScale({2, 2, 2});
    DOLocalMoveBy(t, {1, -1, 0}, 0.5f);
    DOScaleBy(t, {1, 1, 1}, 0.5f);
    Tweener rot = DOLocalRotateBy(t, {0, 0, -450}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2);
    EXPECT_FLOAT_EQ(t.localScale().y, 3);
    // Half of -450 is -225: a relative turn keeps its full amount. Taken the short way, it would
    // be -90 in all and -45 here.
    EXPECT_NEAR(Mathf::DeltaAngle(t.localEulerAngles().z, -225), 0, 1e-2);
    EXPECT_TRUE(rot.IsPlaying());
}

TEST_F(TweenTest, PauseRestartAndProgress)
{
    float value = 0;
    // Without this the record would be released on completion, and the Restart below would have
    // nothing to act on.
    Tweener t = DOVirtual::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetAutoKill(false);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    Seconds(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // no auto-kill
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(value, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // A dead handle is harmless.
    t.SetEase(Ease::InBack).Pause();
    EXPECT_EQ(t.ElapsedPercentage(), 0.0f);
}

// A tween created inside Update must not also be stepped in that frame, or it would begin with
// time that passed before it existed. The -1 shows that the setter has not run; the next frame of
// 0.25 s gives 0.25.
TEST_F(TweenTest, ATweenMadeDuringAFrameStartsOnTheNextOne)
{
    struct Starter : Component {
        float value = -1;
        bool made = false;
        void Update() override
        {
            if (made) return;
            made = true;
            // The tween has no target that ties it to the component, so the setter checks this
            // reference before it writes.
            Ref<Starter> self(this);
            DOVirtual::Float(0, 1, 1, [self](float v) {
                if (self) self->value = v;
            }).SetEase(Ease::Linear);
        }
    };
    auto& s = SceneObject::Create("S").AddComponent<Starter>();
    Frames(1);  // Start, then Update makes the tween
    EXPECT_TRUE(s.made);
    EXPECT_FLOAT_EQ(s.value, -1);
    Frames(1);
    EXPECT_FLOAT_EQ(s.value, 0.25f);
}

TEST_F(TweenTest, ShakesAndPunchesComeBackWhereTheyStarted)
{
    // A fixed seed makes the shake the same on each run, so the limits below cannot pass or fail
    // by chance.
    Random::InitState(7);
    Transform& t = MakeObject();
    t.SetLocalPosition({5, 5, 0});
    t.SetLocalScale({1, 1, 1});
    DOShakeLocalPosition(t, 1, {2, 2, 0}, 10, 90);
    DOPunchScale(t, {0.5f, 0.5f, 0}, 1, 6, 0.5f);
    float maxOffset = 0, maxScale = 0;
    // 40 steps of 0.025 s cover the whole second finely enough to catch the peaks. The offset may
    // reach the strength of 2 on each axis, with a little room for rounding, and z stays still
    // because its strength is 0.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.025f);
        maxOffset = std::max(maxOffset, (t.localPosition() - Vector3(5, 5, 0)).magnitude());
        maxScale = std::max(maxScale, t.localScale().x);
        EXPECT_LE(std::fabs(t.localPosition().x - 5), 2.0001f);
        EXPECT_LE(std::fabs(t.localPosition().y - 5), 2.0001f);
        EXPECT_FLOAT_EQ(t.localPosition().z, 0);
    }
    EXPECT_GT(maxOffset, 0.5f);
    EXPECT_GT(maxScale, 1.2f);
    EXPECT_LE(maxScale, 1.5001f);
    // Forty float steps may add up to slightly less than a second, so one more frame makes sure
    // that both tweens have ended.
    Frames(1);
    EXPECT_EQ(t.localPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, AShakeIsRepeatableFromASeed)
{
    auto run = [&] {
        // Seeding again before each run puts the generator in the same state, so two different
        // objects must shake alike.
        Random::InitState(99);
        Transform& t = MakeObject();
        DOShakeRotation(t, 1, 30.0f);
        Seconds(0.25f, 0.05f);
        return t.localEulerAngles();
    };
    const Vector3 a = run();
    const Vector3 b = run();
    EXPECT_EQ(a, b);
    // Two shakes that never moved would also be equal, so the result must differ from rest.
    EXPECT_NE(a, Vector3::zero);
}

TEST_F(TweenTest, AJumpArcsAboveTheLineAndLandsOnTheEnd)
{
    Transform& t = MakeObject();
    // Two hops of height 3 in one second take 0.5 s each: the first peaks at 0.25 s and lands at
    // 0.5 s, while x advances evenly.
    DOLocalJump(t, {10, 0, 0}, 3, 2, 1).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 3);  // top of the first hop
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-5);  // between the hops
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, NumberTweensRoundAndSaturate)
{
    std::vector<int> seen;
    DOVirtual::Int(0, 100, 1, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(1);
    // The second is stepped in four frames, and the setter gets one whole number for each.
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
    // Values beyond the integer's range stop at its limit, since converting such a double directly
    // is undefined in C++.
    EXPECT_EQ(TweenTraits<int>::From(TweenValue(3e10)), std::numeric_limits<int>::max());
    EXPECT_EQ(TweenTraits<std::int64_t>::From(TweenValue(-1e30)), std::numeric_limits<std::int64_t>::min());
}

TEST_F(TweenTest, DelayedCallsRunOnTheChosenClock)
{
    DOVirtual::DelayedCall(0.5f, Note("real"));
    // The last argument picks the clock: false follows game time, which stands still at scale 0,
    // while the default runs in real time.
    DOVirtual::DelayedCall(0.5f, Note("game"), false);
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(Events(), "real");
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(Events(), "real game");
}

TEST_F(TweenTest, RecordsAreReusedAndOldHandlesStayDead)
{
    Tweener first = DOVirtual::Float(0, 1, 0.25f, [](float) {});
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    // The pool size after one finished tween is the baseline. The 200 tweens that follow never
    // have more than ten alive at once, so reuse may add at most ten records.
    const int pooled = Tweens::PooledTweens();
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) DOVirtual::Float(0, 1, 0.25f, [](float) {});
        Frames(2);
    }
    EXPECT_LE(Tweens::PooledTweens(), pooled + 10);
    Tweener fresh = DOVirtual::Float(0, 1, 1, [](float) {});
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(first.IsActive());  // even if its slot was reused
    // An old handle must not reach the tween that now uses its record, so this Kill has to do
    // nothing.
    first.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

// The engine hooks itself to the active scene when the first tween is made. After the reset a new
// tween hooks on again; if the old hook still worked, one step of 0.5 s would count twice and give
// 1.
TEST_F(TweenTest, TheFirstTweenAttachesToTheActiveSceneAndAResetDetaches)
{
    Context::Reset();
    Scene other;
    other.MakeActive();
    float value = 0;
    DOVirtual::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    other.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Context::Reset();  // the old hook stays on the scene and must do nothing now
    other.MakeActive();
    float again = 0;
    DOVirtual::Float(0, 1, 1, [&](float v) { again = v; }).SetEase(Ease::Linear);
    other.Step(0.5f);
    EXPECT_FLOAT_EQ(again, 0.5f);  // stepped once, not twice
    // The tween made before the reset was dropped with it, so its value stays where the first step
    // left it.
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The local scene is destroyed when the test ends, so the fixture's own scene is made active
    // again first.
    scene->MakeActive();
}

TEST_F(TweenTest, CustomCurvesReplaceTheEase)
{
    float value = 0;
    // The curve peaks at 1 halfway and returns to 0, so the tween finishes at 0 and not at its end
    // value of 10: the curve's last key decides.
    const AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    DOVirtual::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(curve);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, APathRunsThroughItsPointsAtAnEvenSpeed)
{
    Transform& t = MakeObject();
    t.SetLocalPosition({0, 0, 0});
    // 10 along x, then 30 up: a quarter of the time reaches x = 10.
    DOLocalPath(t, {{10, 0, 0}, {10, 30, 0}}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().x, 10, 1e-4);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-4);
    // At 0.75 s the object has covered 30 of the path's 40 units: 10 along x, then 20 up.
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().y, 20, 1e-4);
    Seconds(0.5f);  // the second loop goes on from the end
    EXPECT_NEAR(t.localPosition().x, 20, 1e-4);
    EXPECT_NEAR(t.localPosition().y, 30, 1e-4);
    // Each incremental loop shifts the path by its total offset of (10, 30), so two loops end at
    // (20, 60).
    Seconds(0.75f);
    EXPECT_EQ(t.localPosition(), Vector3(20, 60, 0));
}
