// The theme's animation assets on a hand-stepped clock: where each leaves its target, when it calls back,
// and what a merge and an overlay's exit leave behind.
#include <gtest/gtest.h>

#include "board/MergeResult.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/ItemOverlayHide.h"
#include "board/theme/MergeEffect.h"
#include "board/theme/MergeSimple.h"
#include "board/theme/MergeTween.h"
#include "board/theme/OverlayAnimator.h"
#include "board/theme/OverlayFade.h"
#include "board/theme/ReturnShake.h"
#include "board/theme/ReturnSimple.h"
#include "board/theme/ReturnTween.h"
#include "board/theme/SelectMoveUpAndScale.h"
#include "board/theme/SelectScaleLoop.h"
#include "board/theme/SelectScaleShake.h"
#include "board/theme/SelectScaleSimple.h"
#include "board/theme/SpawnDoubleJump.h"
#include "board/theme/SpawnJump.h"
#include "board/theme/SpawnSimple.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "support/TweenFixture.h"

namespace {

// Checks each axis on its own, so a failure names the axis that is off. The tolerance absorbs the
// rounding that interpolated values pick up.
void ExpectPlaceNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-3f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

class ThemeAnimationTest : public TweenTest {
protected:
    int calls = 0;
    // The returned function captures the fixture and adds to the shared counter, so a test that
    // plays several cases has to set calls back to zero before each one.
    std::function<void()> Count()
    {
        return [this] { ++calls; };
    }
};

TEST_F(ThemeAnimationTest, SelectAccentsEndAtTheRestingScaleAndPlaceAndCallBackOnceAtTheirEnd)
{
    SelectScaleSimple simple;
    SelectScaleShake shake;
    SelectScaleLoop loop;
    SelectMoveUpAndScale lift;
    struct Case {
        const char* name;
        const ISelectAnimation* animation;
        float length;
        Vector3 scaleBefore;
        // Kept apart from scaleBefore because the accents differ: the shake ends at normal size
        // whatever it found, while the lift returns to the scale it started with.
        Vector3 scaleAfter;
    };
    const Case cases[] = {
        {"scale simple", &simple, 0.3f, {1, 1, 1}, {1, 1, 1}},
        // Whatever the scale before, the shake lands on the normal size.
        {"shake from nothing", &shake, 0.6f, {0, 0, 0}, {1, 1, 1}},
        {"shake from normal", &shake, 0.6f, {1, 1, 1}, {1, 1, 1}},
        {"shake from large", &shake, 0.6f, {2.5f, 2.5f, 2.5f}, {1, 1, 1}},
        {"shake from uneven", &shake, 0.6f, {0.5f, 1.5f, 1}, {1, 1, 1}},
        // An even count of yoyo loops comes back to where it began.
        {"loop", &loop, 1.2f, {1, 1, 1}, {1, 1, 1}},
        {"move up and back to the scale it had", &lift, 0.3f, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        Transform& t = MakeObject();
        t.SetLocalPosition(Vector3(10, 20, 0));
        t.SetLocalScale(c.scaleBefore);
        c.animation->Select(t, Count());
        // Stops a quarter of a second before the expected end and then runs to a quarter past it.
        // For the loop that is 0.95 s with no call yet, then 1.45 s with exactly one, so both an
        // early call and a repeated one fail.
        Seconds(c.length - 0.25f);
        EXPECT_EQ(calls, 0);
        Seconds(0.5f);
        EXPECT_EQ(calls, 1);
        ExpectPlaceNear(t.localScale(), c.scaleAfter);
        ExpectPlaceNear(t.localPosition(), Vector3(10, 20, 0));
        Destroy(&t.gameObject());
    }
}

TEST_F(ThemeAnimationTest, SelectMoveUpAndScaleLiftsTheTargetOnTheWay)
{
    SelectMoveUpAndScale lift;
    Transform& t = MakeObject();
    // A null callback is a legal argument; the animation has to run to its end without one.
    lift.Select(t, nullptr);
    // Half the duration is the turning point, where the offset and the scale are at their peak.
    // The second half brings both back, which the table of accents checks at the end.
    Step(1, lift.duration * 0.5f);
    EXPECT_NEAR(t.localPosition().y, lift.distance, 1e-3f);
    EXPECT_NEAR(t.localScale().x, lift.scaleTo, 1e-3f);
}

TEST_F(ThemeAnimationTest, SpawnJumpHopsFromWhereItStandsIntoTheMiddleAndCallsBackOnce)
{
    SpawnJump jump;
    Transform& item = MakeObject();
    // Spawn gets no start or target: it begins at the item's current local place and ends at the
    // local origin, the middle of its parent.
    item.SetLocalPosition(Vector3(300, -200, 0));
    jump.Spawn(item, Count());
    Step(1, jump.duration * 0.5f);
    // Halfway: halfway along the straight way, lifted the full hop, swollen the full scale.
    EXPECT_GT(item.localPosition().y, -200.0f + jump.jumpHeight * 0.5f);
    // The swelling is added to the normal scale of 1, so scaleValue is the increase and not the
    // scale reached.
    EXPECT_NEAR(item.localScale().x, 1.0f + jump.scaleValue, 1e-3f);
    EXPECT_EQ(calls, 0);
    Step(1, jump.duration * 0.5f);
    EXPECT_EQ(calls, 1);
    ExpectPlaceNear(item.localPosition(), Vector3(0, 0, 0));
    ExpectPlaceNear(item.localScale(), Vector3(1, 1, 1));
    // Time runs on well past the end to show that the finished animation does not call back a
    // second time.
    Seconds(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ThemeAnimationTest, SpawnDoubleJumpCallsBackOnlyAfterTheSecondHop)
{
    SpawnDoubleJump jump;
    Transform& item = MakeObject();
    item.SetLocalPosition(Vector3(-150, 90, 0));
    jump.Spawn(item, Count());
    // After the first hop the item already lies in the middle, so arrival alone must not trigger
    // the callback; the second hop is still to come.
    Step(1, jump.duration);
    ExpectPlaceNear(item.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(calls, 0);
    Step(1, jump.duration2 * 0.5f);
    // The second hop starts and ends at the origin, so at its midpoint the height is the whole of
    // jumpHeight2 with no travel mixed in.
    EXPECT_NEAR(item.localPosition().y, jump.jumpHeight2, 1e-3f);
    Step(1, jump.duration2 * 0.5f);
    EXPECT_EQ(calls, 1);
    ExpectPlaceNear(item.localPosition(), Vector3(0, 0, 0));
    ExpectPlaceNear(item.localScale(), Vector3(1, 1, 1));
}

// Whoever started the animation may be waiting for the callback, so destroying the item partway
// has to release it as well, and exactly once.
TEST_F(ThemeAnimationTest, SpawnAndReturnStillCallBackWhenTheItemGoesAwayOnTheWay)
{
    SpawnJump jump;
    SpawnDoubleJump doubleJump;
    ReturnTween glide;
    ReturnShake shake;
    struct Case {
        const char* name;
        // Spawn and Return take different arguments, so each case wraps its call in one common
        // shape. The empty braces passed to Return are a zero target.
        std::function<void(Transform&, std::function<void()>)> play;
    };
    const Case cases[] = {
        {"spawn jump", [&](Transform& t, std::function<void()> f) { jump.Spawn(t, std::move(f)); }},
        {"spawn double jump", [&](Transform& t, std::function<void()> f) { doubleJump.Spawn(t, std::move(f)); }},
        {"return tween", [&](Transform& t, std::function<void()> f) { glide.Return(t, {}, std::move(f)); }},
        {"return shake", [&](Transform& t, std::function<void()> f) { shake.Return(t, {}, std::move(f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        Transform& t = MakeObject();
        t.SetLocalPosition(Vector3(100, 100, 0));
        c.play(t, Count());
        // Short enough to be still on the way: the return tween, for one, takes 0.2 s.
        Step(1, 0.05f);
        Destroy(&t.gameObject());
        Frames(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ThemeAnimationTest, ReturnsEndAtTheTargetAndCallBackWhenTheyArrive)
{
    ReturnSimple simple;
    ReturnTween glide;
    ReturnShake shake;
    struct Case {
        const char* name;
        const IReturnAnimation* animation;
        float length;
    };
    // A length of zero marks an animation that finishes inside the Return call itself, so no time
    // is stepped for it. The others are stepped in two halves, 0.1 + 0.1 s for the tween and 0.25
    // + 0.25 s for the shake, and must not call back after the first.
    const Case cases[] = {{"simple", &simple, 0.0f}, {"tween", &glide, 0.2f}, {"shake", &shake, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        Transform& t = MakeObject();
        t.SetLocalPosition(Vector3(-240, 75, 0));
        // A scale other than 1 tells an animation that keeps or restores what it found from one
        // that resets to normal size.
        t.SetLocalScale(Vector3(1.15f, 1.15f, 1.15f));
        c.animation->Return(t, Vector3(12, -8, 0), Count());
        if (c.length > 0.0f) {
            EXPECT_EQ(calls, 0);
            Step(1, c.length * 0.5f);
            EXPECT_EQ(calls, 0);
            Step(1, c.length * 0.5f);
        }
        EXPECT_EQ(calls, 1);
        ExpectPlaceNear(t.localPosition(), Vector3(12, -8, 0));
        // The shake swells and comes back to the scale it found.
        ExpectPlaceNear(t.localScale(), Vector3(1.15f, 1.15f, 1.15f));
        Destroy(&t.gameObject());
    }
}

TEST_F(ThemeAnimationTest, ReturnShakeShuddersOnArrival)
{
    ReturnShake shake;
    Transform& t = MakeObject();
    t.SetLocalPosition(Vector3(50, 0, 0));
    shake.Return(t, Vector3(0, 0, 0), nullptr);
    // The two phases follow each other: the move ends exactly at the target, and only then does
    // the scale swell, reaching shakeScale halfway through shakeDuration.
    Step(1, shake.moveDuration);
    ExpectPlaceNear(t.localPosition(), Vector3(0, 0, 0));
    Step(1, shake.shakeDuration * 0.5f);
    EXPECT_NEAR(t.localScale().x, shake.shakeScale, 1e-3f);
}

// Sets up the moment of a merge: the new item and the target lie in the cell, while the dragged
// item still hangs under another parent at an offset. A small registered burst stands ready as the
// merge effect, so tests can see whether it was made, played or reused.
class MergeAnimationTest : public ThemeAnimationTest {
protected:
    void SetUp() override
    {
        ThemeAnimationTest::SetUp();
        // The cell has to exist before the first Piece call, which falls back to it when no parent
        // is given.
        cell = &MakeUI("Cell", MakeCanvas().gameObject(), {150, 150});
        newItem = &Piece("New");
        item1 = &Piece("Target");
        dragged = &Piece("Dragged", &MakeUI("Elsewhere", *cell->parent()));
        dragged->transform().SetLocalPosition(Vector3(40, -30, 0));
        Resources::Register("Test/Burst", [] {
            auto burst = SceneObject::CreateDormant("Burst");
            auto& system = burst->AddComponent<ParticleSystem>();
            // With playOnAwake off, a playing burst proves that the merge started it. Its 0.25 s
            // of emission plus 0.25 s of particle life end after 0.5 s, inside the one second the
            // tween test waits.
            system.playOnAwake = false;
            system.duration = 0.25f;
            system.startLifetime = {0.25f, 0.25f};
            return burst;
        });
        // The effect is found in two steps: the result's guid leads to the resource path, and the
        // path to the factory registered above.
        Resources::RegisterGuid("test-burst", "Test/Burst");
        result.mergeEffectTemplate.guid = "test-burst";
    }
    SceneObject& Piece(const char* aName, SceneObject* aParent = nullptr)
    {
        SceneObject& o = MakeUI(aName, aParent ? *aParent : *cell);
        o.AddComponent<Image>();
        return o;
    }
    // Searches only the scene's roots and skips destroyed objects, so it finds a burst that stands
    // on its own and not one placed under the cell. Null means there is none.
    ParticleSystem* BurstAtRoot() const
    {
        for (int i = 0; i < scene->rootCount(); ++i)
            if (SceneObject* root = scene->GetRoot(i); root->GetName() == "Burst" && !root->IsDestroyed())
                return root->GetComponent<ParticleSystem>();
        return nullptr;
    }

    SceneObject* cell = nullptr;
    SceneObject* newItem = nullptr;
    SceneObject* item1 = nullptr;
    SceneObject* dragged = nullptr;
    MergeResult result;
};

TEST_F(MergeAnimationTest, MergeTweenShrinksBothMergedObjectsAwayPopsTheNewItemAndCallsBackAtOnce)
{
    MergeTween merge;
    // A Ref turns false once its object is destroyed, which the fixture's raw pointers cannot
    // show.
    Ref<SceneObject> first(item1);
    Ref<SceneObject> second(dragged);
    merge.Merge(result, item1->transform(), dragged->transform(), newItem->transform(), Count());
    // The callback comes inside the Merge call, before anything has shrunk, so the caller can
    // carry on while the two old objects are still on screen.
    EXPECT_EQ(calls, 1);
    // The dragged object is moved under the cell, so both merged objects shrink in the same place.
    EXPECT_EQ(dragged->parent(), cell);
    ExpectPlaceNear(newItem->transform().localScale(), Vector3(0, 0, 0));
    // While they shrink they are only pictures.
    EXPECT_FALSE(item1->GetComponent<Image>()->raycastTarget);
    EXPECT_FALSE(dragged->GetComponent<Image>()->raycastTarget);
    ParticleSystem* burst = BurstAtRoot();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    ExpectPlaceNear(burst->transform().position(), newItem->transform().position());

    Step(1, merge.duration * 0.5f);
    EXPECT_TRUE(first && second);
    Step(1, merge.duration * 0.5f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ExpectPlaceNear(newItem->transform().localScale(), Vector3(1, 1, 1));
    Seconds(1.0f);
    // Once it has run out it waits, switched off, and the next merge plays the same burst again.
    EXPECT_FALSE(burst->gameObject().activeSelf());
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(calls, 1);
    MergeEffect::Play(result, newItem->transform());
    // The same pointer shows that the waiting burst was switched on again and no second one was
    // created.
    EXPECT_EQ(BurstAtRoot(), burst);
    EXPECT_TRUE(burst->gameObject().activeSelf());
    EXPECT_TRUE(burst->isPlaying());
}

TEST_F(MergeAnimationTest, MergeSimpleDestroysBothAtOnceAndAMergeWithoutAnEffectMakesNone)
{
    MergeSimple merge;
    Ref<SceneObject> first(item1);
    Ref<SceneObject> second(dragged);
    // Undoes what SetUp stored; an empty guid means the merge has no effect to play.
    result.mergeEffectTemplate.guid.clear();
    merge.Merge(result, item1->transform(), dragged->transform(), newItem->transform(), Count());
    EXPECT_EQ(calls, 1);
    // No time is stepped between the call and this check, so the objects must be gone by the time
    // Merge returns.
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(BurstAtRoot(), nullptr);
}

class OverlayExitTest : public ThemeAnimationTest {
protected:
    // Passing false for aWithHide builds an overlay without the hide component, and a null
    // animation leaves that component with nothing to play. The cast is needed because the
    // component's field is not const while the case table holds const pointers.
    ItemOverlay& MakeOverlay(const IOverlayAnimation* aAnimation, bool aWithHide = true)
    {
        SceneObject& o = MakeUI("Overlay", MakeCanvas().gameObject());
        Image& image = o.AddComponent<Image>();
        ItemOverlay& overlay = o.AddComponent<ItemOverlay>();
        overlay.image = &image;
        if (aWithHide) o.AddComponent<ItemOverlayHide>().overlayAnimation = const_cast<IOverlayAnimation*>(aAnimation);
        return overlay;
    }
};

TEST_F(OverlayExitTest, AFadeFromFullToNothingTakesItsSecondThenTheOverlayIsDestroyed)
{
    OverlayFade fade;
    fade.from = 1.0f;
    fade.to = 0.0f;
    ItemOverlay& overlay = MakeOverlay(&fade);
    // Differs from the fade's start on purpose: without fromCurrent the fade begins at its own
    // from value, so the alpha jumps from 0.3 to 1 as soon as hiding starts.
    overlay.image->color.a = 0.3f;
    Ref<SceneObject> object(overlay.gameObject());
    overlay.HideAndDestroy(false, Count());
    EXPECT_FLOAT_EQ(overlay.image->color.a, 1.0f);
    Step(1, 0.5f);
    EXPECT_GT(overlay.image->color.a, 0.0f);
    EXPECT_LT(overlay.image->color.a, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(object);
    Step(1, 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object);
}

TEST_F(OverlayExitTest, AKeptOverlayIsPutAwayAsAuthoredSoItsNextShowShowsIt)
{
    OverlayFade fade;
    fade.fromCurrent = true;
    fade.duration = 0.5f;
    ItemOverlay& overlay = MakeOverlay(&fade);
    overlay.Hide(false, Count());
    // The overlay counts as visible for as long as the fade runs and is hidden only when it ends.
    EXPECT_TRUE(overlay.IsVisible());
    Step(1, 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlay.IsVisible());
    overlay.Show(false);
    EXPECT_TRUE(overlay.IsVisible());
    // The fade lowered the alpha, so it has to be restored when the overlay is put away; otherwise
    // the next Show would bring up an invisible picture.
    EXPECT_FLOAT_EQ(overlay.image->color.a, 1.0f);

    // Shown again while on its way out: it stays up.
    overlay.Hide(false, nullptr);
    Step(1, 0.25f);
    overlay.Show(false);
    // Together with the 0.25 s before Show this reaches 0.5 s, the moment the interrupted fade
    // would have ended and hidden the overlay.
    Step(1, 0.25f);
    EXPECT_TRUE(overlay.IsVisible());
    EXPECT_FLOAT_EQ(overlay.image->color.a, 1.0f);
}

TEST_F(OverlayExitTest, InstantHidesWithoutAnimationOrCompanionAndTheAnimatorCallBackAtOnce)
{
    OverlayFade fade;
    OverlayAnimator animator;
    // Set long so that a callback in the same call cannot be mistaken for the end of the
    // animation.
    animator.duration = 2.0f;
    struct Case {
        const char* name;
        const IOverlayAnimation* animation;
        bool instant;
        bool companion;
    };
    const Case cases[] = {
        {"instant", &fade, true, true},
        {"no animation", nullptr, false, true},
        // Nothing in the engine plays an animator's trigger.
        {"animator", &animator, false, true},
        // Without the hide companion nobody would ever call back: the overlay hides itself.
        {"no companion", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        ItemOverlay& overlay = MakeOverlay(c.animation, c.companion);
        Ref<SceneObject> object(overlay.gameObject());
        // No time is stepped in this loop, so each case must finish within the call.
        overlay.Hide(c.instant, Count());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(overlay.IsVisible());
        // The overlay is already hidden by now, yet a second request still has to call back,
        // bringing the count to two, and to destroy the object at once.
        overlay.HideAndDestroy(c.instant, Count());
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(object);
    }
}

} // namespace
