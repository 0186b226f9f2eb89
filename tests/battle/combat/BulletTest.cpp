/*
 * Checks a bullet's flight from the shot to its arrival, both for one made directly and for one
 * taken from the pool. Each shot aims at a target at (300, 100) and gets a callback that stores
 * the place of arrival, so the list shows whether and where a bullet arrived. A bullet made
 * directly is destroyed when its flight ends, while a pooled one is only switched off and handed
 * out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CombatFixture.h"
#include "battle/combat/Bullet.h"
#include "platform/Transform.h"
#include "pools/IPoolObject.h"

namespace {
class BulletTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        MakeCombatFlow();
        target = &SceneObject::Create("Target");
        target->transform().SetPosition(Vector3(300, 100, 0));
    }
    // Makes a bullet without the pool, so its object is destroyed at the end of its flight.
    Bullet& Loose(Vector3 aAt)
    {
        SceneObject& o = SceneObject::Create("Loose");
        o.transform().SetPosition(aAt);
        return o.AddComponent<Bullet>();
    }
    Bullet::ReachedCallback Record()
    {
        return [this](Vector3 aAt) { arrivals.push_back(aAt); };
    }

    SceneObject* target = nullptr;
    std::vector<Vector3> arrivals;
};
} // namespace

TEST_F(BulletTest, ABulletFliesFromItsNextFrameAtItsSpeedAndArrivesOnceLevelWithItsGoal)
{
    Bullet& bullet = Loose(Vector3(0, 100, 0));
    // This reference turns false once the object is destroyed, so it can be tested after the
    // bullet is gone, when the plain reference must not be used.
    const Ref<SceneObject> object(&bullet.gameObject());
    bullet.Shoot(&target->transform(), Vector2(0, 0), 1000, Record());
    EXPECT_EQ(bullet.transform().position().x, 0.0f);
    // 1000 units a second for 0.1 s is 100 units, so the third such step brings the bullet to 300.
    Step(1, 0.1f);
    EXPECT_NEAR(bullet.transform().position().x, 100.0f, 1e-3f);
    Step(2, 0.1f);
    EXPECT_TRUE(arrivals.empty());  // at 300 exactly it has only just come level
    Step(1, 0.1f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_NEAR(arrivals[0].x, 300.0f, 1e-3f);
    EXPECT_FALSE(object);
}

TEST_F(BulletTest, ArrivalIsJudgedOnXAloneAndTheOffsetRaisesTheGoal)
{
    // Already right of the target and far below it: that counts as there.
    Bullet& past = Loose(Vector3(320, -500, 0));
    past.Shoot(&target->transform(), Vector2(0, 50), 1000, Record());
    Step();
    ASSERT_EQ(arrivals.size(), 1u);
    // The place reported is the bullet's own; it is not moved to the target's height.
    EXPECT_FLOAT_EQ(arrivals[0].y, -500.0f);

    Bullet& rising = Loose(Vector3(0, 0, 0));
    rising.Shoot(&target->transform(), Vector2(0, 50), 100, Record());
    // 100 units a second for 0.1 s is a step of 10, about (8.9, 4.5) along the slope of one half.
    Step(1, 0.1f);
    const Vector3 step = rising.transform().position();
    EXPECT_NEAR(step.y / step.x, 150.0f / 300.0f, 1e-4f);  // heading for (300, 150)
}

TEST_F(BulletTest, ABulletWhoseTargetIsGoneIsRemovedWithoutArriving)
{
    Bullet& bullet = Loose(Vector3(0, 100, 0));
    const Ref<SceneObject> object(&bullet.gameObject());
    bullet.Shoot(&target->transform(), Vector2(0, 0), 1000, Record());
    Step(1, 0.1f);
    // The target goes while the bullet is about 100 units along, so the flight ends without the
    // callback.
    Destroy(*target);
    Step(2, 0.1f);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_FALSE(object);
}

TEST_F(BulletTest, APooledBulletGoesBackToThePoolAndForgetsItsFlight)
{
    auto first = pooler->SpawnAsync(AssetReference{CombatTemplates::BULLET_GUID}, Vector3(0, 100, 0));
    // The spawn finishes over later frames, so its result is read only after these steps.
    Step(2);
    ASSERT_TRUE(first.IsCompleted());
    IPoolObject* pooled = first.Result();
    ASSERT_NE(pooled, nullptr);
    Bullet* bullet = pooled->sceneObject()->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    bullet->Shoot(&target->transform(), Vector2(0, 0), 3000, Record());
    Step(8);
    ASSERT_EQ(arrivals.size(), 1u);
    // The object still exists but is inactive, which tells a return to the pool from destruction.
    const Ref<SceneObject> object(pooled->sceneObject());
    EXPECT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());

    // The same instance comes out again, standing still until it is told where to go.
    auto second = pooler->SpawnAsync(AssetReference{CombatTemplates::BULLET_GUID}, Vector3(0, 100, 0));
    Step(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), pooled);
    EXPECT_FALSE(bullet->IsFlying());
    // If the old flight were still remembered, these frames would move the bullet or record a
    // second arrival.
    Step(3);
    EXPECT_FLOAT_EQ(bullet->transform().position().x, 0.0f);
    EXPECT_EQ(arrivals.size(), 1u);
}
