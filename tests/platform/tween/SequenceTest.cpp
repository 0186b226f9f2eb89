/*
 * Checks sequences: tweens, callbacks and gaps laid out on one timeline and driven as a single
 * tween. The tests build a timeline, advance the clock through the fixture, then compare positions
 * and the log of noted events. Once a tween is added, the sequence governs it: completing, killing
 * or reversing the sequence does the same to its parts. Parts have to be added before the sequence
 * starts, and they must not have started themselves.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/TweenFixture.h"

// The timeline is A 0 to 1, B 1 to 1.5, C 1 to 2 because Join shares B's start, D 0.5 to 1, and
// the callback at 2. Within one frame parts report in the order they were added, so at 1 s D-done
// comes after B-start and C-start, although D ends just when they begin.
TEST_F(TweenTest, ASequencePlaysItsPartsInTimelineOrder)
{
    Transform& t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    s.Append(DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnStart(Note("A-start")).OnComplete(Note("A-done")))
        .Append(DOScale(t, 2, 0.5f).SetEase(Ease::Linear).OnStart(Note("B-start")).OnComplete(Note("B-done")))
        .Join(DOLocalMoveY(t, 5, 1).SetEase(Ease::Linear).OnStart(Note("C-start")).OnComplete(Note("C-done")))
        .AppendCallback(Note("callback"))
        .Insert(0.5f, DOLocalRotate(t, {0, 0, 90}, 0.5f).OnStart(Note("D-start")).OnComplete(Note("D-done")))
        .OnComplete(Note("sequence-done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10);
    EXPECT_FLOAT_EQ(t.localScale().x, 2);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.5f);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3);
    Seconds(0.5f);
    EXPECT_EQ(Events(), "A-start D-start A-done B-start C-start D-done B-done C-done callback sequence-done");
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    // The parts were recycled with their sequence.
    Seconds(1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SequenceLoopsRewindOrReverseTheirParts)
{
    struct Case {
        LoopType type;
        float at;
        float x, y;
    };
    // One pass lasts 2 s. At 2.5 s a restart is 0.5 s into its second pass, while a yoyo stands at
    // 4 - 2.5 = 1.5 s on the timeline, where x is finished and y is half done.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 5, 0},  // second pass: y back at its start
        {LoopType::Restart, 4.0f, 10, 10},
        {LoopType::Yoyo, 2.5f, 10, 5},  // coming back along y first
        {LoopType::Yoyo, 3.5f, 5, 0},
        {LoopType::Yoyo, 4.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.at);
        // A case that stops at 2.5 s leaves its sequence running with callbacks that refer to that
        // round's local counters, so it must be gone before more frames run.
        Tweens::KillAll();
        Transform& t = MakeObject();
        int atZero = 0, steps = 0;
        Sequence s = Tweens::CreateSequence();
        s.InsertCallback(0, [&] { ++atZero; })
            .Append(DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
            .Append(DOLocalMoveY(t, 10, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        Seconds(c.at);
        EXPECT_NEAR(t.localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(t.localPosition().y, c.y, 1e-4);
        EXPECT_EQ(steps, static_cast<int>(c.at / 2));
        // The callback at time zero fires again when a restart begins its second pass, but not
        // when a yoyo arrives back at zero.
        EXPECT_EQ(atZero, c.type == LoopType::Restart && c.at > 2 ? 2 : 1);
    }
}

TEST_F(TweenTest, SequenceDelaysAndIntervalsShiftTheTimeline)
{
    Transform& t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    s.AppendInterval(0.5f)
        .Append(DOLocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
        .PrependInterval(0.25f)
        .SetDelay(0.5f);
    // 0.25 + 0.5 + the child's 0.25 delay + its 0.5 move make 1.5. The sequence's own delay is not
    // part of its duration.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Seconds(1.5f);  // 0.5 delay + 0.25 + 0.5 + child's 0.25 delay
    EXPECT_NEAR(t.localPosition().x, 0, 1e-4);
    Seconds(0.25f);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingOrCompletingASequenceTakesItsPartsAlong)
{
    Transform& t = MakeObject();
    Sequence s = Tweens::CreateSequence();
    Tweener part = DOLocalMoveX(t, 10, 1);
    s.Append(part).Append(DOScale(t, 3, 1)).AppendCallback(Note("callback")).OnComplete(Note("done"));
    // A part belongs to its sequence: the target's own kill does not reach it.
    EXPECT_EQ(Tweens::Kill(&t), 0);
    Seconds(0.5f);
    // Completing halfway through the first part still finishes the parts not yet reached and runs
    // the callback before OnComplete.
    s.Complete();
    EXPECT_FLOAT_EQ(t.localPosition().x, 10);
    EXPECT_FLOAT_EQ(t.localScale().x, 3);
    EXPECT_EQ(Events(), "callback done");
    EXPECT_FALSE(part.IsActive());

    events.clear();
    Sequence k = Tweens::CreateSequence();
    Tweener p2 = DOLocalMoveY(t, 10, 1);
    k.Append(p2).OnKill(Note("killed"));
    Seconds(0.5f);
    k.Kill();
    EXPECT_FALSE(p2.IsActive());
    EXPECT_EQ(Events(), "killed");
    Seconds(1);
    // The move was cut off halfway and must not be carried on by itself after its sequence is
    // gone.
    EXPECT_LT(t.localPosition().y, 10);
}

TEST_F(TweenTest, ASequenceCannotChangeOnceStartedNorTakeAStartedTween)
{
    LogCapture log;
    Transform& t = MakeObject();
    Tweener running = DOLocalMoveX(t, 10, 1);
    Frames(1);
    Sequence s = Tweens::CreateSequence();
    // The move is already under way, so it is refused: the sequence stays empty and the tween goes
    // on by itself.
    s.Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    EXPECT_TRUE(running.IsPlaying());
    Sequence late = Tweens::CreateSequence();
    late.AppendInterval(1);
    // One frame is enough to start the sequence and close its timeline, so the append below must
    // not lengthen it.
    Frames(1);
    late.Append(DOScale(t, 2, 1));
    EXPECT_FLOAT_EQ(late.Duration(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence"));
}

TEST_F(TweenTest, ANestedSequencePlaysBackwardsInsideAYoyo)
{
    Transform& t = MakeObject();
    Sequence inner = Tweens::CreateSequence();
    inner.Append(DOLocalMoveX(t, 4, 1).SetEase(Ease::Linear));
    Sequence outer = Tweens::CreateSequence();
    // The outer sequence's clock setting governs the inner one too: time scale is zero below, yet
    // x moves. At 1.5 s the second pass is half way back, so x is 2 again.
    outer.Append(inner).SetLoops(2, LoopType::Yoyo).SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0);
    EXPECT_FALSE(outer.IsActive());
}
