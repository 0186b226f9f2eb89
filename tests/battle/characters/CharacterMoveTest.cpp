#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "battle/characters/CharacterMove.h"
#include "platform/BoxCollider2D.h"
#include "platform/Transform.h"

namespace {
// The slime walks at 120 units a second and stops 215 units (half its width plus 120) from its target.
class CharacterMoveTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        MakeSlimeData();
        MakeFlow();
        target = &SceneObject::Create("HeroSpot");
        slime = &SpawnSlime(Vector3(600, 0, 0));
        slime->CallEventSetLevel(1);
        move = slime->GetComponent<CharacterMove>();
        log.Watch(*slime);
    }
    float X() const { return slime->transform().position().x; }

    SceneObject* target = nullptr;
    CharacterMaster* slime = nullptr;
    CharacterMove* move = nullptr;
    HubLog log;
};
} // namespace

TEST_F(CharacterMoveTest, AnEnemyWalksToItsTargetAtItsSpeedThenAttacksIt)
{
    slime->CallEventMoveTo(&target->transform());
    // The walk plays at speed / default animation speed.
    EXPECT_EQ(log.Joined(), "play walk loop, speed 200");
    Seconds(1.0f);
    EXPECT_NEAR(X(), 480.0f, 0.5f);
    EXPECT_EQ(log.Count("attack HeroSpot"), 0);
    Seconds(3.0f);
    EXPECT_EQ(log.Count("attack HeroSpot"), 1);
    EXPECT_EQ(move->MoveTarget(), nullptr);
    EXPECT_NEAR(X(), 215.0f, 2.1f);  // stopped within a frame's walk of the stop distance
    const float stoppedAt = X();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
}

TEST_F(CharacterMoveTest, ABorderInTheWayIsAttackedBeforeTheTargetIsReached)
{
    auto& border = SceneObject::Create("Border");
    border.layer = CharacterMove::BORDER_LAYER;
    border.transform().SetPosition(Vector3(420, 100, 0));
    border.AddComponent<BoxCollider2D>().size = Vector2(40, 400);
    // The same box on another layer is no border.
    auto& decoy = SceneObject::Create("Decoy");
    decoy.transform().SetPosition(Vector3(520, 100, 0));
    decoy.AddComponent<BoxCollider2D>().size = Vector2(40, 400);

    slime->CallEventMoveTo(&target->transform());
    Seconds(3.0f);
    EXPECT_EQ(log.Count("attack Border"), 1);
    EXPECT_EQ(log.Count("attack HeroSpot"), 0);
    EXPECT_EQ(move->MoveTarget(), nullptr);
    // The ray leaves 35% of the body ahead of the feet and reaches 40 further, so the slime halts short of the box.
    EXPECT_GT(X(), 440.0f + 66.5f - 1.0f);
    EXPECT_LT(X(), 440.0f + 106.5f);
}

TEST_F(CharacterMoveTest, ADeadEnemyOrOneWithoutATargetStaysPut)
{
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(X(), 600.0f);
    slime->CallEventMoveTo(&target->transform());
    slime->CallEventDamage(1000);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), 600.0f);
    EXPECT_EQ(log.Count("attack HeroSpot"), 0);
}

TEST_F(CharacterMoveTest, ATargetThatIsDestroyedIsForgotten)
{
    slime->CallEventMoveTo(&target->transform());
    Seconds(0.5f);
    Destroy(target);
    Step(1);
    const float x = X();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_EQ(log.Count("attack HeroSpot"), 0);
}
