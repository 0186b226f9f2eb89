/*
 * Plays a slime's animations through the character's events and reads the result from its sprite
 * skeleton: clip names, tilt, height, colour and picture. Body clips go through the data's name
 * table onto track 0, while weapon clips go by their own names onto higher tracks. Time moves only
 * when a test steps it, so the clips' key moments can be counted exactly. HubLog records the
 * events the character sends out on the way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterFixture.h"
#include "battle/characters/CharacterAnimation.h"
#include "battle/characters/SpriteSkeleton.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {
// The slime's rig: the table maps the logical names onto capitalised clip names.
class CharacterAnimationTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // Data and flow are made before the slime is spawned, and the log is attached before the
        // first frame so that it misses nothing from it.
        MakeSlimeData();
        MakeFlow();
        slime = &SpawnSlime();
        rig = slime->GetComponent<CharacterAnimation>()->skeleton();
        ASSERT_NE(rig, nullptr);
        body = rig->gameObject().GetComponentInChildren<SpriteRenderer>();
        log.Watch(*slime);
        Step(1);
    }
    float Tilt() const
    {
        float z = rig->transform().localEulerAngles().z;
        // Brings an angle from 0 to 360 into the range -180 to 180, so 270 reads as -90 and the
        // sign tells the direction.
        return z > 180 ? z - 360 : z;
    }

    CharacterMaster* slime = nullptr;
    SpriteSkeleton* rig = nullptr;
    SpriteRenderer* body = nullptr;
    HubLog log;
};
} // namespace

TEST_F(CharacterAnimationTest, LogicalNamesGoThroughTheTableOntoTheBodyTrackAndUnknownOnesChangeNothing)
{
    EXPECT_EQ(rig->CurrentAnimation(0), "Idle");  // the rig's rest loop from creation
    slime->CallEventPlayAnimation("walk", true);
    EXPECT_EQ(rig->CurrentAnimation(0), "Walk");
    EXPECT_TRUE(rig->IsLooping(0));

    LogCapture capture;
    slime->CallEventPlayAnimation("Walk", true);  // the table is case-sensitive
    slime->CallEventPlayAnimation("dance", false);
    // One warning for each unknown name, and the walk that was playing goes on.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains("dance"));
    EXPECT_EQ(rig->CurrentAnimation(0), "Walk");

    // The speed set for the walk must not carry over: the death plays at a time scale of 1.
    slime->CallEventUpdateAnimationSpeed(2.5f);
    slime->CallEventPlayAnimation("death", false);
    EXPECT_EQ(rig->CurrentAnimation(0), "Death");
    EXPECT_FALSE(rig->IsLooping(0));
    EXPECT_FLOAT_EQ(rig->timeScale, 1.0f);
}

TEST_F(CharacterAnimationTest, AnAttackLoopLandsOneBlowPerCycleAndAskingForItAgainDoesNotRestartIt)
{
    slime->CallEventPlayAnimation("attack", true);
    Seconds(0.3f);
    slime->CallEventPlayAnimation("attack", true);
    // The blow is 0.42 s into the 0.8 s cycle: a restart would push it past this point.
    Seconds(0.15f);
    // At 0.45 s the blow at 0.42 s has landed. A restart at 0.3 s would have moved it to 0.72 s.
    EXPECT_EQ(log.Count("event Attack"), 1);
    Seconds(1.6f);
    // The time is now 2.05 s, and the blows fell at 0.42, 1.22 and 2.02 s.
    EXPECT_EQ(log.Count("event Attack"), 3);

    // At double speed the blows come twice as often.
    slime->CallEventUpdateAnimationSpeed(2.0f);
    Seconds(1.6f);
    // 1.6 s at double speed moves the clip by 3.2 s, which is four cycles and so four more blows.
    EXPECT_EQ(log.Count("event Attack"), 7);
}

TEST_F(CharacterAnimationTest, DeathFallsOntoTheBackFadesOutHoldsThereAndSaysSoOnce)
{
    slime->CallEventPlayAnimation("death", false);
    Seconds(0.5f);
    EXPECT_GT(body->color.a, 0.5f);
    EXPECT_LT(Tilt(), -45.0f);  // a slime faces left, so it falls to the right, clockwise
    Seconds(0.6f);
    // At 1.1 s the clip is over. The further two seconds check that the final pose holds and the
    // event is not sent again.
    EXPECT_TRUE(rig->IsComplete(0));
    EXPECT_NEAR(Tilt(), -90.0f, 0.01f);
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);
    Seconds(2.0f);
    EXPECT_EQ(log.Count("event Death"), 1);
    EXPECT_NEAR(Tilt(), -90.0f, 0.01f);
}

TEST_F(CharacterAnimationTest, AWalkBobsAndRocksAboutTheFeetAndIdleBreathesInPlace)
{
    slime->CallEventPlayAnimation("walk", true);
    float highest = 0, mostTilt = 0;
    for (int i = 0; i < 36; ++i) {
        Step(1, FRAME);
        highest = std::max(highest, rig->transform().localPosition().y);
        // The body rocks both ways, so the size of the tilt is compared and not its sign.
        mostTilt = std::max(mostTilt, std::fabs(Tilt()));
    }
    // The peak is sampled once per frame and may miss the exact crest, so it is given a range, 9.5
    // to 13.31.
    EXPECT_GT(highest, 0.05f * 190);
    EXPECT_LE(highest, 0.07f * 190 + 0.01f);
    EXPECT_GT(mostTilt, 4.0f);

    slime->CallEventPlayAnimation("idle", true);
    float tallest = 1;
    for (int i = 0; i < 96; ++i) {
        Step(1, FRAME);
        // Checked from the first idle frame on, so the height left over from the walk has to be
        // gone at once.
        EXPECT_FLOAT_EQ(rig->transform().localPosition().y, 0.0f);
        tallest = std::max(tallest, rig->transform().localScale().y);
    }
    EXPECT_GT(tallest, 1.03f);
}

TEST_F(CharacterAnimationTest, UpperTracksTakeWeaponClipsByTheirOwnNamesAndRemovingClearsThem)
{
    slime->CallEventAddAnimation("shoot", 2, false);
    slime->CallEventAddAnimation("aim", 3, false);
    EXPECT_EQ(rig->CurrentAnimation(2), "shoot");
    EXPECT_EQ(rig->CurrentAnimation(3), "aim");
    EXPECT_EQ(rig->CurrentAnimation(0), "Idle");
    slime->CallEventAddAnimation("aim", 2, false);  // the track is cleared first
    EXPECT_EQ(rig->CurrentAnimation(2), "aim");
    slime->CallEventRemoveAnimation(2);
    EXPECT_EQ(rig->CurrentAnimation(2), "");
    // Removing track 2 leaves the clip on track 3 alone.
    EXPECT_EQ(rig->CurrentAnimation(3), "aim");
}

TEST_F(CharacterAnimationTest, ABlowFlashesTheHitPictureBrieflyAndTheCharactersOwnComesBack)
{
    // The level is set first and the normal picture read after it, so the comparison at the end
    // uses the picture of a character that is ready to fight.
    slime->CallEventSetLevel(1);
    const Sprite* normal = body->sprite;
    ASSERT_NE(normal, nullptr);
    slime->CallEventDamage(1);
    Step(1);
    EXPECT_EQ(body->sprite, Sprites::Get("battle/enemy_slime_hit"));
    Seconds(SpriteSkeleton::FLASH_DURATION + 0.05f);
    EXPECT_EQ(body->sprite, normal);
}

TEST_F(CharacterAnimationTest, TheAlwaysPlayedAnimationStartsOnItsOwnTrackOnTheFirstFrame)
{
    auto& copy = Instantiate(slime->gameObject());
    auto* animation = copy.GetComponent<CharacterAnimation>();
    // Set after the copy is made but before its first frame, which is when the name is read. Until
    // then track 1 is empty.
    animation->alwaysPlayAnimation = "Aim";
    EXPECT_EQ(animation->skeleton()->CurrentAnimation(1), "");
    Step(1);
    EXPECT_EQ(animation->skeleton()->CurrentAnimation(1), "Aim");
    // The copy must drive a skeleton of its own, not the one of the slime it was copied from.
    EXPECT_NE(animation->skeleton(), rig);
}
