/*
 * Checks that random points drawn from a collider lie within its world bounds. The bounds are
 * compared with values worked out by hand first, so that a failure in the drawing can be told from
 * one in the bounds. Flat and solid boxes are both covered, including a box with no size.
 */
#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "util/ColliderExtensions.h"

class ColliderExtensionsTest : public EngineTest {};

TEST_F(ColliderExtensionsTest, TwoDimensionalPointsStayInsideTheBoxAndReachItsSpread)
{
    Random::InitState(12345);
    SceneObject& area = SceneObject::Create("area");
    area.transform().SetLocalPosition({2.0f, 1.5f, 0.0f});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.size = {4.0f, 1.0f};
    const Rect b = box.WorldBounds();
    // The box is centred on the object: 2 ± 4 / 2 gives 0 to 4 across, and 1.5 ± 1 / 2 gives 1 to
    // 2 upwards.
    EXPECT_FLOAT_EQ(b.xMin(), 0.0f);
    EXPECT_FLOAT_EQ(b.xMax(), 4.0f);
    EXPECT_FLOAT_EQ(b.yMin(), 1.0f);
    EXPECT_FLOAT_EQ(b.yMax(), 2.0f);

    // Both start beyond the opposite side of the box, so the first draw replaces them.
    float lowX = 10, highX = -10;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = ColliderExtensions::GetRandomPointInBounds(box);
        ASSERT_GE(p.x, 0.0f);
        ASSERT_LE(p.x, 4.0f);
        ASSERT_GE(p.y, 1.0f);
        ASSERT_LE(p.y, 2.0f);
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
    }
    // Not stuck in one spot: the draws cover the box.
    EXPECT_LT(lowX, 0.1f);
    EXPECT_GT(highX, 3.9f);
}

TEST_F(ColliderExtensionsTest, BoundsFollowScaleAndRotationAndADegenerateBoxGivesItsPoint)
{
    SceneObject& area = SceneObject::Create("area");
    area.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    area.transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto& box = area.AddComponent<BoxCollider2D>();
    box.size = {1.0f, 1.0f};
    const Rect b = box.WorldBounds();
    // Scaling makes the unit box 2 wide and 3 high; the quarter turn then swaps the two.
    EXPECT_NEAR(b.width, 3.0f, 1e-4f);
    EXPECT_NEAR(b.height, 2.0f, 1e-4f);

    auto& volume = SceneObject::Create("volume").AddComponent<BoxCollider>();
    volume.center = {1.0f, 2.0f, 3.0f};
    // With no size the only possible point is the centre, so the result is exact without a seed.
    volume.size = {0.0f, 0.0f, 0.0f};
    const Vector3 p = ColliderExtensions::GetRandomPointInBounds(volume);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}
